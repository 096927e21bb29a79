#include "runtime/thread/worker_pool.h"

#include <emmintrin.h>
#include <xmmintrin.h>

#include <algorithm>
#include <bit>
#include <exception>

#include "runtime/app/log.h"
#include "runtime/thread/event.h"
#include "runtime/thread/thread.h"

namespace {

// What arithmetic has met so far, which is each thread's own.
constexpr uint32_t kSseStatusFlags = 0x3F;

// How long a worker looks out for the next job before it sleeps, and the owner for the workers before it waits: longer
// than the gaps between the jobs of a frame, and far shorter than those between frames. The clock is the processor's,
// which tests that fix the framework's clock leave running.
constexpr int64_t kSpinMicroseconds = 500;
constexpr int kPausesPerClockRead = 64;
// The owner's wait looks again this often, so that a lost signal would cost time and not the frame.
constexpr DWORD kRecheckMs = 5;

int64_t MicrosecondsFromNow(int64_t microseconds) {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart + frequency.QuadPart * microseconds / 1'000'000;
}

bool IsPast(int64_t deadline) {
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart >= deadline;
}

// True as soon as `ready` is, false when it is not within the spin time. Each round of pauses ends in a yield: on a
// busy machine the processor goes to a thread that has work, perhaps the one that is waited for.
template <class Ready>
bool SpinUntil(Ready ready) {
    const int64_t deadline = MicrosecondsFromNow(kSpinMicroseconds);
    do {
        for (int pause = 0; pause < kPausesPerClockRead; ++pause) {
            if (ready())
                return true;
            _mm_pause();
        }
        ::SwitchToThread();
    } while (!IsPast(deadline));
    return ready();
}

}  // namespace

class NQWorkerPool::Worker final : public NQThread {
public:
    Worker(NQWorkerPool& pool, int32_t number) : m_pool(pool), m_number(number) {}
    ~Worker() override { Stop(); }

    [[nodiscard]] int32_t GetNumber() const { return m_number; }

protected:
    bool Run() override {
        m_pool.Serve(*this);
        return true;
    }

private:
    NQWorkerPool& m_pool;
    const int32_t m_number;
};

NQWorkerPool::NQWorkerPool(int32_t threadCount)
    : m_jobPosted(CreateManualResetEvent()), m_jobDone(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    if (!m_jobPosted || !m_jobDone)
        return;
    for (int32_t number = 0; number < threadCount - 1; ++number) {
        auto worker = std::make_unique<Worker>(*this, static_cast<int32_t>(m_workers.size()));
        if (worker->Start())
            m_workers.push_back(std::move(worker));
    }
}

// All are told first, so that they end side by side.
NQWorkerPool::~NQWorkerPool() {
    for (const auto& worker : m_workers)
        worker->SetStopFlag(true);
    m_workers.clear();
}

int32_t NQWorkerPool::ThreadsForProcessors(int32_t most) {
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    int32_t processors = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &processMask, &systemMask))
        processors = std::popcount(processMask);
    if (processors == 0) {
        SYSTEM_INFO system{};
        ::GetSystemInfo(&system);
        processors = static_cast<int32_t>(system.dwNumberOfProcessors);
    }
    return std::clamp(processors - 1, 1, std::max(most, 1));
}

