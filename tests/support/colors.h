// Plain colours as pixels of a capture, 0xRRGGBB.
#pragma once

#include <cstdint>

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
constexpr uint32_t kMagenta = 0xFF00FF, kCyan = 0x00FFFF;

// The two high bits of each channel.
constexpr uint32_t kBrightBits = 0xC0C0C0;

// Some channel is at least 0x40: the pixel stands out from black.
[[nodiscard]] constexpr bool IsBright(uint32_t pixel) {
    return (pixel & kBrightBits) != 0;
}

// Every channel is at least 0xC0.
[[nodiscard]] constexpr bool IsLight(uint32_t pixel) {
    return (pixel & kBrightBits) == kBrightBits;
}

// The colour without the low four bits of each channel, which a picture's compression and blending change.
[[nodiscard]] constexpr uint32_t Coarse(uint32_t pixel) {
    return pixel & 0xF0F0F0;
}
