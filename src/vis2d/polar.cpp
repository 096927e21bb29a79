#include "vis2d/polar.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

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

// The pixels of one row of a dot, in memory order. A row that passes the right edge goes on one row higher.
std::span<uint32_t> DotRow(const CVisBufferHelper& target, NQPoint center, int radius, int offset) {
    const int length = ChordLength(radius, offset);
    const int x = std::clamp(center.x - length / 2, 0, target.Width() - 1);
    uint32_t* start = target.Row(std::clamp(center.y + offset, 0, target.Height() - 1)) + x;
    return {start, start + std::min<ptrdiff_t>(length, target.BitsEnd() - start)};
}

// Blends every row of a dot whose rows overlap many times over, as where a dot larger than the surface piles its
// rows up on the edge rows: each pixel is blended once, as often as rows cover it. Since all rows blend the same
// colour in the same way, the order in which they reach a pixel does not matter.
void BlendOverlappingRows(const CVisBufferHelper& target, NQPoint center, int radius, uint32_t color,
                          PixelBlend blend) {
    std::vector<ptrdiff_t> starts;
    std::vector<ptrdiff_t> ends;
    starts.reserve(2 * static_cast<size_t>(radius) + 1);
    ends.reserve(starts.capacity());
    for (int offset = -radius; offset <= radius; ++offset) {
        const std::span<uint32_t> row = DotRow(target, center, radius, offset);
        starts.push_back(row.data() - target.Bits());
        ends.push_back(starts.back() + static_cast<ptrdiff_t>(row.size()));
    }
    std::ranges::sort(starts);
    std::ranges::sort(ends);

    int64_t depth = 0;
    ptrdiff_t at = 0;
    for (size_t start = 0, end = 0; end < ends.size();) {
        const bool opens = start < starts.size() && starts[start] <= ends[end];
        const ptrdiff_t next = opens ? starts[start++] : ends[end++];
        if (depth > 0 && next > at)
            BlendColorRepeatedly({target.Bits() + at, target.Bits() + next}, color, blend, depth);
        depth += opens ? 1 : -1;
        at = next;
    }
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
    // A dot whose square is larger than the surface has rows to spare, which would take far longer one by one.
    if (int64_t{radius} * radius > int64_t{target.Width()} * target.Height()) {
        try {
            return BlendOverlappingRows(target, center, radius, color, blend);
        } catch (const std::bad_alloc&) {  // Nothing is drawn yet; the rows go one by one instead.
        }
    }
    for (int offset = -radius; offset <= radius; ++offset)
        BlendColor(DotRow(target, center, radius, offset), color, blend);
}
