#include "vis2d/polar.h"

#include <algorithm>
#include <cmath>

#include "expr/fast_trig.h"
#include "vis2d/vis_buffer.h"

namespace {

// A disc of this many half-diagonals has long covered the surface; a larger one would only take longer.
constexpr int kMaxDotSize = 16;

// Half the diagonal, plus one pixel.
double PolarUnit(NQSize surface) {
    const float halfWidth = 0.5F * static_cast<float>(surface.cx);
    const float halfHeight = 0.5F * static_cast<float>(surface.cy);
    return std::sqrt(static_cast<double>(halfWidth * halfWidth + halfHeight * halfHeight)) + 1.0;
}

// The width of a disc at `offset` rows from its centre.
int ChordLength(int radius, int offset) {
    const auto square = [](int value) { return static_cast<float>(value) * static_cast<float>(value); };
    const auto chord = static_cast<float>(2 * std::sqrt(static_cast<double>(square(radius) - square(offset))));
    return TruncateToInt(chord + 0.5);
}

}  // namespace

PixelPosition PolarToPixel(NQSize surface, float distance, float turns) {
    const float radius = static_cast<float>(PolarUnit(surface)) * distance;
    const float angle = turns * kTwoPi;
    return {static_cast<float>(FastCos(angle)) * radius + 0.5F * static_cast<float>(surface.cx),
            0.5F * static_cast<float>(surface.cy) - static_cast<float>(FastSin(angle)) * radius};
}

void DrawPolarDot(const CVisBufferHelper& target, float distance, float turns, float size, uint32_t color,
                  PixelBlend blend) {
    const NQPoint center = PolarToPixel(target.GetSize(), distance, turns).Rounded();
    const int unit = TruncateToInt(PolarUnit(target.GetSize()));
    const int radius = std::min(TruncateToInt(static_cast<float>(unit) * size), kMaxDotSize * unit);
    if (radius < 0)
        return;

    for (int offset = -radius; offset <= radius; ++offset) {
        const int length = ChordLength(radius, offset);
        const int x = std::clamp(center.x - length / 2, 0, target.Width() - 1);
        uint32_t* start = target.Row(std::clamp(center.y + offset, 0, target.Height() - 1)) + x;
        BlendColor({start, start + std::min<ptrdiff_t>(length, target.BitsEnd() - start)}, color, blend);
    }
}
