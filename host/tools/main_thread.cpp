/*
 * Queues calls from any thread and runs them, one for each wake message, on the thread that owns
 * the hidden window. Post queues a call, and OnMessage takes the oldest one and runs it after the
 * lock is released, so a callback may post or drop calls itself. m_lock guards both the queue and
 * m_wakePosted.
 */
#include "tools/main_thread.h"

namespace {

constexpr UINT kWakeMessage = WM_USER;

}  // namespace

bool MainThreadManager::Post(IMainThreadMessageManagerCallback* callback, int32_t id, intptr_t parameter) {
    NQCriticalSectionLock lock(m_lock);
    // Waking comes first, so a call that is refused is never left in the queue. The lock keeps
    // TakeNext out until the call has been added.
    if (!callback || !Wake())
        return false;
    m_calls.push_back({callback, id, parameter});
    return true;
}

bool MainThreadManager::DropPending(IMainThreadMessageManagerCallback* callback) {
    NQCriticalSectionLock lock(m_lock);
    std::erase_if(m_calls, [&](const Call& call) { return call.callback == callback; });
    return true;
}

LRESULT MainThreadManager::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kWakeMessage)
        return ::DefWindowProcW(window, message, wParam, lParam);
    if (const std::optional<Call> call = TakeNext())
        call->callback->OnMainThreadMessage(call->id, call->parameter);
    return 0;
}

// Asks for the next turn before the call runs, since the call may open a message loop of its own.
std::optional<MainThreadManager::Call> MainThreadManager::TakeNext() {
    NQCriticalSectionLock lock(m_lock);
    // The message being handled is used up, so Wake must be free to post another. The queue can be
    // empty here, because DropPending removes calls but not the message.
    m_wakePosted = false;
    if (m_calls.empty())
        return std::nullopt;
    const Call call = m_calls.front();
    m_calls.pop_front();
    if (!m_calls.empty())
        Wake();
    return call;
}

bool MainThreadManager::Wake() {
    if (!m_wakePosted && m_window)
        m_wakePosted = ::PostMessageW(m_window.Get(), kWakeMessage, 0, 0);
    return m_wakePosted;
}
