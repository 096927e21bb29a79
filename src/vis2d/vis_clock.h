#pragma once

#include <cstdint>
#include <cstdlib>

#include "runtime/thread/timer.h"

[[nodiscard]] inline int64_t MonotonicMilliseconds() {
    constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;
    return static_cast<int64_t>(GetMonotonicTime()) / kNanosecondsPerMillisecond;
}

// The generator is the calling thread's, shared by the components, their equations and the choice of scripts.
inline void SeedRandomFromClock() {
    std::srand(static_cast<unsigned>(MonotonicMilliseconds()));
}
