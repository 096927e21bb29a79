#pragma once

#include <cstdlib>

#include "runtime/thread/random_seed.h"

// Makes the calling thread's random numbers repeatable. The seeding that an equation's first draw would do is used up
// beforehand.
inline void FixRandomSeed(unsigned seed) {
    SeedRandomOncePerThread();
    std::srand(seed);
}
