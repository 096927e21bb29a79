#pragma once

#include <cstdint>
#include <span>

#include "core/text/nq_string.h"

// 64 upper-case hexadecimal digits; empty on failure.
[[nodiscard]] NQString ComputeSha256(std::span<const uint8_t> bytes);
