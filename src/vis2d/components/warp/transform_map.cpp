#include "vis2d/components/warp/transform_map.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "expr/fast_trig.h"
#include "expr/math_evaluator.h"
#include "vis2d/components/warp/polar_table.h"

namespace {

constexpr MapEntry kNoSource{INT16_MAX, INT16_MAX};

// The middle is a whole pixel, rounded down for an odd length, and so are the half lengths.
float MaxRadius(NQSize size, RadiusMode mode) {
    const int32_t middleX = size.cx / 2;
    const int32_t middleY = size.cy / 2;
    const auto halfWidth = static_cast<float>(middleX);
    const auto halfHeight = static_cast<float>(middleY);
    switch (mode) {
    case RadiusMode::SmallestDimension:
        return std::min(halfWidth, halfHeight);
    case RadiusMode::LargestDimension:
        return std::max(halfWidth, halfHeight);
    case RadiusMode::CornerToCorner:
        return std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight) + 1;
    case RadiusMode::Width:
        return halfWidth;
    case RadiusMode::Height:
        return halfHeight;
    }
    return 0;
}

int CenterCoordinate(int length, float fromMiddle) {
    const int middle = length / 2;
    return TruncateToInt(static_cast<float>(length) * fromMiddle * 0.5F + static_cast<float>(middle));
}

MapEntry ToEntry(float x, float y) {
    const int32_t subpixelX = TruncateToInt(x * kSubpixels);
    const int32_t subpixelY = TruncateToInt(y * kSubpixels);
    if (subpixelX < 0 || subpixelY < 0)
        return kNoSource;
    return {static_cast<int16_t>(subpixelX), static_cast<int16_t>(subpixelY)};
}

MapEntry PolarToEntry(NQPoint center, float pixels, float clockwiseTurns) {
    const float angle = kTwoPi - clockwiseTurns * kTwoPi;
    return ToEntry(static_cast<float>(center.x) + static_cast<float>(FastCos(angle)) * pixels,
                   static_cast<float>(center.y) - static_cast<float>(FastSin(angle)) * pixels);
}

// The zoom's offset along one axis. A phase grows by a step for each pixel; whenever it is above 1024 it loses 1024
// and the offset loses 1. It starts at random, so that the seams lie elsewhere in every row and frame.
class ZoomRamp {
public:
    ZoomRamp(int zoom, int length) : m_zoom(zoom), m_phase(std::rand() % kFractionOne) {
        const int step = zoom * 2 * kFractionOne / length;
        m_step = std::clamp(step, 0, kFractionOne);
        // A step above 1024 costs exactly one pixel every time, and one of 0 or less none, whatever the phase.
        if (step <= 0 || step > kFractionOne)
            m_phase = 1;
    }

    [[nodiscard]] int OffsetAfter(int steps) const { return m_zoom - (std::max(Reach(steps), 0) >> kFractionBits); }

    // The same for `steps` and the counts that follow, one for each lane.
    template <int kWidth>
    [[nodiscard]] Int32xN<kWidth> OffsetsFrom(int steps) const {
        const Int32xN<kWidth> reach = Reach(steps) + Lanes<kWidth>::kIndexes * m_step;
        return m_zoom - ((reach & (reach > 0)) >> kFractionBits);
    }

private:
    [[nodiscard]] int Reach(int steps) const { return m_phase - 1 + steps * m_step; }

    int m_zoom;
    int m_phase;
    int m_step;
};

}  // namespace

TransformMap::TransformMap(NQSize size, const wchar_t* equation, const TransformGeometry& geometry) : m_size(size) {
    m_entries.reserve(static_cast<size_t>(size.cx) * size.cy);
    if (const float maxRadius = MaxRadius(size, geometry.radiusMode); maxRadius > 0)
        FillFromEquation(equation, geometry, maxRadius);
    else
        FillWithIdentity();
}

void TransformMap::Apply(const WarpFrame& frame, const NQRect& region, const TransformShift& shift,
                         ChannelWords fade) const {
    const auto [width, height] = m_size;
    const int left = std::clamp(region.left, 1, width);
    const int right = std::min(region.right, width - 1);
    const int top = std::max(region.top, 1);
    const int bottom = std::min(region.bottom, height - 1);

    const RowShader shader(frame, {-width, width, -1, 1}, {.fade = fade, .add = {}});
    const int threshold = std::rand() % kSubpixels;
    const ZoomRamp zoomDown(shift.zoom.y, height);
    const NQPoint scroll = shift.scroll;
    RunInLanes([&, frame]<int kWidth>(LaneWidth<kWidth>) {
        for (int y = top; y < bottom; ++y) {
            const MapEntry* row = &m_entries[static_cast<size_t>(y) * width];
            const int offsetY = zoomDown.OffsetAfter(y - top + 1) - scroll.y;
            const ZoomRamp zoomAcross(shift.zoom.x, width);
            shader.Shade<kWidth>(y, left, right, [&](int x, int lanes) {
                const Int32xN<kWidth> entries = LoadLanes<kWidth>(row + x, lanes);
                const Positions<kWidth> at{
                    RoundToPixels(entries & 0xFFFF, threshold) + zoomAcross.OffsetsFrom<kWidth>(x - left) - scroll.x,
                    RoundToPixels((entries >> 16) & 0xFFFF, threshold) + offsetY};
                const auto [indexes, inside] = ClipSources(frame, at);
                return Sources<kWidth>{indexes, inside & (entries != std::bit_cast<int32_t>(kNoSource))};
            });
        }
    });
}

void TransformMap::FillWithIdentity() {
    for (int row = 0; row < m_size.cy; ++row) {
        for (int column = 0; column < m_size.cx; ++column)
            m_entries.push_back(ToEntry(static_cast<float>(column), static_cast<float>(row)));
    }
}

void TransformMap::FillFromEquation(const wchar_t* text, const TransformGeometry& geometry, float maxRadius) {
    CMathEvaluator equation;
    equation.Compile(text);
    double& d = equation.Variable(L"d");
    double& r = equation.Variable(L"r");
    double& x = equation.Variable(L"x");
    double& y = equation.Variable(L"y");
    const NQPoint center{CenterCoordinate(m_size.cx, geometry.center.x),
                         CenterCoordinate(m_size.cy, geometry.center.y)};

    // A row takes three loops: in a single one each step would wait for the last, at twice the cost.
    std::vector<PolarPoint> points(m_size.cx);
    for (int row = 0; row < m_size.cy; ++row) {
        const auto dy = static_cast<float>(center.y - row);
        for (int column = 0; column < m_size.cx; ++column)
            points[column] = ToPolar(static_cast<float>(column - center.x), dy, maxRadius);

        for (int column = 0; column < m_size.cx; ++column) {
            d = points[column].distance;
            r = points[column].turns;
            x = static_cast<float>(column - center.x) / maxRadius;
            y = dy / maxRadius;
            equation.Evaluate();
            points[column] = {static_cast<float>(d), static_cast<float>(r)};
        }

        for (const PolarPoint& source : points) {
            const float pixels = source.distance * maxRadius;
            const bool clipped = geometry.clipAtMaxRadius && pixels > maxRadius;
            m_entries.push_back(clipped ? kNoSource : PolarToEntry(center, pixels, source.turns));
        }
    }
}
