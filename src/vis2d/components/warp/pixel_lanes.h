#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "nq/geometry.h"

// What the warping passes have in common. They work on four neighbouring pixels at a time, with SSE2.

constexpr int kLanes = 4;

// A comparison yields -1 in the lanes where it holds and 0 in the others. Arithmetic wraps.
using Int32x4 = int32_t __attribute__((vector_size(16)));

constexpr Int32x4 kLaneIndexes{0, 1, 2, 3};

// Maps hold positions in 1/32 pixel.
constexpr int kSubpixelBits = 5;
constexpr int kSubpixels = 1 << kSubpixelBits;

// Scales, weights and phases are fractions of 1024.
constexpr int kFractionBits = 10;
constexpr int kFractionOne = 1 << kFractionBits;

// A position as the per-pixel maps store it. A longer distance keeps its low 16 bits.
struct MapEntry {
    int16_t x;
    int16_t y;
};

struct Positions {
    Int32x4 x;
    Int32x4 y;  // From the top.
};

// The previous picture and the image that receives the next. Rows are stored bottom-up.
struct WarpFrame {
    const uint32_t* source;
    uint32_t* destination;
    NQSize size;

    // Row y is counted from the top.
    [[nodiscard]] ptrdiff_t RowStart(int y) const { return ptrdiff_t{size.cy - 1 - y} * size.cx; }
};

// Four pixels or map entries. Lanes from `count` on are 0.
inline Int32x4 LoadLanes(const void* from, int count = kLanes) {
    Int32x4 lanes{};
    std::memcpy(&lanes, from, count * sizeof(int32_t));
    return lanes;
}

// Rounds up when the fraction is above `threshold` (0 to 31). A new threshold for every frame makes motions of less
// than a pixel come out right on average.
inline Int32x4 RoundToPixels(Int32x4 subpixels, int threshold) {
    return (subpixels >> kSubpixelBits) - ((subpixels & (kSubpixels - 1)) > threshold);
}

inline Int32x4 PixelIndexes(const WarpFrame& frame, Positions at) {
    return (frame.size.cy - 1 - at.y) * frame.size.cx + at.x;
}

// Where four pixels take their colour from.
struct Sources {
    Int32x4 indexes;  // Always inside the image.
    Int32x4 visible;  // A mask: 0 where the sample is black instead.
};

// Positions outside the image give black.
inline Sources ClipSources(const WarpFrame& frame, Positions at) {
    const Int32x4 beforeEnd = (at.x < frame.size.cx) & (at.y < frame.size.cy);
    const Int32x4 inside = beforeEnd & ~((at.x | at.y) >> 31);
    return {PixelIndexes(frame, at) & inside, inside};
}
