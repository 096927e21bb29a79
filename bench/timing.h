#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>

// Keeps the compiler from dropping the computation of a value that nothing reads.
template <typename T>
void KeepResult(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

// The time of one call of `work`, in seconds: the best of several batches, since noise only ever adds time.
template <typename Work>
[[nodiscard]] double SecondsPerCall(Work&& work) {
    constexpr double kShortestBatchSeconds = 0.04;
    constexpr int kBatches = 5;

    const auto timeBatch = [&](long long calls) {
        const auto start = std::chrono::steady_clock::now();
        for (long long call = 0; call < calls; ++call)
            work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long long calls = 1;
    while (timeBatch(calls) < kShortestBatchSeconds)
        calls *= 2;
    double best = std::numeric_limits<double>::max();
    for (int batch = 0; batch < kBatches; ++batch)
        best = std::min(best, timeBatch(calls));
    return best / static_cast<double>(calls);
}

// The same for several contenders, which take turns so that a busy spell of the machine does not fall on one alone.
template <typename... Work>
[[nodiscard]] auto SecondsPerCallInTurns(Work&&... work) {
    constexpr int kRounds = 4;

    std::array best{SecondsPerCall(work)...};
    for (int round = 1; round < kRounds; ++round) {
        const std::array times{SecondsPerCall(work)...};
        std::ranges::transform(best, times, best.begin(), std::ranges::min);
    }
    return best;
}

// Prints one line of a benchmark's report.
inline void PrintTime(const char* what, double seconds) {
    if (seconds < 1e-6)
        std::printf("%-56s %9.2f ns\n", what, seconds * 1e9);
    else if (seconds < 1e-3)
        std::printf("%-56s %9.2f us\n", what, seconds * 1e6);
    else
        std::printf("%-56s %9.2f ms\n", what, seconds * 1e3);
}
