#include "ui/core/native/system_wnd.h"

#include "base/scope_guard.h"
#include "runtime/app/application.h"
#include "runtime/app/log.h"
#include "runtime/app/resources.h"
#include "runtime/app/tools.h"
#include "ui/core/display/transparency.h"
#include "ui/core/native/ui_globals.h"

namespace {

constexpr int32_t kIconSize = 32;

WNDPROC GetHostWindowProc() {
    INQMessagePump* pump = GetMessagePump();
    return pump ? pump->GetHostWindowProc() : nullptr;
}

// The system may have given the number of a destroyed handle to another window since.
void UnregisterHandle(HWND handle, const NQWnd* window) {
    INQWindowRegistry* registry = handle ? GetWindowRegistry() : nullptr;
    if (registry && registry->Lookup(handle) == window)
        registry->Unregister(handle);
}

}  // namespace

NQString NQRegisterWindowClass(const NQString& className, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    if (::GetClassInfoW(GetAppInstance(), className, &windowClass))
        return className;

    windowClass = {};  // Without CS_DBLCLKS: the toolkit counts clicks itself.
    windowClass.lpfnWndProc = procedure ? procedure : ::DefWindowProcW;
    windowClass.hInstance = GetAppInstance();
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    if (NQApp* app = GetCurrentApp(); ::RegisterClassW(&windowClass) && app)
        app->AddRegisteredWindowClass(className);
    return className;
}

NQSystemWnd::~NQSystemWnd() {
    UnregisterHandle(GetHwnd(), this);
}

bool NQSystemWnd::Create(uint32_t exStyle, const wchar_t* className, const wchar_t* windowName, uint32_t style,
                         const NQRect& rect, const NQWndPtr& parent, uint32_t controlId) {
    if (IsValid())
        return false;

    HWND handleParent = parent.GetHwnd();
    if (parent.IsValid()) {
        m_parent = parent;
        handleParent = NQWndPtr::GetHandleAncestor(parent).GetHwnd();
    }
    NQRegisterWindowClass(className, GetHostWindowProc());

    const NQWndDeleteProbe probe(this);
    NQUIGlobals& globals = NQUIGlobals::Get();
    globals.BeginWindowCreation(*this);
    const ScopeGuard endCreation([&globals] { globals.EndWindowCreation(); });
    const HWND handle =
        ::CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top, rect.Width(), rect.Height(),
                          handleParent, reinterpret_cast<HMENU>(uintptr_t{controlId}), GetAppInstance(), nullptr);
    if (probe.IsDeleted())
        return false;
    globals.AttachPendingWindow(handle);  // In case there was no hook.
    if (!handle) {
        AttachHwnd(nullptr);
        return false;
    }

    m_visible = style & WS_VISIBLE;
    if (exStyle & WS_EX_TRANSPARENT)
        CTransparentWindowHelper().MakeTransparent(this);
    return IsValid();
}

bool NQSystemWnd::CreateChild(const NQWndPtr& parent, const NQString& className) {
    return Create(WS_EX_NOACTIVATE | WS_EX_CONTROLPARENT, className, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, {},
                  parent);
}

bool NQSystemWnd::OnCreate(CREATESTRUCTW*) {
    const NQWndDeleteProbe probe(this);
    RunInitialize();
    if (probe.IsAlive() && WantsClipboardViewer())
        m_nextClipboardViewer = NQWndPtr(::SetClipboardViewer(GetHwnd()));
    return true;
}

void NQSystemWnd::OnDestroy() {
    if (m_nextClipboardViewer)
        ::ChangeClipboardChain(GetHwnd(), m_nextClipboardViewer->GetHwnd());

    const NQWndDeleteProbe probe(this);
    if (IsRunning() && !IsAttached())
        RunTerminate();
    DefaultUnlessDeleted(probe);
}

bool NQSystemWnd::Destroy() {
    const NQWndDeleteProbe probe(this);
    const HWND handle = IsValid() ? GetHwnd() : nullptr;
    if (IsRunning())
        RunTerminate();

    // The handle goes even when its object has gone already.
    if (INQWindowList* topLevelWindows = GetTopLevelWindows(); topLevelWindows && handle)
        topLevelWindows->Remove(handle);
    const bool destroyed = handle && ::IsWindow(handle) && ::DestroyWindow(handle);
    if (probe.IsDeleted())
        return destroyed;

    AttachHwnd(nullptr);
    if (destroyed)
        OnAfterDestroy();
    return destroyed;
}

