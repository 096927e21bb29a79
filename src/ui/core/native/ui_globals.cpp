#include "ui/core/native/ui_globals.h"

#include "ui/core/native/system_wnd.h"

namespace {

// Made before, and so destroyed after, every static object of ordinary priority.
[[gnu::init_priority(1000)]] NQUIGlobals g_globals;

}  // namespace

NQUIGlobals& NQUIGlobals::Get() {
    return g_globals;
}

void NQUIGlobals::BeginWindowCreation(NQSystemWnd& window) {
    m_creationLock.Enter();
    m_pendingWindow = &window;
    m_creationHook.Reset(::SetWindowsHookExW(WH_CBT, CreateHookProc, nullptr, ::GetCurrentThreadId()));
}

void NQUIGlobals::AttachPendingWindow(HWND handle) {
    if (NQSystemWnd* window = std::exchange(m_pendingWindow, nullptr)) {
        window->AttachHwnd(handle);
        window->Subclass();
    }
}

void NQUIGlobals::EndWindowCreation() {
    m_pendingWindow = nullptr;
    RemoveCreateHook();
    m_creationLock.Leave();
}

LRESULT CALLBACK NQUIGlobals::CreateHookProc(int code, WPARAM wParam, LPARAM lParam) noexcept {
    NQUIGlobals& globals = Get();
    if (code != HCBT_CREATEWND || !globals.m_pendingWindow)
        return ::CallNextHookEx(globals.m_creationHook.Get(), code, wParam, lParam);

    try {
        globals.AttachPendingWindow(reinterpret_cast<HWND>(wParam));
    } catch (const std::exception&) {
        return TRUE;  // Refuses the creation.
    }
    const LRESULT result = ::CallNextHookEx(globals.m_creationHook.Get(), code, wParam, lParam);
    globals.RemoveCreateHook();
    return result;
}
