#pragma once

#include <cstdint>

#include "core/text/nq_string.h"
#include "nq/geometry.h"

// "512 bytes", "1.5 KB", "150 MB", with the locale's decimal separator.
[[nodiscard]] NQString FormatByteSize(int64_t bytes);
// At most one decimal, and none from 100 on.
[[nodiscard]] NQString FormatSizeWithUnit(double value, const wchar_t* unit);

// Left, top, right and bottom.
[[nodiscard]] NQString FormatRect(const NQRect& rect, const wchar_t* separator);
