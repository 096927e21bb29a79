#pragma once

#include <cstdint>

class IThreadParallelizerWorker {
public:
    // Called for different indices at the same time.
    virtual void DoIndex(int32_t index, int32_t threadNumber) = 0;

protected:
    ~IThreadParallelizerWorker() = default;
};

// Spreads a job over a few threads, which live for one run.
class ThreadParallelizer {
public:
    static constexpr bool kInitializeCom = true;

    // The limit counts the calling thread, so a limit of 1 costs no thread at all.
    explicit ThreadParallelizer(int32_t threadLimit, bool initializeCom = false)
        : m_threadLimit(threadLimit), m_initializeCom(initializeCom) {}

    // Hands out the indices 0 to `lastIndex` in order and returns when all are done. The calling thread works too,
    // under the highest thread number.
    void Run(IThreadParallelizerWorker& worker, int32_t lastIndex) const;

private:
    int32_t m_threadLimit;
    bool m_initializeCom;
};
