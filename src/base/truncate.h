#pragma once

#include <emmintrin.h>

#include <cstdint>

// Rounds towards zero. NaN and values outside the range of int give INT_MIN, where a cast would be undefined.
[[nodiscard]] inline int TruncateToInt(double value) {
    asm("" : "+x"(value));  // Or the compiler folds a constant by its own rule, which saturates.
    return _mm_cvttsd_si32(_mm_set_sd(value));
}

[[nodiscard]] inline int TruncateToInt(float value) {
    asm("" : "+x"(value));
    return _mm_cvttss_si32(_mm_set_ss(value));
}

// The same with the range of int64_t.
[[nodiscard]] inline int64_t TruncateToInt64(double value) {
    asm("" : "+x"(value));
    return _mm_cvttsd_si64(_mm_set_sd(value));
}
