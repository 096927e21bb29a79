#pragma once

#include <cstdlib>

#include "core/motion/vector3.h"

// These draw from the C library's generator, so that one call of srand makes a scene repeatable.

// From 0 to count - 1.
[[nodiscard]] inline int RandomIndex(int count) {
    return std::rand() % count;
}

// From lowest up to, but without, limit.
[[nodiscard]] inline float RandomBetween(float lowest, float limit) {
    constexpr int kSteps = 0x8000;
    return static_cast<float>(std::rand() % kSteps) * (limit - lowest) / kSteps + lowest;
}

[[nodiscard]] inline NQVector3 RandomVector(float lowest, float limit) {
    return {RandomBetween(lowest, limit), RandomBetween(lowest, limit), RandomBetween(lowest, limit)};
}
