#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/unique_handle.h"
#include "runtime/thread/parallelizer.h"

// Threads that live as long as the pool and take part in every job that it runs: ThreadParallelizer's contract,
// without a thread made for each job. Jobs come from one thread at a time, the owner's, which works on them too. A job
// waits for every worker, so it should have at least as many indices as the pool has threads.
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

    void Serve(Worker& worker);
    [[nodiscard]] bool WaitForJob(Worker& worker, uint32_t& seenJob);
    void WorkOnJob(int32_t threadNumber);
    void FinishJob();
    void WaitForWorkers();

    std::vector<std::unique_ptr<Worker>> m_workers;
    UniqueHandle m_jobPosted;  // Manual reset: set while a job is posted that a sleeping worker has yet to see.
    UniqueHandle m_jobDone;    // Auto reset: the last worker's signal to an owner that has stopped spinning.

    // The job. The owner writes these three before it counts the job up, and the workers read them after they saw it.
    IThreadParallelizerWorker* m_job = nullptr;
    int32_t m_lastIndex = -1;
    std::atomic<int64_t> m_nextIndex = 0;

    std::atomic<uint32_t> m_jobNumber = 0;
    std::atomic<int32_t> m_sleepingWorkers = 0;
    std::atomic<int32_t> m_busyWorkers = 0;
    std::atomic<bool> m_ownerWaits = false;
};
