#include "runtime/thread/thread.h"

#include <ole2.h>

#include <bit>
#include <numeric>
#include <random>
#include <set>
#include <thread>

#include "runtime/runtime_test_support.h"
#include "runtime/thread/event.h"
#include "runtime/thread/parallelizer.h"
#include "runtime/thread/random_seed.h"
#include "runtime/thread/threaded_sort.h"
#include "runtime/thread/worker_pool.h"
#include "support/child_process.h"
#include "support/fixed_clock.h"
#include "support/process_levels.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StartsWith;

// Waits for the stop, unless it is given another body.
class TestThread final : public NQThread {
public:
    explicit TestThread(std::function<bool()> body = {}) : m_body(std::move(body)) {}
    ~TestThread() override { Stop(); }

    bool mayStart = true;
    bool mayTerminate = true;
    ExitRoutine exitRoutine = NQThread::GetExitRoutine();
    std::vector<int32_t> mainThreadCalls;

protected:
    bool Run() override { return m_body ? m_body() : WaitForStop(INFINITE) == kWaitStopRequested; }
    bool OnBeforeStart() override { return mayStart; }
    [[nodiscard]] bool CanTerminate() const override { return mayTerminate; }
    [[nodiscard]] ExitRoutine GetExitRoutine() const override { return exitRoutine; }
    bool OnMainThread(int32_t id, intptr_t /*parameter*/) override {
        mainThreadCalls.push_back(id);
        return true;
    }

private:
    std::function<bool()> m_body;
};

TEST(Thread, StartsOnceUnlessRestartedAndStopAnswersItsResult) {
    TestThread thread;
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsStopRequested());

    ASSERT_TRUE(thread.Start(THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(::GetThreadPriority(thread.GetHandle()), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_TRUE(thread.Start());
    EXPECT_EQ(thread.GetStartCount(), 1);
    EXPECT_TRUE(thread.Start(THREAD_PRIORITY_NORMAL, NQThread::kRestart));
    EXPECT_EQ(thread.GetStartCount(), 2);
    EXPECT_EQ(thread.WaitForStop(10), DWORD{WAIT_TIMEOUT});

    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetHandle(), nullptr);
    EXPECT_FALSE(thread.Stop());
}

TEST(Thread, AFailedStartIsNotCountedAndAnExceptionStaysInside) {
    ScriptedTools tools;
    TestThread thread([]() -> bool { throw std::runtime_error("no memory"); });
    constexpr bool kNoThread = true;
    EXPECT_FALSE(thread.Start(THREAD_PRIORITY_NORMAL, !NQThread::kRestart, kNoThread));
    thread.mayStart = false;
    EXPECT_FALSE(thread.Start());
    EXPECT_EQ(thread.GetStartCount(), 0);

    thread.mayStart = true;
    EXPECT_TRUE(thread.Start());
    EXPECT_FALSE(thread.Stop());
    EXPECT_THAT(LogOf(tools), ElementsAre(StartsWith(L"NQThread::StartThread: Error starting thread, errno="),
                                          L"NQThread::Run: The thread failed: no memory"));
}

TEST(Thread, StopWaitsForTheRealEndOfAThreadThatNoLongerRuns) {
    static std::atomic<bool> reachedTheEnd;
    reachedTheEnd = false;
    TestThread thread([] { return true; });
    thread.exitRoutine = [] {
        ::Sleep(200);
        reachedTheEnd = true;
    };
    thread.Start();
    ASSERT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }));
    EXPECT_NE(::WaitForSingleObject(thread.GetHandle(), 0), WAIT_FAILED);
    EXPECT_TRUE(thread.Stop());
    EXPECT_TRUE(reachedTheEnd);
}

TEST(Thread, ABlockedReadIsCancelledInsteadOfKillingTheThread) {
    ScriptedTools tools;
    UniqueHandle readEnd, writeEnd;
    ASSERT_TRUE(::CreatePipe(readEnd.Put(), writeEnd.Put(), nullptr, 0));
    std::atomic<bool> reading = false;
    TestThread thread([&] {
        char byte = 0;
        DWORD count = 0;
        reading = true;
        return !::ReadFile(readEnd.Get(), &byte, 1, &count, nullptr) && ::GetLastError() == ERROR_OPERATION_ABORTED;
    });
    thread.Start();
    ASSERT_TRUE(WaitUntil([&] { return reading.load(); }));
    EXPECT_TRUE(thread.Stop(300));
    EXPECT_THAT(LogOf(tools), ElementsAre(StartsWith(L"NQThread::Stop: Hard killing thread (handle=")));
}

TEST(Thread, OutlastingTheTimeOutKillsItUnlessItForbidsThat) {
    ChildProcess program(InstallationFolder() / L"stuck_thread.exe");
    EXPECT_EQ(program.Wait(), 0u);
    EXPECT_EQ(program.Output(), "result=0 running=0 exit=1");

    TestThread slow([] {
        ::Sleep(300);
        return true;
    });
    slow.mayTerminate = false;
    slow.Start();
    EXPECT_TRUE(slow.Stop(0));
}

