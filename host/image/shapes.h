// Fills, lines and effects. Positions are in the canvas's own pixels and may lie anywhere.
#pragma once

#include <span>

#include "common/pixels.h"
#include "nq/image.h"

void ReplaceRect(const Canvas& canvas, const NQRect& rect, uint32_t pixel);
void BlendRect(const Canvas& canvas, const NQRect& rect, uint32_t pixel);
void BlendFrame(const Canvas& canvas, const NQRect& rect, uint32_t topLeft, uint32_t bottomRight);
// Includes both ends. The clip decides only which of its pixels show, never where they lie. Only those are walked;
// returns how many.
int64_t BlendLine(const Canvas& canvas, NQPoint from, NQPoint to, uint32_t pixel);
void FillVerticalGradient(const Canvas& canvas, const NQRect& rect, std::span<const NQColor> stops);
// Black that fades out over `blur` pixels to either side of the rectangle's edges.
void BlendShadow(const Canvas& canvas, const NQRect& rect, int32_t blur);
void RampAlpha(const Canvas& canvas, const NQRect& rect, NQRampDirection direction, double peak);
