#pragma once

#include <atomic>
#include <cstdint>

#include "base/unique_handle.h"
#include "nq/tools.h"

// The base of every worker thread. The owner starts and stops it, never from DllMain or a static destructor. A subclass
// calls Stop in its own destructor, because Run may still be using its members when ~NQThread is reached.
class NQThread : public IMainThreadMessageManagerCallback {
public:
    using ExitRoutine = void (*)();

    static constexpr int32_t kDefaultTimeout = -1;
    static constexpr bool kRestart = true;

    // What the three waits answer, besides WAIT_TIMEOUT and WAIT_FAILED.
    static constexpr DWORD kWaitStopRequested = WAIT_OBJECT_0;  // Also the answer while the thread does not run.
    static constexpr DWORD kWaitThreadEnded = WAIT_OBJECT_0 + 1;
    static constexpr DWORD kWaitExtraHandle = WAIT_OBJECT_0 + 2;

    NQThread() = default;
    NQThread(const NQThread&) = delete;
    NQThread& operator=(const NQThread&) = delete;
    virtual ~NQThread();

    // A thread that runs already is left alone, unless `restart` is set.
    virtual bool Start(int32_t priority = THREAD_PRIORITY_NORMAL, bool restart = false, bool noThread = false);
    // Asks the thread to end, waits until it has, and answers what Run did. A thread that outlasts the time-out has its
    // blocking I/O cancelled and is then killed.
    virtual bool Stop(int32_t timeoutMs = kDefaultTimeout);
    virtual bool SetStopFlag(bool stop);
    virtual bool CancelMainThreadMessages();
    virtual bool SetPriority(int32_t priority);

    virtual void WaitForExit();
    virtual DWORD WaitForStop(DWORD timeoutMs, HANDLE extra = nullptr);
    virtual DWORD WaitForStopOrHandle(DWORD timeoutMs, const HANDLE* extra = nullptr);
    // Dispatches the calling thread's messages meanwhile.
    virtual DWORD WaitForStopPumping(DWORD timeoutMs, const HANDLE* extra = nullptr);

    [[nodiscard]] virtual bool IsRunning() const { return m_running; }
    [[nodiscard]] virtual bool IsStopRequested() const { return m_stopRequested; }
    [[nodiscard]] virtual bool GetResult() const { return m_result; }
    [[nodiscard]] virtual int32_t GetStartCount() const { return m_startCount; }
    [[nodiscard]] int32_t GetPriority() const { return m_priority; }
    // These three hold from Start to Stop.
    [[nodiscard]] virtual HANDLE GetHandle() const { return m_thread.Get(); }
    [[nodiscard]] virtual DWORD GetThreadId() const { return m_threadId; }
    [[nodiscard]] virtual HANDLE GetStopEvent() const { return m_stopEvent.Get(); }

    // Negative, as it is at first, for no limit.
    virtual void SetStopTimeout(int32_t timeoutMs) { m_stopTimeoutMs = timeoutMs; }
    // Lets a COM call that the worker has marshalled to the stopping thread finish.
    virtual void SetPumpWhileStopping(bool pump) { m_pumpWhileStopping = pump; }
    virtual void SetPollInterval(int32_t intervalMs) { m_pollIntervalMs = intervalMs; }
    virtual void SetCancelMessagesOnStop(bool cancel) { m_cancelMessagesOnStop = cancel; }
    virtual void SetComInitialize(bool initialize) { m_initializeCom = initialize; }

    // Has OnMainThread called later on the user-interface thread; never blocks.
    bool PostToMainThread(int32_t id, intptr_t parameter = 0);
    bool OnMainThreadMessage(int32_t id, intptr_t parameter) override { return OnMainThread(id, parameter); }

protected:
    virtual bool Run();
    // Must test IsStopRequested before it touches what a stop tears down.
    virtual bool OnMainThread(int32_t /*id*/, intptr_t /*parameter*/) { return false; }
    // False cancels the start.
    virtual bool OnBeforeStart() { return true; }
    [[nodiscard]] virtual bool CanTerminate() const { return true; }
    virtual bool StartThread(int32_t priority, bool noThread);
    virtual void CloseThreadHandle(HANDLE thread) { ::CloseHandle(thread); }
    [[nodiscard]] virtual ExitRoutine GetExitRoutine() const;

private:
    static unsigned __stdcall ThreadProcedure(void* self);
    void RunBody();
    void WaitForEnd(int32_t timeoutMs);
    [[nodiscard]] bool CancelBlockingIo() const;

    UniqueHandle m_thread;  // The owner's alone, so that the worker's end closes nothing that a wait is using.
    DWORD m_threadId = 0;
    UniqueHandle m_stopEvent;
    std::atomic<bool> m_running = false;
    std::atomic<bool> m_stopRequested = false;
    std::atomic<bool> m_result = false;
    std::atomic<int32_t> m_startCount = 0;
    std::atomic<int32_t> m_priority = THREAD_PRIORITY_NORMAL;
    int32_t m_stopTimeoutMs = -1;
    int32_t m_pollIntervalMs = 20;
    bool m_pumpWhileStopping = false;
    bool m_cancelMessagesOnStop = true;
    bool m_initializeCom = false;
};
