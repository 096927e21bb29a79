#include "runtime/thread/random_seed.h"

#include <atomic>
#include <cstdlib>
#include <utility>

#include "runtime/thread/timer.h"

void SeedRandomOncePerThread() {
    static constinit std::atomic<uint32_t> seededThreads = 0;
    static constinit thread_local bool seeded = false;
    if (!std::exchange(seeded, true))
        std::srand(seededThreads++ + static_cast<uint32_t>(GetMonotonicMilliseconds()));
}
