#include "vis2d/components/warp/transform_map.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "expr/fast_trig.h"
#include "expr/math_evaluator.h"
#include "vis2d/components/warp/equation_bands.h"
#include "vis2d/components/warp/polar_table.h"
#include "vis2d/row_bands.h"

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

// Where a ZoomRamp starts, drawn from the thread's random numbers.
int DrawZoomPhase() {
    return std::rand() % kFractionOne;
}

// The zoom's offset along one axis. A phase grows by a step for each pixel; whenever it is above 1024 it loses 1024
// and the offset loses 1. It starts at random, so that the seams lie elsewhere in every row and frame.
class ZoomRamp {
public:
    ZoomRamp(int zoom, int length, int phase) : m_zoom(zoom), m_phase(phase) {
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

// The equation with its own variables, and the row that it is at.
class TransformMap::Equation {
public:
    Equation(const wchar_t* text, NQSize size, const TransformGeometry& geometry, float maxRadius)
        : m_center{CenterCoordinate(size.cx, geometry.center.x), CenterCoordinate(size.cy, geometry.center.y)},
          m_maxRadius(maxRadius),
          m_clipAtMaxRadius(geometry.clipAtMaxRadius),
          m_row(size.cx) {
        m_evaluator.Compile(text);
        m_inputs = Inputs::Of(m_evaluator);
        m_steps = StepsOf(m_evaluator);
    }

    [[nodiscard]] int64_t GetSteps() const { return m_steps; }

    // Where the pixels of the next row lie, before the equation moves them.
    void StartRow(int row) { m_dy = FillRow(row, m_row); }

    // From `column` on, while the slice lasts, and at least one pixel; answers the column after the last.
    int Evaluate(int column, WorkSlice& slice) {
        const int end = static_cast<int>(m_row.size());
        while (column < end) {
            RunAt(m_evaluator, m_inputs, column, m_dy, m_row[column]);
            ++column;
            if (!slice.Spend(m_steps))
                break;
        }
        return column;
    }

    void WriteEntries(int from, int to, MapEntry* entries) const { WriteEntries(m_row, from, to, entries); }

    // Makes the entries of `rows` whole on the paint's threads, when no pixel's run depends on another's. False, and
    // nothing done, otherwise.
    bool MakeRowsInBands(RowBand rows, MapEntry* entries, CVisMemoryBudget* budget) {
        static constexpr const wchar_t* kInputs[] = {L"d", L"r", L"x", L"y"};
        const CRowBands& bands = PaintBands();
        if (!m_copies.Prepare(m_evaluator, kInputs, bands.GetThreadCount(), budget))
            return false;
        const auto width = static_cast<int>(m_row.size());
        m_threadRows.resize(bands.GetThreadCount(), std::vector<PolarPoint>(width));
        bands.Run(rows, [&](RowBand band, int thread) {
            CMathEvaluator& copy = m_copies[thread];
            const Inputs inputs = Inputs::Of(copy);
            std::vector<PolarPoint>& row = m_threadRows[thread];
            for (int y = band.first; y < band.end; ++y) {
                const float dy = FillRow(y, row);
                for (int column = 0; column < width; ++column)
                    RunAt(copy, inputs, column, dy, row[column]);
                WriteEntries(row, 0, width, entries + static_cast<ptrdiff_t>(y - rows.first) * width);
            }
        });
        return true;
    }

private:
    struct Inputs {
        double* distance;
        double* turns;
        double* x;
        double* y;

        static Inputs Of(CMathEvaluator& evaluator) {
            return {&evaluator.Variable(L"d"), &evaluator.Variable(L"r"), &evaluator.Variable(L"x"),
                    &evaluator.Variable(L"y")};
        }
    };

    // Answers the row's distance from the centre, upwards.
    float FillRow(int y, std::vector<PolarPoint>& row) const {
        const auto dy = static_cast<float>(m_center.y - y);
        for (int column = 0; column < static_cast<int>(row.size()); ++column)
            row[column] = ToPolar(static_cast<float>(column - m_center.x), dy, m_maxRadius);
        return dy;
    }

    // Moves the pixel at `column` of a row `dy` above the centre, which lies at `point` before.
    void RunAt(CMathEvaluator& evaluator, const Inputs& inputs, int column, float dy, PolarPoint& point) const {
        *inputs.distance = point.distance;
        *inputs.turns = point.turns;
        *inputs.x = static_cast<float>(column - m_center.x) / m_maxRadius;
        *inputs.y = dy / m_maxRadius;
        evaluator.Evaluate();
        point = {static_cast<float>(*inputs.distance), static_cast<float>(*inputs.turns)};
    }

    void WriteEntries(const std::vector<PolarPoint>& row, int from, int to, MapEntry* entries) const {
        for (int column = from; column < to; ++column) {
            const float pixels = row[column].distance * m_maxRadius;
            const bool clipped = m_clipAtMaxRadius && pixels > m_maxRadius;
            *entries++ = clipped ? kNoSource : PolarToEntry(m_center, pixels, row[column].turns);
        }
    }

    CMathEvaluator m_evaluator;
    Inputs m_inputs{};
    int64_t m_steps;
    NQPoint m_center;
    float m_maxRadius;
    bool m_clipAtMaxRadius;
    float m_dy = 0;
    // A row takes three loops: in a single one each step would wait for the last, at twice the cost.
    std::vector<PolarPoint> m_row;
    CEquationBands m_copies;  // And their rows, when the pixels are independent.
    std::vector<std::vector<PolarPoint>> m_threadRows;
};

TransformMap::TransformMap(NQSize size, const wchar_t* equation, const TransformGeometry& geometry)
    : m_size(size), m_phasesAcross(size.cy) {
    m_entries.reserve(static_cast<size_t>(size.cx) * size.cy);
    if (const float maxRadius = MaxRadius(size, geometry.radiusMode); maxRadius > 0 && !size.IsEmpty())
        m_equation = std::make_unique<Equation>(equation, size, geometry, maxRadius);
    else
        FillWithIdentity();
}

TransformMap::~TransformMap() = default;

bool TransformMap::Build(WorkSlice& slice, CVisMemoryBudget* budget) {
    const auto mapSize = static_cast<size_t>(m_size.cx) * m_size.cy;
    while (m_equation && !slice.IsUsedUp()) {
        MakeRowsInBands(slice, budget);
        if (!m_equation || slice.IsUsedUp())
            break;
        // The rest of a row that a slice began, or a part of one that the slice leaves room for.
        const int column = static_cast<int>(m_entries.size() % m_size.cx);
        if (column == 0)
            m_equation->StartRow(static_cast<int>(m_entries.size() / m_size.cx));
        const int end = m_equation->Evaluate(column, slice);
        const size_t first = m_entries.size();
        m_entries.resize(first + (end - column));
        m_equation->WriteEntries(column, end, m_entries.data() + first);
        if (m_entries.size() == mapSize)
            m_equation.reset();
    }
    return IsDone();
}

// Whole rows from the start of one, as many as the slice's steps allow in order, a few at a time so that its deadline
// is looked at; a part of a row is left to the pixels in order.
void TransformMap::MakeRowsInBands(WorkSlice& slice, CVisMemoryBudget* budget) {
    const int64_t steps = m_equation->GetSteps();
    const auto width = static_cast<int64_t>(m_size.cx);
    while (m_entries.size() % width == 0 && !slice.IsUsedUp()) {
        const auto row = static_cast<int>(m_entries.size() / width);
        const auto count = static_cast<int>(std::min<int64_t>(
            {m_size.cy - row, slice.RunsLeft(steps) / width, std::max<int64_t>(kRunsBetweenDeadlines / width, 1)}));
        if (count == 0)
            return;
        m_entries.resize(m_entries.size() + count * width);
        if (!m_equation->MakeRowsInBands({row, row + count}, &m_entries[row * width], budget)) {
            m_entries.resize(row * width);
            return;
        }
        if (row + count == m_size.cy)
            m_equation.reset();
        if (!slice.Spend(count * width * steps) || !m_equation)
            return;
    }
}

void TransformMap::Apply(const WarpFrame& frame, const NQRect& region, const TransformShift& shift,
                         ChannelWords fade) const {
    const int width = m_size.cx;  // Not a structured binding: the bands' lambda captures it.
    const int height = m_size.cy;
    const int left = std::clamp(region.left, 1, width);
    const int right = std::min(region.right, width - 1);
    const int top = std::max(region.top, 1);
    const int bottom = std::min(region.bottom, height - 1);

    const RowShader shader(frame, {-width, width, -1, 1}, {.fade = fade, .add = {}});
    const int threshold = std::rand() % kSubpixels;
    const ZoomRamp zoomDown(shift.zoom.y, height, DrawZoomPhase());
    // Each row's phase across is drawn here, in order, so that the bands need no random numbers.
    for (int y = top; y < bottom; ++y)
        m_phasesAcross[y] = DrawZoomPhase();
    const NQPoint scroll = shift.scroll;
    PaintBands().Run({top, bottom}, [&](RowBand rows, int) {
        RunInLanes([&, frame]<int kWidth>(LaneWidth<kWidth>) {
            for (int y = rows.first; y < rows.end; ++y) {
                const MapEntry* row = &m_entries[static_cast<size_t>(y) * width];
                const int offsetY = zoomDown.OffsetAfter(y - top + 1) - scroll.y;
                const ZoomRamp zoomAcross(shift.zoom.x, width, m_phasesAcross[y]);
                shader.Shade<kWidth>(y, left, right, [&](int x, int lanes) {
                    const Int32xN<kWidth> entries = LoadLanes<kWidth>(row + x, lanes);
                    const Positions<kWidth> at{RoundToPixels(entries & 0xFFFF, threshold) +
                                                   zoomAcross.OffsetsFrom<kWidth>(x - left) - scroll.x,
                                               RoundToPixels((entries >> 16) & 0xFFFF, threshold) + offsetY};
                    const auto [indexes, inside] = ClipSources(frame, at);
                    return Sources<kWidth>{indexes, inside & (entries != std::bit_cast<int32_t>(kNoSource))};
                });
            }
        });
    });
}

void TransformMap::FillWithIdentity() {
    for (int row = 0; row < m_size.cy; ++row) {
        for (int column = 0; column < m_size.cx; ++column)
            m_entries.push_back(ToEntry(static_cast<float>(column), static_cast<float>(row)));
    }
}
