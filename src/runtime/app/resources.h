#pragma once

#include <cstdint>

#include "core/text/nq_string.h"

enum class NQResourceKind : int32_t { Art = 3, WebPage = 8 };

// The product's logo among the art.
constexpr wchar_t kLogoArt[] = L"image:Logo";

// The full path of a file of the data folder, where the user's own version wins over the shipped one; empty when there
// is none. "image:Logo" stands for Logo in any common picture format, in the user's language or in none.
[[nodiscard]] NQString ResolveResourceFile(const NQString& name, NQResourceKind kind);