void NQWorkerPool::Run(IThreadParallelizerWorker& worker, int32_t lastIndex) {
    if (lastIndex < 0)
        return;
    const auto ownNumber = static_cast<int32_t>(m_workers.size());
    if (m_workers.empty() || lastIndex == 0) {
        for (int32_t index = 0; index <= lastIndex; ++index)
            worker.DoIndex(index, ownNumber);
        return;
    }

    // Closed to claims while it is written, so that a worker late from the last job cannot take an index of this one.
    const uint32_t job = m_jobNumber + 1;
    m_claim = Claim{job} << kJobShift | kClosed;
    m_job = &worker;
    m_lastIndex = lastIndex;
    m_floatControl = ReadFloatControl();
    m_doneIndices = 0;
    m_ownerWaits = false;
    m_claim = Claim{job} << kJobShift;
    m_jobNumber = job;
    const bool wakes = m_sleepingWorkers > 0;
    if (wakes)
        ::SetEvent(m_jobPosted.Get());

    // The workers may still be at the job, so whatever happens here waits for them.
    std::exception_ptr failure;
    try {
        WorkOnJob(job, ownNumber);
    } catch (...) {
        failure = std::current_exception();
    }
    WaitUntilDone(lastIndex + 1);
    if (wakes)
        ::ResetEvent(m_jobPosted.Get());
    m_job = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}

void NQWorkerPool::Serve(Worker& worker) {
    for (uint32_t seenJob = m_jobNumber; WaitForJob(worker, seenJob);) {
        try {
            WorkOnJob(seenJob, worker.GetNumber());
        } catch (const std::exception& error) {
            NQLog(L"NQWorkerPool::Serve", L"A job failed: %s", error.what());
        }
    }
}

// False when the worker is to stop.
bool NQWorkerPool::WaitForJob(Worker& worker, uint32_t& seenJob) {
    const auto isPosted = [&] { return m_jobNumber != seenJob || worker.IsStopRequested(); };
    if (!SpinUntil(isPosted)) {
        // Counted before it looks again, so that the owner, which posts the job before it counts the sleepers, either
        // sees this one asleep and wakes it, or has posted the job that it is about to see.
        ++m_sleepingWorkers;
        while (!isPosted())
            worker.WaitForStop(INFINITE, m_jobPosted.Get());
        --m_sleepingWorkers;
    }
    seenJob = m_jobNumber;
    return !worker.IsStopRequested();
}

// A claimed index keeps the job from ending, so the job is read only after a claim. An index that fails still counts
// as done, so that the owner does not wait for it for ever.
void NQWorkerPool::WorkOnJob(uint32_t job, int32_t threadNumber) {
    for (Claim claim = m_claim;;) {
        const auto index = static_cast<uint32_t>(claim);
        const int32_t lastIndex = m_lastIndex;  // This job's, if the claim below succeeds.
        if (claim >> kJobShift != job || index > static_cast<uint32_t>(lastIndex))
            return;
        if (!m_claim.compare_exchange_weak(claim, claim + 1))
            continue;
        const auto countDone = [&] {
            if (++m_doneIndices == lastIndex + 1 && m_ownerWaits)
                ::SetEvent(m_jobDone.Get());
        };
        try {
            ApplyFloatControl(m_floatControl);
            m_job->DoIndex(static_cast<int32_t>(index), threadNumber);
        } catch (...) {
            countDone();
            throw;
        }
        countDone();
        claim = m_claim;
    }
}

// The owner that has stopped spinning says so before it looks at the count again, and the last index is counted
// before its worker looks whether the owner waits: one of the two sees the other.
void NQWorkerPool::WaitUntilDone(int32_t indexCount) {
    const auto allDone = [&] { return m_doneIndices == indexCount; };
    if (SpinUntil(allDone))
        return;
    m_ownerWaits = true;
    while (!allDone())
        ::WaitForSingleObject(m_jobDone.Get(), kRecheckMs);
}

NQWorkerPool::FloatControl NQWorkerPool::ReadFloatControl() {
    FloatControl control{.sse = _mm_getcsr() & ~kSseStatusFlags};
    __asm__("fnstcw %0" : "=m"(control.x87));
    return control;
}

void NQWorkerPool::ApplyFloatControl(const FloatControl& control) {
    if (ReadFloatControl() == control)
        return;
    _mm_setcsr((_mm_getcsr() & kSseStatusFlags) | control.sse);
    __asm__ volatile("fldcw %0" : : "m"(control.x87));
}
