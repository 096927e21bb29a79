#include "runtime/thread/thread.h"

#include <process.h>

#include <cerrno>
#include <cmath>

#include "runtime/app/log.h"
#include "runtime/app/os_functions.h"
#include "runtime/thread/com.h"
#include "runtime/thread/event.h"

namespace {

constexpr wchar_t kStopCategory[] = L"NQThread::Stop";
constexpr DWORD kIdleSleepMs = 100;
constexpr DWORD kCancelGraceMs = 100;
constexpr int64_t kTrustHandleMs = 1000;  // How long a stop waits before it doubts the handle.
constexpr DWORD kKilledExitCode = 1;
constexpr DWORD kAllInput = 0x4FF;  // Input, posted and sent messages, timers, paints and raw input.

// A stop waits on the stop event and the thread, and on the caller's handle when there is one, in that order.
DWORD WaitHandleCount(HANDLE extra) {
    constexpr DWORD kOwnHandles = 2;
    return extra ? kOwnHandles + 1 : kOwnHandles;
}

}  // namespace

NQThread::~NQThread() {
    NQThread::Stop();
}

bool NQThread::Start(int32_t priority, bool restart, bool noThread) {
    m_priority = priority;
    if (IsRunning() && !restart)
        return true;

    Stop();
    SetStopFlag(false);
    if (!OnBeforeStart())
        return false;

    m_stopEvent = CreateManualResetEvent();
    if (!StartThread(priority, noThread))
        return false;
    ++m_startCount;
    return true;
}

bool NQThread::StartThread(int32_t priority, bool noThread) {
    unsigned id = 0;
    if (!noThread)
        m_thread.Reset(
            reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, ThreadProcedure, this, CREATE_SUSPENDED, &id)));
    if (!m_thread) {
        NQLog(L"NQThread::StartThread", L"Error starting thread, errno=%d", errno);
        return false;
    }

    m_threadId = id;
    m_running = true;
    if (priority != THREAD_PRIORITY_NORMAL)
        ::SetThreadPriority(m_thread.Get(), priority);
    ::ResumeThread(m_thread.Get());
    return true;
}

unsigned NQThread::ThreadProcedure(void* self) {
    auto* thread = static_cast<NQThread*>(self);
    const ExitRoutine exitThread = thread->GetExitRoutine();
    thread->RunBody();
    thread->m_running = false;
    exitThread();
    return 0;
}

void NQThread::RunBody() {
    const NQComInitScope com(m_initializeCom ? NQComInitScope::Mode::Com : NQComInitScope::Mode::None);
    try {
        m_result = Run();
    } catch (const std::exception& error) {
        NQLog(L"NQThread::Run", L"The thread failed: %s", error.what());
    }
}

NQThread::ExitRoutine NQThread::GetExitRoutine() const {
    return [] { ::_endthreadex(0); };
}

bool NQThread::Run() {
    while (!IsStopRequested())
        ::Sleep(kIdleSleepMs);
    return true;
}

bool NQThread::Stop(int32_t timeoutMs) {
    if (m_startCount < 1)
        return true;
    if (!m_stopRequested || !m_stopEvent)
        SetStopFlag(true);

    if (m_thread)
        WaitForEnd(timeoutMs == kDefaultTimeout ? m_stopTimeoutMs : timeoutMs);
    if (m_thread)
        CloseThreadHandle(m_thread.Release());
    m_running = false;
    m_threadId = 0;

    if (m_cancelMessagesOnStop)
        CancelMainThreadMessages();
    if (IMainThreadMessageManager* manager = GetMainThreadMessageManager())
        manager->Finished(this);
    m_stopEvent.Reset();
    return m_result.exchange(false);
}

