#pragma once

#include <vector>

#include "nq/user_interface.h"
#include "tools/window_class.h"

class WaitWindow;

// The wait messages that are open. Each appears from its thread's message loop, so one that is closed in time, or
// whose thread dispatches nothing, is never seen.
class WaitMessages {
public:
    WaitMessages();
    ~WaitMessages();

    [[nodiscard]] INQWaitMessage* Open(const wchar_t* text, uint32_t delayMs, INQWaitMessageCallback* callback);
    // False when none can be cancelled.
    bool CancelAll();

private:
    friend WaitWindow;

    WindowClass<WaitWindow> m_class;
    std::vector<WaitWindow*> m_open;
};
