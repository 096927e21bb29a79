#pragma once

#include <atomic>
#include <cstdint>

constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;

// Nanoseconds since an arbitrary start; never goes back.
[[nodiscard]] uint64_t GetMonotonicTime();

// Makes frames repeatable in tests: the clock reads that time until it is given another, or kRunningClock.
constexpr uint64_t kRunningClock = 0;
void FixMonotonicTime(uint64_t nanoseconds);

[[nodiscard]] inline int64_t GetMonotonicMilliseconds() {
    return static_cast<int64_t>(GetMonotonicTime() / kNanosecondsPerMillisecond);
}

// A stopwatch that runs from its construction. One thread may restart it while another reads it.
class NQTimer {
public:
    static constexpr bool kRestart = true;

    NQTimer() = default;
    NQTimer(const NQTimer& other) : m_start(other.m_start.load()) {}
    NQTimer& operator=(const NQTimer& other) {
        m_start = other.m_start.load();
        return *this;
    }
    virtual ~NQTimer() = default;

    virtual void Start();
    // In nanoseconds.
    virtual uint64_t Elapsed(bool restart = false);
    virtual double ElapsedMilliseconds(bool restart = false);

private:
    std::atomic<uint64_t> m_start = GetMonotonicTime();
};
