#pragma once

#include <atomic>

#include "nq/ui_manager.h"

// There is one at a time, because a window procedure has no object to start from.
class MessagePump final : public INQMessagePump {
public:
    explicit MessagePump(INQWindowRegistry& registry);
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;
    ~MessagePump();

    bool PumpOne(MSG* dispatched) override;
    void DispatchOne(const MSG& message) override;
    // The player has no shortcuts of its own for such messages.
    bool PreFilter(const MSG&) override { return false; }
    WNDPROC GetHostWindowProc() override;
    void RestoreWindowProc(HWND window, WNDPROC previous) override;

    void ForgetQuit() { m_quittingThread = 0; }

private:
    [[nodiscard]] bool IsQuitting() const { return m_quittingThread == ::GetCurrentThreadId(); }
    [[nodiscard]] NQWnd* FindNearestWindow(HWND handle) const;
    [[nodiscard]] bool OfferToFilters(const MSG& message) const;

    INQWindowRegistry& m_registry;
    std::atomic<DWORD> m_quittingThread = 0;  // WM_QUIT comes once, but must end every loop that is nested.
};
