/*
 * Ends a slice at its deadline by setting the steps left to zero, just as spent steps would, so
 * callers need to test only one count.
 */
#include "vis2d/work_slice.h"

#include "runtime/thread/timer.h"

namespace {

constexpr int64_t kStepsBetweenClockReads = 1 << 16;  // A few hundred microseconds of equation steps.

}  // namespace

WorkSlice::WorkSlice(const Limits& limits)
    : m_stepsLeft(limits.steps),
      m_stepsUntilClock(kStepsBetweenClockReads),
      m_deadlineMs(GetMonotonicMilliseconds() + limits.milliseconds) {}

void WorkSlice::ReadClock() {
    m_stepsUntilClock = kStepsBetweenClockReads;
    if (GetMonotonicMilliseconds() >= m_deadlineMs)
        m_stepsLeft = 0;
}
