#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/unique_handle.h"
#include "runtime/thread/parallelizer.h"

// Threads that live as long as the pool and help with every job that it runs: ThreadParallelizer's contract, without a
// thread made for each job. Jobs come from one thread at a time, the owner's, which works on them too and waits only
// until every index is done: a worker that comes late, or not at all, holds nothing up.
//
// Each index runs with the owner's floating-point control (rounding, tiny values, exceptions, the x87 unit's
// precision), so that what a job computes does not depend on the thread that takes it: a player may change the control
// on its own thread.
//
// Between the jobs of a burst the workers wait spinning, since waking a sleeping thread costs tens of microseconds;
// after a short while without a job they sleep until the next one.
class NQWorkerPool {
public:
    // `threadCount` counts the owner's thread, so a pool of 1 starts none. A worker that cannot be started leaves its
    // share to the others.
    explicit NQWorkerPool(int32_t threadCount);
    NQWorkerPool(const NQWorkerPool&) = delete;
    NQWorkerPool& operator=(const NQWorkerPool&) = delete;
    // Stops the workers, each with the threads' default time-out.
    ~NQWorkerPool();

    // The workers that run, and the owner's thread.
    [[nodiscard]] int32_t GetThreadCount() const { return static_cast<int32_t>(m_workers.size()) + 1; }

    // Hands out the indices 0 to `lastIndex` and returns when all are done. Workers have the thread numbers from 0 up,
    // the calling thread the highest.
    void Run(IThreadParallelizerWorker& worker, int32_t lastIndex);

    // As many threads as this process may use processors, less one for the rest of the process: at least 1, at most
    // `most`.
    [[nodiscard]] static int32_t ThreadsForProcessors(int32_t most);

private:
    class Worker;

    // Of SSE, its flags aside, and of the x87 unit.
    struct FloatControl {
        uint32_t sse = 0;
        uint16_t x87 = 0;

        bool operator==(const FloatControl&) const = default;
    };
    [[nodiscard]] static FloatControl ReadFloatControl();
    static void ApplyFloatControl(const FloatControl& control);

    // The number of the job above, the next index of its below: a worker that claims an index of a job that has ended
    // finds another number and takes nothing.
    using Claim = uint64_t;
    static constexpr int kJobShift = 32;
    static constexpr Claim kClosed = UINT32_MAX;  // Above every index.
    static constexpr size_t kCacheLine = 64;

    void Serve(Worker& worker);
    [[nodiscard]] bool WaitForJob(Worker& worker, uint32_t& seenJob);
    // Does indices of the job until none is left. The job must be under way when it is called.
    void WorkOnJob(uint32_t job, int32_t threadNumber);
    void WaitUntilDone(int32_t indexCount);

    std::vector<std::unique_ptr<Worker>> m_workers;
    UniqueHandle m_jobPosted;  // Manual reset: set while a job is posted that a sleeping worker has yet to see.
    UniqueHandle m_jobDone;    // Auto reset: the signal of the last index to an owner that has stopped spinning.

    // The job. The owner writes these before it posts the job; they hold while any of its indices is not claimed.
    IThreadParallelizerWorker* m_job = nullptr;
    std::atomic<int32_t> m_lastIndex = -1;
    FloatControl m_floatControl;

    // Apart, so that the workers that look out for a job do not slow down those that claim and finish indices.
    alignas(kCacheLine) std::atomic<uint32_t> m_jobNumber = 0;
    std::atomic<int32_t> m_sleepingWorkers = 0;
    alignas(kCacheLine) std::atomic<Claim> m_claim = 0;
    std::atomic<int32_t> m_doneIndices = 0;
    std::atomic<bool> m_ownerWaits = false;
};
