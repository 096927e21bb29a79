// Pixel memory, and the arithmetic on its words (0xAARRGGBB, straight alpha).
#pragma once

#include <cstddef>
#include <cstdint>

#include "nq/color.h"
#include "nq/geometry.h"

constexpr uint32_t kColorBits = 0x00FFFFFF;
constexpr uint32_t kAlphaBits = 0xFF000000;

[[nodiscard]] constexpr uint32_t AlphaOf(uint32_t pixel) {
    return pixel >> 24;
}

[[nodiscard]] constexpr uint32_t WithAlpha(uint32_t pixel, uint32_t alpha) {
    return (pixel & kColorBits) | alpha << 24;
}

[[nodiscard]] constexpr uint32_t PixelOf(NQColor color, uint32_t alpha = kOpaque) {
    return NQSwapRedBlue(color) | alpha << 24;
}

// a * b / 255, rounded.
[[nodiscard]] constexpr uint32_t MultiplyBytes(uint32_t a, uint32_t b) {
    const uint32_t product = a * b + 128;
    return (product + (product >> 8)) >> 8;
}

// (from * (255 - share) + to * share) / 255 in each colour channel, rounded; the alpha is 0.
[[nodiscard]] constexpr uint32_t MixColors(uint32_t from, uint32_t to, uint32_t share) {
    constexpr uint32_t kRedBlue = 0xFF00FF;
    constexpr uint32_t kGreen = 0x00FF00;
    const uint32_t redBlue = (from & kRedBlue) * (255 - share) + (to & kRedBlue) * share + 0x800080;
    const uint32_t green = (from & kGreen) * (255 - share) + (to & kGreen) * share + 0x008000;
    return ((redBlue + (redBlue >> 8 & kRedBlue)) >> 8 & kRedBlue) | ((green + (green >> 8 & kGreen)) >> 8 & kGreen);
}

// `top` laid over `bottom`: alpha = t + b * (1 - t), and the top colour's share is t / alpha.
[[nodiscard]] constexpr uint32_t Over(uint32_t top, uint32_t bottom) {
    const uint32_t alpha = AlphaOf(top) + MultiplyBytes(AlphaOf(bottom), 255 - AlphaOf(top));
    return alpha == 0 ? bottom : WithAlpha(MixColors(bottom, top, (AlphaOf(top) * 255 + alpha / 2) / alpha), alpha);
}

// Rows of pixels that belong to someone else.
struct Pixels {
    [[nodiscard]] uint32_t* Row(int32_t y) const { return topRow + y * stride; }
    [[nodiscard]] NQRect Bounds() const { return NQRect::OfSize(size); }

    // Without alpha, the fourth byte is written as 0 and read as 255.
    [[nodiscard]] uint32_t ToStored(uint32_t pixel) const { return hasAlpha ? pixel : pixel & kColorBits; }
    [[nodiscard]] uint32_t FromStored(uint32_t stored) const { return hasAlpha ? stored : stored | kAlphaBits; }

    void Blend(uint32_t& stored, uint32_t pixel) const {
        if (AlphaOf(pixel) == kOpaque)
            stored = ToStored(pixel);
        else if (AlphaOf(pixel) != kTransparent)
            stored = hasAlpha ? Over(pixel, stored) : MixColors(stored, pixel, AlphaOf(pixel));
    }

    uint32_t* topRow = nullptr;
    ptrdiff_t stride = 0;  // In pixels, from a row to the one below it.
    NQSize size;
    bool hasAlpha = true;
};

// Pixels to draw on. Nothing outside the clip, which lies within their bounds, is touched.
struct Canvas : Pixels {
    NQRect clip;
};

// Calls `change(storedPixel, x, y)` for the part of the rectangle that may be drawn on.
template <class Change>
void ForEachPixel(const Canvas& canvas, const NQRect& rect, const Change& change) {
    const NQRect area = rect.Intersection(canvas.clip);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* const row = canvas.Row(y);
        for (int32_t x = area.left; x < area.right; ++x)
            change(row[x], x, y);
    }
}
