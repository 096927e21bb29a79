#include "vis2d/components/warp/centered_map.h"

namespace {

// x * xFactor + y * yFactor for map entries, modulo 2^32. The processor multiplies by 16-bit factors only, so each
// factor is split into halves; the upper ones matter only when an angle was not a finite number.
class EntryProduct {
public:
    EntryProduct(int32_t xFactor, int32_t yFactor)
        : m_lower(Pair(xFactor, yFactor)),
          m_upper(Pair(UpperHalf(xFactor), UpperHalf(yFactor))),
          m_isNarrow(UpperHalf(xFactor) == 0 && UpperHalf(yFactor) == 0) {}

    // Whether both factors fit in 16 bits, so that the upper halves may be left out.
    [[nodiscard]] bool IsNarrow() const { return m_isNarrow; }

    template <int kWidth, bool kNarrow>
    Int32xN<kWidth> Apply(Int32xN<kWidth> entries) const {
        using Vector = Int32xN<kWidth>;
        const Vector lower = Lanes<kWidth>::MultiplyAddHalves(entries, Vector{} + m_lower);
        if constexpr (kNarrow)
            return lower;
        else
            return lower + (Lanes<kWidth>::MultiplyAddHalves(entries, Vector{} + m_upper) << 16);
    }

private:
    static int32_t UpperHalf(int32_t factor) { return (factor - static_cast<int16_t>(factor)) >> 16; }
    static int32_t Pair(int32_t x, int32_t y) { return (x & 0xFFFF) | (y << 16); }

    int32_t m_lower;
    int32_t m_upper;
    bool m_isNarrow;
};

// How much of the arithmetic a frame's motion needs. Every finite angle gives turning factors of 16 bits; the turned
// entries then stay within 2^21, where a scale of exactly 1 changes nothing.
enum class MotionCost { Full, Narrow, Unscaled };

template <MotionCost kCost, class Vector>
Vector Scale(Vector turned, int32_t scale) {
    if constexpr (kCost == MotionCost::Unscaled)
        return turned;
    else
        return (turned * scale) >> kFractionBits;
}

MapEntry ToEntry(float right, float down) {
    return {static_cast<int16_t>(TruncateToInt(right * kSubpixels)),
            static_cast<int16_t>(TruncateToInt(down * kSubpixels))};
}

}  // namespace

CenteredMap::CenteredMap(NQSize area) : m_polar(area, 1) {
    const NQPoint center = m_polar.Center();
    m_entries.reserve(static_cast<size_t>(area.cx) * area.cy);
    for (int y = 0; y < area.cy; ++y) {
        for (int x = 0; x < area.cx; ++x)
            m_entries.push_back(ToEntry(static_cast<float>(x - center.x), static_cast<float>(y - center.y)));
    }
    m_nextEntry = m_entries.size();
}

bool CenteredMap::Build(CMathEvaluator& transformEquation, WorkSlice& slice, CVisMemoryBudget* budget) {
    const auto moved = [this](size_t entry, PolarTable::Offset source) {
        m_entries[entry] = ToEntry(source.right, -source.up);
    };
    if (m_transformBands.Prepare(transformEquation, PolarTable::kInputs, PaintBands().GetThreadCount(), budget))
        m_nextEntry = m_polar.TransformInBands(transformEquation, m_transformBands, m_nextEntry, slice, moved);
    else
        m_nextEntry = m_polar.Transform(transformEquation, m_nextEntry, slice, moved);
    if (m_nextEntry < m_entries.size())
        return false;
    m_transformBands.Clear();  // A map may serve for long; its copies are made again for the next one.
    return true;
}

void CenteredMap::Remap(const WarpFrame& frame, const MapMotion& motion, RemapEdges edges,
                        const Shading& shading) const {
    const EntryProduct turnedX(motion.cosine, -motion.sine);
    const EntryProduct turnedY(motion.sine, motion.cosine);
    const NQPoint center = m_polar.Center();

    const auto run = [&]<MotionCost kCost>() {
        constexpr bool kNarrow = kCost != MotionCost::Full;
        const auto rowPositions = [&]<int kWidth>(LaneWidth<kWidth>, int y, int threshold) {
            const MapEntry* row = &m_entries[static_cast<size_t>(y) * frame.size.cx];
            return [=](int x, int lanes) {
                const Int32xN<kWidth> entries = LoadLanes<kWidth>(row + x, lanes);
                const auto turned = [&](const EntryProduct& product) {
                    return product.Apply<kWidth, kNarrow>(entries) >> kFractionBits;
                };
                const Int32xN<kWidth> scaledX = Scale<kCost>(turned(turnedX), motion.scaleX);
                const Int32xN<kWidth> scaledY = Scale<kCost>(turned(turnedY), motion.scaleY);
                return Positions<kWidth>{center.x + RoundToPixels(scaledX - motion.scrollRight, threshold),
                                         center.y + RoundToPixels(scaledY + motion.scrollUp, threshold)};
            };
        };
        RunRemapPass(frame, edges, shading, [&](int /*thread*/) { return rowPositions; });
    };
    if (!turnedX.IsNarrow() || !turnedY.IsNarrow())
        run.operator()<MotionCost::Full>();
    else if (motion.scaleX != kFractionOne || motion.scaleY != kFractionOne)
        run.operator()<MotionCost::Narrow>();
    else
        run.operator()<MotionCost::Unscaled>();
}
