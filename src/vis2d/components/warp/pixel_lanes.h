#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "nq/geometry.h"
#include "vis2d/row_bands.h"
#include "vis2d/vector_lanes.h"

// What the warping passes have in common. They work on kWidth neighbouring pixels at a time (vis2d/vector_lanes.h).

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

template <int kWidth>
struct Positions {
    Int32xN<kWidth> x;
    Int32xN<kWidth> y;  // From the top.
};

// The previous picture and the image that receives the next. Rows are stored bottom-up.
struct WarpFrame {
    const uint32_t* source;
    uint32_t* destination;
    NQSize size;

    // Row y is counted from the top.
    [[nodiscard]] ptrdiff_t RowStart(int y) const { return ptrdiff_t{size.cy - 1 - y} * size.cx; }
};

// Rounds up when the fraction is above `threshold` (0 to 31). A new threshold for every frame makes motions of less
// than a pixel come out right on average.
template <class Vector>
Vector RoundToPixels(Vector subpixels, int threshold) {
    return (subpixels >> kSubpixelBits) - ((subpixels & (kSubpixels - 1)) > threshold);
}

template <int kWidth>
Int32xN<kWidth> PixelIndexes(const WarpFrame& frame, Positions<kWidth> at) {
    return (frame.size.cy - 1 - at.y) * frame.size.cx + at.x;
}

// Where kWidth pixels take their colour from.
template <int kWidth>
struct Sources {
    Int32xN<kWidth> indexes;  // Always inside the image.
    Int32xN<kWidth> visible;  // A mask: 0 where the sample is black instead.
};

// Positions outside the image give black.
template <int kWidth>
Sources<kWidth> ClipSources(const WarpFrame& frame, Positions<kWidth> at) {
    const Int32xN<kWidth> beforeEnd = (at.x < frame.size.cx) & (at.y < frame.size.cy);
    const Int32xN<kWidth> inside = beforeEnd & ~((at.x | at.y) >> 31);
    return {PixelIndexes(frame, at) & inside, inside};
}