// Stop drops the calls that wait, or, when told not to, still tells the manager that the thread has finished.
TEST(Thread, PostedCallsRunOnTheMainThreadButNotAfterAStop) {
    for (const bool cancelMessagesOnStop : {true, false}) {
        TestThread thread([&] { return thread.PostToMainThread(1); });
        thread.SetCancelMessagesOnStop(cancelMessagesOnStop);
        thread.Start();
        EXPECT_TRUE(PumpUntil([&] { return !thread.mainThreadCalls.empty(); }));
        thread.PostToMainThread(2);
        thread.Stop();
        PumpFor(50ms);
        EXPECT_THAT(thread.mainThreadCalls, ElementsAre(1));
    }
}

TEST(Thread, APumpingWaitDispatchesMessagesUntilAHandleOrTheTimeOut) {
    static const UniqueHandle fired = CreateManualResetEvent();
    const HANDLE extra = fired.Get();
    ::ResetEvent(extra);
    TestThread thread;
    EXPECT_EQ(thread.WaitForStopPumping(INFINITE, &extra), NQThread::kWaitStopRequested);

    thread.Start();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ::SetEvent(fired.Get()); });
    EXPECT_EQ(thread.WaitForStopPumping(INFINITE, &extra), NQThread::kWaitExtraHandle);
    EXPECT_EQ(thread.WaitForStopPumping(100), DWORD{WAIT_TIMEOUT});
    ::KillTimer(nullptr, timer);
}

TEST(Thread, InitialisesComOnlyWhenAsked) {
    for (const bool initialize : {false, true}) {
        TestThread thread([] {
            APTTYPE type;
            APTTYPEQUALIFIER qualifier;
            return SUCCEEDED(::CoGetApartmentType(&type, &qualifier)) && type != APTTYPE_MTA;
        });
        thread.SetComInitialize(initialize);
        thread.Start();
        EXPECT_EQ(thread.Stop(), initialize);
    }
}

