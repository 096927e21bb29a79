#pragma once

#include <cstdint>

#include "core/containers/string_array.h"
#include "core/text/nq_string.h"
#include "nq/geometry.h"

// A rectangle in fractions of an area's width and height.
struct FractionRect {
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;

    // In pixels from the area's corner, truncated. Only the size of the area counts.
    [[nodiscard]] NQRect ToPixels(const NQRect& area) const;
};

struct FractionPoint {
    float x = 0;
    float y = 0;
};

// Scripts travel between machines, so numbers are written with "." whatever the locale.
[[nodiscard]] NQString NumberToText(float value, int precision = NQString::kShortest);
[[nodiscard]] float TextToFloat(const wchar_t* text);

// "0;0.5;1;1", with at most five decimals.
[[nodiscard]] NQString RectToText(const FractionRect& rect);
// Takes four numbers separated by ";" or ","; any other text leaves the rectangle as it is.
void TextToRect(const NQString& text, FractionRect& rect);

// "0.25,-1".
[[nodiscard]] NQString PointToText(const FractionPoint& point);
// Takes two numbers separated by ","; any other text leaves the point as it is.
void TextToPoint(const NQString& text, FractionPoint& point);

// "0x00FF80", with more digits when the value needs them.
[[nodiscard]] NQString ColorToText(uint32_t color);
// The low 24 bits of a hexadecimal number with an optional "0x".
[[nodiscard]] uint32_t TextToColor(const wchar_t* text);

// The pieces between the separators, untrimmed. Empty pieces stay, except after a final separator.
[[nodiscard]] NQStringArray SplitText(const NQString& text, const wchar_t* separator);
