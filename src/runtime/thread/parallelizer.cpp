#include "runtime/thread/parallelizer.h"

#include <process.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "base/unique_handle.h"
#include "runtime/app/log.h"
#include "runtime/thread/com.h"

namespace {

struct Job {
    void Work(int32_t threadNumber) {
        const NQComInitScope com(initializeCom ? NQComInitScope::Mode::Com : NQComInitScope::Mode::None);
        for (int64_t index = nextIndex++; index <= lastIndex; index = nextIndex++)
            worker.DoIndex(static_cast<int32_t>(index), threadNumber);
    }

    IThreadParallelizerWorker& worker;
    int32_t lastIndex;
    bool initializeCom;
    std::atomic<int64_t> nextIndex = 0;
};

// One that cannot be started leaves its share to the others.
class ExtraThread {
public:
    ~ExtraThread() {
        if (m_thread)
            ::WaitForSingleObject(m_thread.Get(), INFINITE);
    }

    void Start(Job& job, int32_t number) {
        m_job = &job;
        m_number = number;
        m_thread.Reset(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, ThreadProcedure, this, 0, nullptr)));
    }

private:
    static unsigned __stdcall ThreadProcedure(void* self) {
        const auto* thread = static_cast<ExtraThread*>(self);
        try {
            thread->m_job->Work(thread->m_number);
        } catch (const std::exception& error) {
            NQLog(L"ThreadParallelizer::Run", L"A thread failed: %s", error.what());
        }
        return 0;
    }

    Job* m_job = nullptr;
    int32_t m_number = 0;
    UniqueHandle m_thread;
};

}  // namespace

void ThreadParallelizer::Run(IThreadParallelizerWorker& worker, int32_t lastIndex) const {
    const int32_t extraCount = std::min(lastIndex, m_threadLimit - 1);
    if (extraCount < 0)
        return;

    Job job{worker, lastIndex, m_initializeCom && extraCount > 0};
    std::vector<ExtraThread> extraThreads(extraCount);
    for (int32_t number = 0; number < extraCount; ++number)
        extraThreads[number].Start(job, number);
    job.Work(extraCount);
}
