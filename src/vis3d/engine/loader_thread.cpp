/*
 * Caps the loaders at work and runs each one's Load on its own thread. A place taken in TryEnter
 * is given back once, by Run or by a failed start.
 */
#include "vis3d/engine/loader_thread.h"

#include "base/scope_guard.h"

bool CDXLoaderCounters::TryEnter() {
    // Counting first keeps two threads from both taking the last place.
    if (++m_starting > kMaxStarts) {
        --m_starting;
        return false;
    }
    ++m_running;
    return true;
}

void CDXLoaderCounters::Leave() {
    --m_starting;
    --m_running;
}

void CDXLoaderCounters::WaitUntilIdle() const {
    constexpr DWORD kPollMs = 5;
    while (!IsIdle())
        ::Sleep(kPollMs);
}

void CDXLoaderThread::StartCounted(CDXLoaderCounters& counters) {
    if (!counters.TryEnter())
        return;
    // Set before the start, because Run reads it on the new thread.
    m_counters = &counters;
    if (!Start(THREAD_PRIORITY_BELOW_NORMAL))
        counters.Leave();
}

bool CDXLoaderThread::IsFinished() const {
    // A loader refused by the limit has not started, so it counts as unfinished and can be tried
    // again.
    return GetStartCount() > 0 ? !IsRunning() : IsStopRequested();
}

bool CDXLoaderThread::Run() {
    ScopeGuard leave([this] { m_counters->Leave(); });
    return Load();
}