void NQSystemWnd::AttachHwnd(HWND handle) {
    if (handle == GetHwnd())
        return;
    UnregisterHandle(GetHwnd(), this);
    NQMessageWnd::AttachHwnd(handle);
    if (!handle)
        m_previousProc = ::DefWindowProcW;
    else if (INQWindowRegistry* registry = GetWindowRegistry())
        registry->Register(handle, this);
}

bool NQSystemWnd::AttachForeign(HWND handle) {
    AttachHwnd(handle);
    if (!Subclass())
        return false;
    m_state = NQWndState::Attached;
    return true;
}

bool NQSystemWnd::Subclass() {
    const WNDPROC hostProc = GetHostWindowProc();
    if (!IsValid() || !hostProc)
        return false;
    if (IsToolkitWindow())
        return true;

    const auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(GetHwnd(), GWLP_WNDPROC));
    if (current != hostProc) {
        m_previousProc = current;
        ::SetWindowLongPtrW(GetHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostProc));
    }
    return true;
}

bool NQSystemWnd::Unsubclass() {
    INQMessagePump* pump = GetMessagePump();
    if (pump && m_previousProc != ::DefWindowProcW && IsToolkitWindow()) {
        pump->RestoreWindowProc(GetHwnd(), m_previousProc);
        return true;
    }
    m_previousProc = ::DefWindowProcW;
    return false;
}

bool NQSystemWnd::IsToolkitWindow() {
    return IsValid() && SendMessage(kMessageIdentify) == reinterpret_cast<LRESULT>(static_cast<NQWnd*>(this));
}

bool NQSystemWnd::RemoveQueuedMessages(UINT message, bool all) {
    const auto removeOne = [handle = GetHwnd(), message] {
        MSG removed;
        if (!handle || !::PeekMessageW(&removed, handle, message, message, PM_REMOVE))
            return false;
        if (removed.message == WM_QUIT)  // It passes every filter, and is the thread's.
            ::PostQuitMessage(static_cast<int>(removed.wParam));
        return removed.message != WM_QUIT;
    };
    if (!removeOne())
        return false;
    while (all && removeOne()) {
    }
    return true;
}

LRESULT NQSystemWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        const NQWndDeleteProbe probe(this);
        const Message outer = std::exchange(m_currentMessage, {message, wParam, lParam});
        const ScopeGuard restore([&] {
            if (!probe.IsDeleted())
                m_currentMessage = outer;
        });
        return WindowProc(message, wParam, lParam);
    } catch (const std::exception& failure) {
        NQLog(L"NQSystemWnd::HandleMessage", L"Message %h failed: %s", message, failure.what());
        return 0;
    }
}

LRESULT NQSystemWnd::Default() {
    const auto [message, wParam, lParam] = m_currentMessage;
    return ::CallWindowProcW(m_previousProc, GetHwnd(), message, wParam, lParam);
}

void NQSystemWnd::OnChangeCBChain(const NQWndPtr& removed, const NQWndPtr& next) {
    Default();
    if (removed == m_nextClipboardViewer) {
        m_nextClipboardViewer = next;
    } else if (m_nextClipboardViewer) {
        m_nextClipboardViewer->SendMessage(WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(removed.GetHwnd()),
                                           reinterpret_cast<LPARAM>(next.GetHwnd()));
    }
}

bool NQSystemWnd::SetApplicationIcon() {
    if (!IsValid() || !GetToolsValues())
        return false;

    if (!m_applicationIcon) {
        const NQString path = ResolveResourceFile(L"Application.ico", NQResourceKind::Art);
        m_applicationIcon.Reset(
            static_cast<HICON>(::LoadImageW(nullptr, path, IMAGE_ICON, kIconSize, kIconSize, LR_LOADFROMFILE)));
    }
    if (m_applicationIcon && m_applicationIcon.Get() != m_bigIcon) {
        m_bigIcon = m_applicationIcon.Get();
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon));
    }
    SendMessage(WM_SETICON, ICON_SMALL, 0);  // The system derives it from the big one.
    return true;
}
