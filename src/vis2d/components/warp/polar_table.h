#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "expr/math_evaluator.h"
#include "nq/geometry.h"
#include "vis2d/components/warp/equation_bands.h"
#include "vis2d/pixel_math.h"
#include "vis2d/row_bands.h"
#include "vis2d/work_slice.h"

// The `d` and `r` of a transform equation.
struct PolarPoint {
    float distance;
    float turns;
};

// The distance as a fraction of `radius`. The angle runs from the right, through negative dy, up to one turn.
[[nodiscard]] inline PolarPoint ToPolar(float dx, float dy, float radius) {
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float angle = distance == 0 ? 0 : std::acos(dx / distance);
    return {distance / radius, (dy > 0 ? kTwoPi - angle : angle) / kTwoPi};
}

// The polar coordinates of a lattice of points, counter-clockwise on the screen, and the way back to pixels.
// A distance of 1 reaches the top left corner.
class PolarTable {
public:
    // A way from the centre, in pixels.
    struct Offset {
        float right;
        float up;
    };

    // Points lie `spacing` pixels apart, from the top left corner on. The lattice must not be empty.
    PolarTable(NQSize points, int spacing);

    // What a table of that many points holds.
    [[nodiscard]] static int64_t BytesFor(NQSize points) {
        return int64_t{points.cx} * points.cy * int64_t{sizeof(PolarPoint)} + kDirections * int64_t{sizeof(Offset)};
    }

    [[nodiscard]] NQPoint Center() const { return m_center; }

    // Runs a transform equation on every point, row by row, and calls `moved(column, row, offset)` with the place
    // that it names.
    template <class Moved>
    void Transform(CMathEvaluator& equation, Moved moved) const {
        TransformRows(equation, {0, m_size.cy}, moved);
    }

    // The variables that a transform sets before each run of its equation.
    static constexpr const wchar_t* kInputs[] = {L"d", L"r"};

    // The same on the paint's bands of rows at once, when the runs of the equation are independent of one another:
    // `moved` is then called on several threads, each time for another point. Each thread runs on one of `copies`, of
    // which there must be as many as the paint has threads.
    template <class Moved>
    void TransformInBands(CMathEvaluator& equation, CEquationBands& copies, Moved moved) const {
        PaintBands().Run({0, m_size.cy}, [&](RowBand rows, int thread) { TransformRows(copies[thread], rows, moved); });
        RunOnceMore(equation, m_points.size() - 1);
    }

    // The same for the points from `next` on, in order, while the slice lasts, calling `moved(point, offset)` with each
    // point's index. Answers the index of the first point left: the count of points once all are done.
    template <class Moved>
    size_t Transform(CMathEvaluator& equation, size_t next, WorkSlice& slice, Moved moved) const {
        const Inputs inputs = InputsOf(equation);
        const int64_t steps = StepsOf(equation);
        while (next < m_points.size()) {
            moved(next, RunAt(equation, inputs, next));
            ++next;
            if (!slice.Spend(steps))
                break;
        }
        return next;
    }

    // The same with the points shared out among the paint's bands, as above, each thread on one of `copies`, of which
    // there must be as many as the paint has threads. A slice ends after the same point as in order when its steps run
    // out; its deadline is looked at less often.
    template <class Moved>
    size_t TransformInBands(CMathEvaluator& equation, CEquationBands& copies, size_t next, WorkSlice& slice,
                            Moved moved) const {
        const int64_t steps = StepsOf(equation);
        const size_t first = next;
        while (next < m_points.size()) {
            const size_t count = std::min({m_points.size() - next, static_cast<size_t>(slice.RunsLeft(steps)),
                                           static_cast<size_t>(kRunsBetweenDeadlines)});
            // Bands of points rather than rows: their ranges are cut in the same way.
            PaintBands().Run({static_cast<int>(next), static_cast<int>(next + count)}, [&](RowBand points, int thread) {
                TransformPoints(copies[thread], points.first, points.end, moved);
            });
            next += count;
            if (!slice.Spend(static_cast<int64_t>(count) * steps))
                break;
        }
        if (next > first)
            RunOnceMore(equation, next - 1);
        return next;
    }

private:
    static constexpr int kDirections = 8192;

    // The equation's `d` and `r`, looked up once for a loop.
    struct Inputs {
        double& distance;
        double& turns;
    };

    [[nodiscard]] static Inputs InputsOf(CMathEvaluator& equation) {
        return {equation.Variable(L"d"), equation.Variable(L"r")};
    }

    // Runs the equation on `point` and answers the place that it names.
    Offset RunAt(CMathEvaluator& equation, const Inputs& inputs, size_t point) const {
        inputs.distance = m_points[point].distance;
        inputs.turns = m_points[point].turns;
        equation.Evaluate();
        return ToOffset(static_cast<float>(inputs.distance), static_cast<float>(inputs.turns));
    }

    template <class Moved>
    void TransformRows(CMathEvaluator& equation, RowBand rows, Moved& moved) const {
        const Inputs inputs = InputsOf(equation);
        size_t point = static_cast<size_t>(rows.first) * m_size.cx;
        for (int row = rows.first; row < rows.end; ++row) {
            for (int column = 0; column < m_size.cx; ++column)
                moved(column, row, RunAt(equation, inputs, point++));
        }
    }

    // Calls `moved(point, offset)` for each point from `first` up to `end`.
    template <class Moved>
    void TransformPoints(CMathEvaluator& equation, size_t first, size_t end, const Moved& moved) const {
        const Inputs inputs = InputsOf(equation);
        for (size_t point = first; point < end; ++point)
            moved(point, RunAt(equation, inputs, point));
    }

    // Runs the equation itself once more on `point`, the last that its copies ran, which leaves its variables as the
    // runs in order would.
    void RunOnceMore(CMathEvaluator& equation, size_t point) const { RunAt(equation, InputsOf(equation), point); }

    [[nodiscard]] Offset ToOffset(float distance, float turns) const {
        const Offset& direction = m_directions[TruncateToInt(turns * kDirections) & (kDirections - 1)];
        return {distance * direction.right, distance * direction.up};
    }

    NQSize m_size;
    NQPoint m_center;
    std::vector<PolarPoint> m_points;
    std::vector<Offset> m_directions;  // Each as long as the radius.
};
