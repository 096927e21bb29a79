#pragma once

#include <cstdint>
#include <span>

#include "base/truncate.h"

inline constexpr float kTwoPi = 6.2831855F;  // One turn; scripts give angles in turns.

// red | green << 8 | blue << 16 from three equation outputs that run from 0 to 1. Each part keeps only its
// low 8 bits, so values outside that range wrap.
[[nodiscard]] inline uint32_t PackEquationColor(double red, double green, double blue) {
    const auto part = [](double value) { return static_cast<uint32_t>(TruncateToInt(value * 255.0)) & 0xFF; };
    return part(red) | part(green) << 8 | part(blue) << 16;
}

// How a source pixel s meets a destination pixel d, in each of the four bytes.
enum class PixelBlend : int32_t {  // Stored in scripts.
    Replace = 0,                   // s
    Add = 1,                       // min(255, d + s)
    Subtract = 2,                  // max(0, d - s)
    Average = 3,                   // (d + s) / 2, rounded down
};

// Blends one colour into a run of pixels. An unknown blend changes nothing.
void BlendColor(std::span<uint32_t> pixels, uint32_t color, PixelBlend blend);

// The same as BlendColor `times` times over, in at most eight passes.
void BlendColorRepeatedly(std::span<uint32_t> pixels, uint32_t color, PixelBlend blend, int64_t times);

// Blends a run of source pixels into as many destination pixels, skipping source words equal to `transparent`.
void BlendPixels(uint32_t* destination, std::span<const uint32_t> source, uint32_t transparent, PixelBlend blend);