TEST(Thread, StoppingCanServeComsWindowAndNoOther) {
    WNDCLASSW oleClass{};
    oleClass.lpfnWndProc = ::DefWindowProcW;
    oleClass.hInstance = ::GetModuleHandleW(nullptr);
    oleClass.lpszClassName = L"OleMainThreadWndClass";
    ::RegisterClassW(&oleClass);
    const auto create = [&](const wchar_t* name) {
        return ::CreateWindowExW(0, name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, oleClass.hInstance, nullptr);
    };
    const UniqueWindow other(create(L"Static"));
    const HWND ole = create(oleClass.lpszClassName);
    ::PostMessageW(other.Get(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(::PostMessageW(ole, WM_CLOSE, 0, 0));

    TestThread thread([&] { return WaitUntil([&] { return !::IsWindow(ole); }); });
    thread.SetPumpWhileStopping(true);
    thread.Start();
    EXPECT_TRUE(thread.Stop());
    EXPECT_TRUE(::IsWindow(other.Get()));
}

TEST(Timer, MeasuresFromItsLastRestart) {
    FixedClock clock;
    NQTimer timer;
    clock.Advance(1500us);
    EXPECT_EQ(timer.ElapsedMilliseconds(), 1.5);
    EXPECT_EQ(timer.Elapsed(NQTimer::kRestart), 1'500'000u);
    clock.Advance(7ns);
    EXPECT_EQ(timer.Elapsed(), 7u);
}

TEST(Timer, TheClockAgreesWithTheStandardOne) {
    const auto before = std::chrono::steady_clock::now();
    NQTimer timer;
    ::Sleep(30);
    const std::chrono::nanoseconds elapsed(timer.Elapsed());
    EXPECT_GE(elapsed, 25ms);
    EXPECT_LE(elapsed, std::chrono::steady_clock::now() - before + 1ms);
}

TEST(Parallelizer, DoesEveryIndexOnceOnNoMoreThreadsThanNeeded) {
    struct Worker : IThreadParallelizerWorker {
        void DoIndex(int32_t index, int32_t threadNumber) override {
            ::Sleep(5);
            const std::lock_guard lock(mutex);
            indices.insert(index);
            threadOfNumber[threadNumber] = ::GetCurrentThreadId();
        }
        std::mutex mutex;
        std::multiset<int32_t> indices;
        std::map<int32_t, DWORD> threadOfNumber;
    };
    for (const auto& [limit, last, threads] : {std::tuple{3, -1, 0}, {4, 0, 1}, {1, 5, 1}, {3, 40, 3}}) {
        Worker worker;
        ThreadParallelizer(limit).Run(worker, last);
        std::vector<int32_t> expected(last + 1);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_THAT(worker.indices, testing::ElementsAreArray(expected));
        for (const auto& [number, thread] : worker.threadOfNumber) {
            EXPECT_LT(number, threads);
            EXPECT_EQ(thread == ::GetCurrentThreadId(), number == threads - 1);
        }
    }
}

// Between the bursts the workers fall asleep, and each burst has to wake them.
TEST(WorkerPool, ServesEveryJobWithTheSameThreadsAndEndsThemWithItself) {
    constexpr int32_t kLastIndex = 11;
    struct Worker : IThreadParallelizerWorker {
        void DoIndex(int32_t index, int32_t threadNumber) override {
            ::Sleep(1);
            ++done[index];
            const std::lock_guard lock(mutex);
            threadsOfNumber[threadNumber].insert(::GetCurrentThreadId());
        }
        std::array<std::atomic<int>, kLastIndex + 1> done{};
        std::mutex mutex;
        std::map<int32_t, std::set<DWORD>> threadsOfNumber;
    };
    const size_t threadsBefore = MeasureProcessLevels().threads;
    {
        NQWorkerPool pool(4);
        EXPECT_EQ(pool.GetThreadCount(), 4);
        EXPECT_EQ(MeasureProcessLevels().threads, threadsBefore + 3);
        Worker worker;
        for (int burst = 0; burst < 4; ++burst) {
            ::Sleep(20);
            for (int job = 0; job < 5; ++job)
                pool.Run(worker, kLastIndex);
        }
        pool.Run(worker, -1);
        pool.Run(worker, 0);
        EXPECT_EQ(worker.done[0], 21);
        for (int32_t index = 1; index <= kLastIndex; ++index)
            EXPECT_EQ(worker.done[index], 20) << index;
        EXPECT_GT(worker.threadsOfNumber.size(), 1u);
        for (const auto& [number, threads] : worker.threadsOfNumber) {
            EXPECT_LT(number, 4);
            EXPECT_EQ(threads.size(), 1u) << number;
            EXPECT_EQ(threads.contains(::GetCurrentThreadId()), number == 3);
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return MeasureProcessLevels().threads == threadsBefore; }));
}

// A worker that comes late to a job finds it over and must take nothing of the next.
TEST(WorkerPool, HandsOutEachIndexOnceWhenJobsFollowEachOtherClosely) {
    constexpr int32_t kMostIndices = 16;
    struct Counter : IThreadParallelizerWorker {
        void DoIndex(int32_t index, int32_t /*threadNumber*/) override { ++counts[index]; }
        std::array<std::atomic<int>, kMostIndices> counts{};
    };
    NQWorkerPool pool(8);
    std::mt19937 random(1);
    for (int job = 0; job < 20'000; ++job) {
        Counter counter;
        const auto lastIndex = static_cast<int32_t>(random() % kMostIndices);
        pool.Run(counter, lastIndex);
        for (int32_t index = 0; index < kMostIndices; ++index)
            ASSERT_EQ(counter.counts[index], index <= lastIndex ? 1 : 0) << "job " << job << ", index " << index;
    }
}

TEST(WorkerPool, LeavesOneOfTheProcessorsThatItMayUseToTheRest) {
    DWORD_PTR allowed = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &allowed, &system));
    const int processors = std::popcount(allowed);
    EXPECT_EQ(NQWorkerPool::ThreadsForProcessors(64), std::max(processors - 1, 1));
    EXPECT_EQ(NQWorkerPool::ThreadsForProcessors(0), 1);
    if (processors < 3)
        return;

    DWORD_PTR three = 0;
    for (DWORD_PTR rest = allowed; std::popcount(three) < 3; rest &= rest - 1)
        three |= rest & (~rest + 1);
    ASSERT_TRUE(::SetProcessAffinityMask(::GetCurrentProcess(), three));
    EXPECT_EQ(NQWorkerPool::ThreadsForProcessors(64), 2);
    EXPECT_TRUE(::SetProcessAffinityMask(::GetCurrentProcess(), allowed));
}

TEST(RandomSeed, DiffersBetweenThreadsAndIsSetOnlyOnce) {
    const FixedClock clock;
    std::set<int> firstDraws;
    for (int i = 0; i < 2; ++i) {
        std::thread([&] {
            const int unseeded = std::rand();
            SeedRandomOncePerThread();
            firstDraws.insert(std::rand());
            std::srand(1);
            SeedRandomOncePerThread();
            EXPECT_EQ(std::rand(), unseeded);
        }).join();
    }
    EXPECT_EQ(firstDraws.size(), 2u);
}

TEST(ThreadedSort, GivesThePlainSortsOrderWithOrWithoutItsThread) {
    struct ByHundreds : INQQSortCompare<int> {
        int Compare(const int& a, const int& b) override { return a / 100 - b / 100; }
    } compare;
    std::vector<int> shuffled(100'000);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    std::ranges::shuffle(shuffled, std::mt19937());
    std::vector<int> expected = shuffled;
    NQQuickSort(expected.data(), std::ssize(expected), compare);

    for (const bool threaded : {false, true}) {
        std::vector<int> numbers = shuffled;
        NQQSort<int> sort(compare, threaded);
        sort.Sort(&numbers.front(), &numbers.back());
        EXPECT_TRUE(numbers == expected);
        EXPECT_EQ(sort.GetStartCount(), threaded ? 1 : 0);
    }
}

}  // namespace
