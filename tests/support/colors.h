// Plain colours as pixels of a capture, 0xRRGGBB.
#pragma once

#include <cstdint>

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
constexpr uint32_t kMagenta = 0xFF00FF, kCyan = 0x00FFFF;
