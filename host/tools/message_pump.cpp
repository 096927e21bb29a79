/*
 * Runs the message loop of the host and supplies the window procedure that leads from a handle to
 * its NQWnd. PumpOne fetches a message and DispatchOne offers it to the filters before the usual
 * translation and dispatch. Once WM_QUIT has been dispatched, PumpOne returns false on that thread
 * until ForgetQuit is called.
 */
#include "tools/message_pump.h"

#include "ui/core/window/wnd_ptr.h"

namespace {

std::atomic<INQWindowRegistry*> g_registry;

LRESULT CALLBACK HostWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // Windows can outlive the pump; their messages then get the default handling.
    INQWindowRegistry* registry = g_registry;
    NQWnd* window = registry ? registry->Lookup(handle) : nullptr;
    return window ? window->HandleMessage(message, wParam, lParam) : ::DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

MessagePump::MessagePump(INQWindowRegistry& registry) : m_registry(registry) {
    g_registry = &registry;
}

MessagePump::~MessagePump() {
    g_registry = nullptr;
}

bool MessagePump::PumpOne(MSG* dispatched) {
    MSG message{};
    // When the thread is already quitting, GetMessageW is skipped and this prepared WM_QUIT is
    // what an outer loop gets to see.
    message.message = WM_QUIT;
    // Only -1 is an error. A result of 0 means WM_QUIT, which DispatchOne has to see.
    if (!IsQuitting() && ::GetMessageW(&message, nullptr, 0, 0) < 0)
        return false;
    if (dispatched)
        *dispatched = message;
    DispatchOne(message);
    return !IsQuitting();
}

void MessagePump::DispatchOne(const MSG& message) {
    if (message.message == WM_QUIT) {
        m_quittingThread = ::GetCurrentThreadId();
    } else if (!OfferToFilters(message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

WNDPROC MessagePump::GetHostWindowProc() {
    return &HostWindowProc;
}

// Whoever has subclassed the window since keeps its place.
void MessagePump::RestoreWindowProc(HWND window, WNDPROC previous) {
    if (::GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&HostWindowProc))
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

NQWnd* MessagePump::FindNearestWindow(HWND handle) const {
    for (; handle; handle = ::GetParent(handle)) {
        if (NQWnd* window = m_registry.Lookup(handle))
            return window;
        // For a popup GetParent returns the owner, so the search stops at the first window that is
        // not a child.
        if (!(::GetWindowLongPtrW(handle, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

bool MessagePump::OfferToFilters(const MSG& message) const {
    // Goes from the innermost window outwards up to and including the top-level one. The first
    // filter that returns true swallows the message.
    for (NQWndPtr window = FindNearestWindow(message.hwnd); window.IsValid(); window = window->GetParent()) {
        if (window->FilterQueuedMessage(message))
            return true;
        if (!window.IsValid() || window->IsTopLevel())  // A filter may delete its window.
            break;
    }
    return false;
}
