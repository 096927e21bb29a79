#pragma once

#include <cstdlib>
#include <optional>

#include "vis2d/components/warp/row_shader.h"
#include "vis2d/row_bands.h"

class IVisBuffer;

// What a source position outside the image gives.
enum class RemapEdges { Wrap, Clip };

// Makes the other image current and gives it as the destination. When the surface does not have the expected size
// there is no frame, and the surface stays advanced all the same.
[[nodiscard]] std::optional<WarpFrame> BeginRemap(IVisBuffer& target, NQSize expectedSize);

// Gives the outermost rows and columns of the destination the pixels next to them, once every row is written.
void CopyBorderFromInside(const WarpFrame& frame);

// Takes the image as one endless line of pixels. It is the byte offset that wraps, as an unsigned 32-bit number, so
// positions before the image do not simply continue from its end.
template <int kWidth>
Sources<kWidth> WrapSources(const WarpFrame& frame, Positions<kWidth> at) {
    constexpr int32_t kIndexMask = UINT32_MAX / sizeof(uint32_t);
    const int32_t pixelCount = frame.size.cx * frame.size.cy;
    Int32xN<kWidth> indexes = PixelIndexes(frame, at) & kIndexMask;
    if (Lanes<kWidth>::Any(indexes >= pixelCount)) [[unlikely]]
        indexes %= pixelCount;
    return {indexes, ~Int32xN<kWidth>{}};
}

// Shades the rows of the band that are not on the border.
template <int kWidth, class ToSources, class PositionRule>
void RemapInterior(const WarpFrame frame, RowBand band, const Shading& shading, int threshold,
                   const PositionRule& rowPositions, ToSources toSources) {
    const ptrdiff_t width = frame.size.cx;
    const RowShader shader(frame, {-width - 1, -width + 1, width - 1, width + 1}, shading);
    const RowBand inside = band.Within(1, frame.size.cy - 1);
    for (int y = inside.first; y < inside.end; ++y) {
        const auto positions = rowPositions(LaneWidth<kWidth>{}, y, threshold);
        shader.Shade<kWidth>(y, 1, frame.size.cx - 1,
                             [&](int x, int lanes) { return toSources(frame, positions(x, lanes)); });
    }
}

// The pass of the Dynamic and Super Transforms over one band of rows: every pixel takes its colour from the place that
// a rule names, blurred with its own diagonal neighbours, faded and shifted. The threshold is for RoundToPixels.
//
// `rowPositions(LaneWidth<kWidth>, y, threshold)` returns a function that gives the Positions<kWidth> of columns x to
// x + kWidth - 1 of that row, for x = 1, 1 + kWidth ...; `positions(x, lanes)` reads only `lanes` entries of a map.
template <class PositionRule>
void RemapRows(const WarpFrame& frame, RowBand band, RemapEdges edges, const Shading& shading, int threshold,
               const PositionRule& rowPositions) {
    const auto remap = [&](auto toSources) {
        RunInLanes([&]<int kWidth>(LaneWidth<kWidth>) {
            RemapInterior<kWidth>(frame, band, shading, threshold, rowPositions, toSources);
        });
    };
    if (edges == RemapEdges::Clip)
        remap([]<int kWidth>(const WarpFrame& in, Positions<kWidth> at) { return ClipSources(in, at); });
    else
        remap([]<int kWidth>(const WarpFrame& in, Positions<kWidth> at) { return WrapSources(in, at); });
}

// The whole pass, its rows shared out in the paint's bands, with a threshold drawn from the thread's random generator.
// `threadPositions(thread)` gives the position rule of one of the paint's threads, which may keep scratch space of that
// thread's own.
template <class ThreadRule>
void RunRemapPass(const WarpFrame& frame, RemapEdges edges, const Shading& shading, const ThreadRule& threadPositions) {
    const int threshold = std::rand() % kSubpixels;
    PaintBands().Run({1, frame.size.cy - 1}, [&](RowBand rows, int thread) {
        RemapRows(frame, rows, edges, shading, threshold, threadPositions(thread));
    });
    CopyBorderFromInside(frame);
}
