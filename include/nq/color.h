#pragma once

#include <cstdint>

// 0x00BBGGRR, as every drawing call and the theme have it. Raw pixel words are 0xAARRGGBB instead.
using NQColor = uint32_t;

constexpr NQColor kColorBlack = 0x000000;
constexpr NQColor kColorWhite = 0xFFFFFF;
constexpr NQColor kColorFromTheme = 0xFFFFFFFF;  // Where a call says so: leave the choice to the theme.

// The three colour bytes of a colour or a pixel word, without the top one: alpha, or a flag like kColorFromTheme.
constexpr uint32_t kColorMask = 0xFFFFFF;

constexpr uint8_t kTransparent = 0;
constexpr uint8_t kOpaque = 255;

[[nodiscard]] constexpr NQColor NQRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return red | green << 8 | blue << 16;
}

// Turns a colour into 0x00RRGGBB, and back.
[[nodiscard]] constexpr uint32_t NQSwapRedBlue(uint32_t color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
