#pragma once

#include <chrono>

#include "runtime/thread/timer.h"

// While one of these exists, the module's monotonic clock moves only when the test says so.
class FixedClock {
public:
    explicit FixedClock(std::chrono::nanoseconds now = std::chrono::hours(1)) { Advance(now); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    ~FixedClock() { FixMonotonicTime(kRunningClock); }

    void Advance(std::chrono::nanoseconds step) {
        m_now += step;
        FixMonotonicTime(m_now.count());
    }

private:
    std::chrono::nanoseconds m_now{};
};
