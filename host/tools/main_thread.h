#pragma once

#include <deque>
#include <optional>

#include "core/object/critical_section.h"
#include "nq/tools.h"
#include "tools/window_class.h"

// Delivers posted calls, in order, on the thread that made it. A hidden window wakes that thread, so any message loop
// serves.
class MainThreadManager final : public IMainThreadMessageManager {
public:
    bool Post(IMainThreadMessageManagerCallback* callback, int32_t id, intptr_t parameter) override;
    bool DropPending(IMainThreadMessageManagerCallback* callback) override;
    void Finished(IMainThreadMessageManagerCallback* callback) override { DropPending(callback); }

    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Call {
        IMainThreadMessageManagerCallback* callback;
        int32_t id;
        intptr_t parameter;
    };

    [[nodiscard]] std::optional<Call> TakeNext();
    bool Wake();

    NQCriticalSection m_lock;
    std::deque<Call> m_calls;
    bool m_wakePosted = false;  // One message serves all calls, so a busy worker cannot fill the thread's queue.

    WindowClass<MainThreadManager> m_class{L"Talvex Main Thread Class"};
    UniqueWindow m_window = m_class.Create(*this, HWND_MESSAGE);
};
