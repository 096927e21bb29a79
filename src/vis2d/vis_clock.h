#pragma once

#include <cstdlib>

#include "runtime/thread/timer.h"

// The generator is the calling thread's, shared by the components, their equations and the choice of scripts.
inline void SeedRandomFromClock() {
    std::srand(static_cast<unsigned>(GetMonotonicMilliseconds()));
}
