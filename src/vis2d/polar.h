#pragma once

#include <cstdint>

#include "nq/geometry.h"
#include "vis2d/pixel_math.h"

class CVisBufferHelper;

struct PixelPosition {
    [[nodiscard]] NQPoint Truncated() const { return {TruncateToInt(x), TruncateToInt(y)}; }
    [[nodiscard]] NQPoint Rounded() const { return {TruncateToInt(x + 0.5), TruncateToInt(y + 0.5)}; }

    float x;
    float y;  // From the top.
};

// The place `distance` from the middle of a surface (1 is a pixel beyond its corners) in the direction `turns`,
// counter-clockwise from the right.
[[nodiscard]] PixelPosition PolarToPixel(NQSize surface, float distance, float turns);

// Blends a disc into the image; its size is in the same unit as its distance. A disc that reaches past the right
// edge continues one row higher on the left, and its rows beyond the top or bottom pile up on the edge row.
void DrawPolarDot(const CVisBufferHelper& target, float distance, float turns, float size, uint32_t color,
                  PixelBlend blend);