// Waits on the handle and not for IsRunning: after that turns false the thread still runs code of this module.
void NQThread::WaitForEnd(int32_t timeoutMs) {
    const HANDLE thread = m_thread.Get();
    const int64_t startMs = GetMonotonicMilliseconds();
    bool mayCancel = true;
    while (!IsSignalled(thread)) {
        const int64_t elapsedMs = GetMonotonicMilliseconds() - startMs;
        if (timeoutMs >= 0 && elapsedMs > timeoutMs && m_running && CanTerminate()) {
            NQLog(kStopCategory, L"Hard killing thread (handle=%x), it exceeded timeout=%d MS", thread, timeoutMs);
            if (std::exchange(mayCancel, false) && CancelBlockingIo()) {
                ::WaitForSingleObject(thread, kCancelGraceMs);
                continue;
            }
            if (::TerminateThread(thread, kKilledExitCode))
                ::WaitForSingleObject(thread, INFINITE);
            return;
        }
        if (elapsedMs > kTrustHandleMs && ::GetThreadPriority(thread) == THREAD_PRIORITY_ERROR_RETURN) {
            NQLog(kStopCategory, L"GetThreadPriority returned error, errno=%d", ::GetLastError());
            std::ignore = m_thread.Release();
            return;
        }
        if (m_pumpWhileStopping)
            DrainOleMainThreadMessages();
        if (::WaitForSingleObject(thread, m_pollIntervalMs) == WAIT_FAILED)
            ::Sleep(m_pollIntervalMs);
    }
}

bool NQThread::CancelBlockingIo() const {
    const NQKernel32Functions kernel32;
    return kernel32.cancelSynchronousIo && kernel32.cancelSynchronousIo(m_thread.Get());
}

bool NQThread::SetStopFlag(bool stop) {
    m_stopRequested = stop;
    if (m_stopEvent)
        stop ? ::SetEvent(m_stopEvent.Get()) : ::ResetEvent(m_stopEvent.Get());
    return true;
}

bool NQThread::SetPriority(int32_t priority) {
    return IsRunning() && ::SetThreadPriority(m_thread.Get(), priority);
}

bool NQThread::PostToMainThread(int32_t id, intptr_t parameter) {
    IMainThreadMessageManager* manager = GetMainThreadMessageManager(NQCreate::IfMissing);
    return manager && manager->Post(this, id, parameter);
}

bool NQThread::CancelMainThreadMessages() {
    IMainThreadMessageManager* manager = GetMainThreadMessageManager();
    return manager && manager->DropPending(this);
}

void NQThread::WaitForExit() {
    if (IsRunning())
        ::WaitForSingleObject(m_thread.Get(), INFINITE);
}

DWORD NQThread::WaitForStop(DWORD timeoutMs, HANDLE extra) {
    if (!IsRunning())
        return kWaitStopRequested;
    const HANDLE handles[] = {m_stopEvent.Get(), m_thread.Get(), extra};
    return ::WaitForMultipleObjects(WaitHandleCount(extra), handles, FALSE, timeoutMs);
}

DWORD NQThread::WaitForStopOrHandle(DWORD timeoutMs, const HANDLE* extra) {
    return WaitForStop(timeoutMs, extra ? *extra : nullptr);
}

DWORD NQThread::WaitForStopPumping(DWORD timeoutMs, const HANDLE* extra) {
    if (!IsRunning())
        return kWaitStopRequested;

    const HANDLE extraHandle = extra ? *extra : nullptr;
    const DWORD count = WaitHandleCount(extraHandle);
    NQTimer timer;
    for (DWORD remainingMs = timeoutMs;;) {
        const HANDLE handles[] = {m_stopEvent.Get(), m_thread.Get(), extraHandle};
        const DWORD result = ::MsgWaitForMultipleObjects(count, handles, FALSE, remainingMs, kAllInput);
        if (result != WAIT_OBJECT_0 + count)
            return result;

        DispatchPendingMessages();
        if (!m_thread)  // A handler has stopped the thread.
            return kWaitStopRequested;
        if (timeoutMs == INFINITE)
            continue;
        const int64_t leftMs = timeoutMs - std::llround(timer.ElapsedMilliseconds());
        if (leftMs < 1)
            return WAIT_TIMEOUT;
        remainingMs = static_cast<DWORD>(leftMs);
    }
}
