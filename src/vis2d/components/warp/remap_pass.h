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

// Gives the outermost rows and columns of the destination the pixels next to them.
void CopyBorderFromInside(const WarpFrame& frame);

// Takes the image as one endless line of pixels. It is the byte offset that wraps, as an unsigned 32-bit number, so
// positions before the image do not simply continue from its end.
inline Sources WrapSources(const WarpFrame& frame, Positions at) {
    constexpr int32_t kIndexMask = UINT32_MAX / sizeof(uint32_t);
    const int32_t pixelCount = frame.size.cx * frame.size.cy;
    Int32x4 indexes = PixelIndexes(frame, at) & kIndexMask;
    if (_mm_movemask_epi8(__m128i(indexes >= pixelCount)) != 0) [[unlikely]]
        indexes %= pixelCount;
    return {indexes, ~Int32x4{}};
}

template <auto kToSources, class BandRule>
void RemapInterior(const WarpFrame& frame, const Shading& shading, int threshold, const BandRule& bandPositions) {
    const ptrdiff_t width = frame.size.cx;
    const RowShader shader(frame, {-width - 1, -width + 1, width - 1, width + 1}, shading);
    PaintBands().Run({1, frame.size.cy - 1}, [&](RowBand rows, int band) {
        auto rowPositions = bandPositions(band);
        for (int y = rows.first; y < rows.end; ++y) {
            const auto positions = rowPositions(y, threshold);
            shader.Shade(y, 1, frame.size.cx - 1, [&](int x) { return kToSources(frame, positions(x)); });
        }
    });
}

// The pass of the Dynamic and Super Transforms: every pixel takes its colour from the place that a rule names,
// blurred with its own diagonal neighbours, faded and shifted. The rows are shared out in the paint's bands.
//
// `bandPositions(band)` gives the rule of one band of rows: `rowPositions(y, threshold)` returns a function that gives
// the Positions of columns x to x + 3 of that row, for x = 1, 5, 9 ... The threshold is for RoundToPixels, and is
// drawn from the thread's random generator.
template <class BandRule>
void RunRemapPass(const WarpFrame& frame, RemapEdges edges, const Shading& shading, const BandRule& bandPositions) {
    const int threshold = std::rand() % kSubpixels;
    if (edges == RemapEdges::Clip)
        RemapInterior<ClipSources>(frame, shading, threshold, bandPositions);
    else
        RemapInterior<WrapSources>(frame, shading, threshold, bandPositions);
    CopyBorderFromInside(frame);
}
