// Drawing one image's pixels elsewhere, stretched where the rectangles differ in size.
#pragma once

#include "common/pixels.h"
#include "nq/image.h"

struct BlitStyle {
    NQDrawMode mode = NQDrawMode::Blend;
    uint8_t opacity = kOpaque;
    NQSmoothing smoothing = NQSmoothing::Default;
};

// Cuts `from` to the bounds, and `to` in proportion. False when nothing is left.
[[nodiscard]] bool CutToBounds(const NQRect& bounds, NQRect& from, NQRect& to);

// `from` lies within the source, which is not the target.
void Blit(Pixels source, const NQRect& from, const Canvas& target, const NQRect& to, const BlitStyle& style);
// Ignores the alpha.
void BlitToDC(const Pixels& source, const NQRect& from, HDC dc, const NQRect& to, NQSmoothing smoothing);
