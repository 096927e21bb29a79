#pragma once

#include <cstdint>

#include "base/truncate.h"

// One word for each byte of a pixel.
struct ChannelWords {
    uint16_t blue = 0;
    uint16_t green = 0;
    uint16_t red = 0;
    uint16_t fourth = 0;
};

struct Shading {
    ChannelWords fade;  // In 1/256. The product wraps at 16 bits, which is what "colorizes" bright pixels.
    ChannelWords add;   // Signed.
};

// The blur's weights add up to 20/16, and 20/16 * 204/256 is just under 1: a fade of 1 keeps nearly all brightness.
constexpr double kFadeScale = 204;
constexpr double kAddScale = 256;

// From the outputs of a colour equation. Each word keeps its low 16 bits.
[[nodiscard]] inline ChannelWords ToChannelWords(double red, double green, double blue, double scale) {
    const auto word = [scale](double value) { return static_cast<uint16_t>(TruncateToInt(value * scale)); };
    return {.blue = word(blue), .green = word(green), .red = word(red)};
}
