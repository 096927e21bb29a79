#include "ui/core/native/basic_wnd.h"

#include "runtime/app/images.h"
#include "ui/core/display/units.h"
#include "ui/core/host/control_wnd.h"
#include "ui/core/native/window_utilities.h"

namespace {

// The system lets only the foreground thread hand the foreground on, so borrow that thread's input for the call.
void SeizeForeground(HWND window) {
    const HWND foreground = ::GetForegroundWindow();
    const DWORD foregroundThread = foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : 0;
    if (foreground)
        ::AttachThreadInput(::GetCurrentThreadId(), foregroundThread, TRUE);
    ::SetForegroundWindow(window);
    if (foreground)
        ::AttachThreadInput(::GetCurrentThreadId(), foregroundThread, FALSE);

    const bool wasTopmost = ::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST;
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    ::SetForegroundWindow(window);
    if (!wasTopmost)
        ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    ::LockSetForegroundWindow(LSFW_LOCK);
}

}  // namespace

NQBasicWnd::NQBasicWnd(HWND wrapped) : m_handle(wrapped) {
    ReadStyle();
    m_state = NQWndState::Wrapper;
}

void NQBasicWnd::AttachHwnd(HWND handle) {
    m_handle = handle;
    CacheStyle(0);
    ReadStyle();
}

void NQBasicWnd::ReadStyle() {
    if (NQBasicWnd::IsValid())
        CacheStyle(NQBasicWnd::GetStyle());
}

void NQBasicWnd::CacheStyle(uint32_t style) {
    m_visible = style & WS_VISIBLE;
    m_child = style & WS_CHILD;
}

bool NQBasicWnd::IsValid() const {
    const HWND handle = GetHwnd();
    return handle && ::IsWindow(handle);
}

uint32_t NQBasicWnd::GetThreadId() const {
    return ::GetWindowThreadProcessId(GetHwnd(), nullptr);
}

uint32_t NQBasicWnd::GetProcessId() const {
    DWORD process = 0;
    ::GetWindowThreadProcessId(GetHwnd(), &process);
    return process;
}

bool NQBasicWnd::Close() {
    if (!IsValid())
        return false;
    PostMessage(WM_CLOSE);
    return true;
}

bool NQBasicWnd::Destroy() {
    return !GetHwnd() || ::DestroyWindow(GetHwnd());
}

NQString NQBasicWnd::GetWindowClassName() const {
    return NQGetWindowClassName(GetHwnd());
}

NQString NQBasicWnd::GetText() const {
    return NQGetWindowText(GetHwnd());
}

bool NQBasicWnd::IsEnabled(NQScope scope) const {
    return ::IsWindowEnabled(GetHwnd()) &&
           (scope == NQScope::Self || AllAncestors([](NQWnd& ancestor) { return ancestor.IsEnabled(); }));
}

bool NQBasicWnd::IsInsideHiddenControl() const {
    for (NQWndPtr ancestor = GetParent(); ancestor && ancestor->IsKindOf(NQControlWnd::kClassName);
         ancestor = ancestor->GetParent()) {
        if (!ancestor->IsVisible())
            return true;
    }
    return false;
}

bool NQBasicWnd::Show(int32_t showCommand) {
    const bool visible = showCommand != SW_HIDE && !IsInsideHiddenControl();
    m_visible = visible;

    const NQWndDeleteProbe probe(this);
    const bool wasVisible = ::ShowWindow(GetHwnd(), visible ? showCommand : SW_HIDE);
    if (visible && !probe.IsDeleted() && !std::exchange(m_firstShown, true))
        OnFirstShow();
    return wasVisible;
}

bool NQBasicWnd::IsShownAndEnabled() const {
    return IsValid() && IsEnabled() && IsVisible() && (GetStyle() & WS_TABSTOP) && !GetWindowRect().IsEmpty();
}

bool NQBasicWnd::WantsKey(uint32_t virtualKey) {
    const LRESULT code = SendMessage(WM_GETDLGCODE);
    if (virtualKey == VK_TAB)
        return code & DLGC_WANTTAB;
    return virtualKey >= VK_LEFT && virtualKey <= VK_DOWN && (code & DLGC_WANTARROWS);
}

bool NQBasicWnd::ModifyStyle(uint32_t remove, uint32_t add, uint32_t swpFlags) {
    return ModifyStyleWord(GWL_STYLE, remove, add, swpFlags);
}

