#include "runtime/thread/timer.h"

#include "nq/win32.h"

namespace {

constinit std::atomic<uint64_t> g_fixedTime = kRunningClock;

}  // namespace

void FixMonotonicTime(uint64_t nanoseconds) {
    g_fixedTime = nanoseconds;
}

uint64_t GetMonotonicTime() {
    if (const uint64_t fixed = g_fixedTime.load(std::memory_order_relaxed); fixed != kRunningClock)
        return fixed;

    constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);

    // In two parts, because the plain product overflows after half an hour.
    const uint64_t seconds = counter.QuadPart / frequency.QuadPart;
    const uint64_t rest = counter.QuadPart % frequency.QuadPart;
    return seconds * kNanosecondsPerSecond + rest * kNanosecondsPerSecond / frequency.QuadPart;
}

void NQTimer::Start() {
    m_start = GetMonotonicTime();
}

uint64_t NQTimer::Elapsed(bool restart) {
    const uint64_t start = m_start;  // Before the clock, so that another thread's restart cannot put it after `now`.
    const uint64_t now = GetMonotonicTime();
    if (restart)
        m_start = now;
    return now - start;
}

double NQTimer::ElapsedMilliseconds(bool restart) {
    return static_cast<double>(static_cast<int64_t>(Elapsed(restart))) / kNanosecondsPerMillisecond;
}
