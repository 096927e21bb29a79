#pragma once

#include <atomic>
#include <memory>

#include "runtime/thread/thread.h"

// How many of a core's loaders are at work. While any is, the core neither resets its device nor destroys its scene.
class CDXLoaderCounters {
public:
    static constexpr int kMaxStarts = 16;

    // False when the limit has been reached.
    [[nodiscard]] bool TryEnter();
    void Leave();

    [[nodiscard]] bool IsIdle() const { return m_running == 0; }
    void WaitUntilIdle() const;

private:
    std::atomic<int> m_starting = 0;
    std::atomic<int> m_running = 0;
};

// Prepares a scene object's content away from the user-interface thread. It runs once, and may use the device.
class CDXLoaderThread : public NQThread {
public:
    // Does nothing while too many others are at work; try again later.
    void StartCounted(CDXLoaderCounters& counters);
    // It has ended, or was asked to stop before it began.
    [[nodiscard]] bool IsFinished() const;

    // The loader that takes this one's place. Name it before the start or from Load.
    void SetFollowUp(std::unique_ptr<CDXLoaderThread> loader) { m_followUp = std::move(loader); }
    [[nodiscard]] std::unique_ptr<CDXLoaderThread> TakeFollowUp() { return std::move(m_followUp); }

protected:
    virtual bool Load() = 0;

private:
    bool Run() final;

    CDXLoaderCounters* m_counters = nullptr;
    std::unique_ptr<CDXLoaderThread> m_followUp;
};
