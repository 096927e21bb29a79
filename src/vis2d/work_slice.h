#pragma once

#include <cstdint>

#include "expr/math_evaluator.h"

// The share of one paint that a long piece of work may take before it goes on in the next paint. A slice ends once
// its steps are spent or at its deadline, whichever comes first: the count cuts the work in the same places in every
// run, and the deadline keeps the paint short where the steps are slow ones.
class WorkSlice {
public:
    struct Limits {
        int64_t steps;
        int32_t milliseconds;
    };

    // The deadline runs from now.
    explicit WorkSlice(const Limits& limits);

    // Counts work that was done; false once the slice is used up. The clock is read only every so many steps.
    [[nodiscard]] bool Spend(int64_t steps) {
        m_stepsLeft -= steps;
        m_stepsUntilClock -= steps;
        if (m_stepsUntilClock <= 0)
            ReadClock();
        return m_stepsLeft > 0;
    }
    [[nodiscard]] bool IsUsedUp() const { return m_stepsLeft <= 0; }
    // How many runs of `steps` each the steps left allow, as work that spends them run by run does: up to the first run
    // that uses them up, and always one.
    [[nodiscard]] int64_t RunsLeft(int64_t steps) const {
        return m_stepsLeft <= 0 ? 1 : m_stepsLeft / steps + (m_stepsLeft % steps != 0);
    }

private:
    void ReadClock();

    int64_t m_stepsLeft;
    int64_t m_stepsUntilClock;
    int64_t m_deadlineMs;
};

// A map that an equation makes once, and what a slice of its making may take: enough for every ordinary equation over
// the largest picture in one paint, and at most about a seventh of a second when the equation is much longer.
inline constexpr WorkSlice::Limits kMapSlice{.steps = int64_t{1} << 26, .milliseconds = 150};

// Runs of an equation that work shared out among a paint's threads does between two looks at its slice's deadline:
// about a millisecond.
inline constexpr int64_t kRunsBetweenDeadlines = int64_t{1} << 16;

// No deadline, for work that cannot wait for the next paint.
inline constexpr WorkSlice::Limits kWholeWork{.steps = INT64_MAX, .milliseconds = INT32_MAX};

// The steps of one evaluation: the equation's instructions, and one for the work around them.
[[nodiscard]] inline int64_t StepsOf(const CMathEvaluator& equation) {
    return static_cast<int64_t>(equation.GetCodeLength()) + 1;
}