bool NQBasicWnd::ModifyStyleEx(uint32_t remove, uint32_t add, uint32_t swpFlags) {
    return ModifyStyleWord(GWL_EXSTYLE, remove, add, swpFlags);
}

bool NQBasicWnd::ModifyStyleWord(int32_t index, uint32_t remove, uint32_t add, uint32_t swpFlags) {
    const HWND handle = GetHwnd();
    const uint32_t old = ::GetWindowLongW(handle, index);
    const uint32_t style = (old & ~remove) | add;
    if (style == old)
        return false;

    if (index == GWL_STYLE)
        CacheStyle(style);
    ::SetWindowLongW(handle, index, static_cast<LONG>(style));
    if (swpFlags)
        ::SetWindowPos(handle, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

LRESULT NQBasicWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(GetHwnd(), message, wParam, lParam);
}

// To the system a null handle means the thread itself, here and for the timers.
bool NQBasicWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND handle = GetHwnd();
    return handle && ::PostMessageW(handle, message, wParam, lParam);
}

bool NQBasicWnd::SetTimer(uint32_t id, uint32_t milliseconds) {
    return GetHwnd() && ::SetTimer(GetHwnd(), id, milliseconds, nullptr);
}

bool NQBasicWnd::KillTimer(uint32_t id) {
    return GetHwnd() && ::KillTimer(GetHwnd(), id);
}

LRESULT NQBasicWnd::HandleDirectMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (FilterMessage(message, wParam, lParam, result))
        return result;
    return message == kMessageFramework ? OnFrameworkMessage(wParam, lParam) : 0;
}

void NQBasicWnd::Redraw(NQWhen when, const NQRect* area, NQChildren children) {
    const HWND handle = GetHwnd();  // Read once: invalidating a null handle hits every window on the screen.
    if (!handle || !::IsWindow(handle))
        return;

    const UINT flags = RDW_INVALIDATE | RDW_ERASE | (when == NQWhen::Now ? RDW_UPDATENOW : 0);
    if (children == NQChildren::With) {
        ::RedrawWindow(handle, nullptr, nullptr, flags | RDW_ALLCHILDREN);
        return;
    }

    const NQRect client = GetClientRect();
    const RECT dirty = NQUnitsToPixels(!area || area->IsEmpty() || area->Contains(client) ? client : *area);
    if (when == NQWhen::Now)
        ::RedrawWindow(handle, &dirty, nullptr, flags);
    else
        ::InvalidateRect(handle, &dirty, TRUE);
}

NQWndPtr NQBasicWnd::GetParent() const {
    if (!m_parent)
        m_parent = NQWndPtr(::GetParent(GetHwnd()));
    return m_parent;
}

void NQBasicWnd::SetParent(const NQWndPtr& parent) {
    // A copy, since the caller's pointer may be m_parent itself, which is cleared below.
    const NQWndPtr wanted = parent;  // NOLINT(performance-unnecessary-copy-initialization)
    if (wanted == GetParent()) {
        m_parent.Clear();  // Ask the handle, which may have been left behind under another window.
        if (wanted == GetParent())
            return;
    }

    const NQWndPtr handleParent = NQWndPtr::GetHandleAncestor(wanted);
    NQCallbackWnd::SetParent(wanted);
    m_child = static_cast<bool>(handleParent);
    ::SetParent(GetHwnd(), handleParent.GetHwnd());
}

bool NQBasicWnd::ContainsWindow(const NQWndPtr& window) const {
    return window.IsValid() ? NQWndPtr::IsInside(window, Self()) : NQCallbackWnd::ContainsWindow(window);
}

void NQBasicWnd::BringToForeground(bool force) {
    if (!IsVisible())
        return;

    const NQWndDeleteProbe probe(this);
    ::LockSetForegroundWindow(LSFW_UNLOCK);
    if (force)
        SeizeForeground(GetHwnd());
    else if (const NQWndPtr topLevel = GetTopLevelWindow(); topLevel.IsValid())
        ::SetForegroundWindow(topLevel->GetHwnd());

    if (probe.IsAlive() && !HasFocus(NQFocusScope::SelfOrInside))
        SetFocus();
}

NQFontHandle NQBasicWnd::GetFont() {
    INQPaintingServices* services = GetImageServices();
    if (!services)
        return {};
    return {services->WrapFont(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))), NQOwnership::Owned};
}

void NQBasicWnd::SetFont(INQFont* font, bool redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetHandle() : nullptr), redraw);
}
