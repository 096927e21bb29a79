#include "ui/controls/popup/popup_wnd.h"

#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "ui/core/native/window_utilities.h"

namespace {

NQWndPtr ClimbOutOfChildren(NQWndPtr window) {
    while (window && (window->GetStyle() & WS_CHILD))
        window = window->GetParent();
    return window;
}

NQWndPtr FindLikelyOwner() {
    if (const NQWndPtr focus = NQWndPtr::GetFocusWindow(); focus.IsValid()) {
        if (NQWndPtr topLevel = ClimbOutOfChildren(focus))
            return topLevel;
    }

    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (::GetGUIThreadInfo(::GetCurrentThreadId(), &thread)) {
        if (NQWndPtr active(thread.hwndActive); active && active->IsCurrentThread())
            return active;
    }
    return NQWndPtr(NQFindProcessTopWindow(kTopOfThisProcess | kTopVisible | kTopOfThisThread));
}

// Whether the foreground window is one that `owner` owns, directly or through others: its menu, or a dialog from it.
bool OwnsForegroundWindow(HWND owner) {
    const HWND foreground = ::GetForegroundWindow();
    for (HWND window = foreground ? ::GetWindow(foreground, GW_OWNER) : nullptr; window;
         window = ::GetWindow(window, GW_OWNER)) {
        if (window == owner)
            return true;
    }
    return false;
}

// Null leaves the choice to the system.
const wchar_t* GetSizingCursor(NQSizingMode mode, int32_t hitTest) {
    if (mode != NQSizingMode::WidthOnly && mode != NQSizingMode::HeightOnly)
        return nullptr;
    const bool widthOnly = mode == NQSizingMode::WidthOnly;
    switch (hitTest) {
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        return widthOnly ? IDC_SIZEWE : IDC_SIZENS;
    case HTTOP:
    case HTBOTTOM:
        return widthOnly ? IDC_ARROW : nullptr;
    case HTLEFT:
    case HTRIGHT:
        return widthOnly ? nullptr : IDC_ARROW;
    default:
        return nullptr;
    }
}

}  // namespace

// A popup is still open here when the thread's quitting cut its modal loop short.
NQPopupWnd::~NQPopupWnd() {
    if (m_ownerDisabled)
        ReleaseOwner();
    Destroy();
}

NQWndPtr NQPopupWnd::ResolveOwner(const NQWndPtr& requested) {
    const NQWndPtr candidate = requested ? requested : FindLikelyOwner();
    const NQWndPtr owner = candidate && candidate->IsCurrentThread() ? ClimbOutOfChildren(candidate) : NQWndPtr();
    if (!owner)
        return NQWndPtr(::GetDesktopWindow());
    const NQWndPtr popup = owner->GetLastActivePopup();
    return popup && !popup->IsKindOf(kMenuWndKind) ? popup : owner;
}

uint32_t NQPopupWnd::GetCreationStyle(NQPopupKind kind) const {
    uint32_t style = WS_CLIPCHILDREN | WS_CAPTION | (HasSystemMenu() ? WS_SYSMENU : 0);
    if (GetSizingMode() == NQSizingMode::Fixed)
        style |= HasThinBorder() ? WS_BORDER : WS_DLGFRAME;
    else
        style |= WS_THICKFRAME | WS_MAXIMIZEBOX;

    if (kind == NQPopupKind::Owned)
        return style | WS_POPUP;
    return IsToolWindow() ? style : style | WS_MINIMIZEBOX;
}

bool NQPopupWnd::Create(const NQWndPtr& owner, const NQSize& size, NQPopupKind kind, NQWhen place) {
    m_creating = true;
    m_focusToRestore = NQWndPtr::GetFocusWindow();

    const bool standalone = kind == NQPopupKind::Standalone;
    const uint32_t exStyle = standalone && IsToolWindow() ? WS_EX_TOOLWINDOW : GetPopupExStyle();
    const bool created = NQControlsWnd::Create(exStyle, kPopupWindowClass, GetTitle(), GetCreationStyle(kind),
                                               NQRect::OfSize(size), standalone ? NQWndPtr() : ResolveOwner(owner));
    if (place == NQWhen::Now)
        Place(size);
    m_creating = false;

    INQWindowList* openWindows = GetTopLevelWindows();
    if (created && openWindows && !(GetPopupExStyle() & WS_EX_NOACTIVATE))
        openWindows->Add(GetHwnd());
    return created;
}

void NQPopupWnd::OnInitialize() {
    NQControlsWnd::OnInitialize();
    SetApplicationIcon();
    SetFont(GetDefaultFont());

    if (IsChildWindow() || GetSizingMode() == NQSizingMode::Borderless)
        ModifyStyle(WS_BORDER | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    else if (GetSizingMode() == NQSizingMode::Fixed)
        ModifyStyle(WS_THICKFRAME, WS_BORDER, SWP_FRAMECHANGED);
    SetIdealSize(ContentToWindowSize({}, kContentAddGaps));
}

int32_t NQPopupWnd::ShowModal(const NQWndPtr& owner, const NQSize& size) {
    if (!IsValid())
        Create(owner, size);
    return DoModal();
}

int32_t NQPopupWnd::DoModal() {
    if (!IsValid())
        return kNoResult;

    const bool wasInModalLoop = std::exchange(m_inModalLoop, true);
    m_result = kNoResult;
    // An owner that is disabled already is someone else's to enable, or an outer loop's of this popup.
    if (const NQWndPtr owner = GetParent(); owner && owner.GetHwnd() != ::GetDesktopWindow() && owner->IsEnabled()) {
        m_ownerDisabled = true;
        owner->Enable(false);
    }
    BringToForeground();
    RunModalLoop();
    m_inModalLoop = wasInModalLoop;
    return m_result;
}

void NQPopupWnd::RunModalLoop() {
    INQMessagePump* pump = GetMessagePump();
    for (MSG message; pump && IsValid() && pump->PumpOne(&message);) {
    }
    DispatchPendingMessages();
}

void NQPopupWnd::ReleaseOwner() {
    if (const NQWndPtr owner = std::exchange(m_ownerDisabled, false) ? GetParent() : NQWndPtr())
        owner->Enable(true);
    if (const NQWndPtr focus = std::move(m_focusToRestore))
        focus->SetFocus();
}

// The owner comes first: were it still disabled when the window goes, the system would activate another program.
void NQPopupWnd::End(int32_t result) {
    m_result = result;
    const NQWndDeleteProbe probe(this);
    ReleaseOwner();
    if (probe.IsDeleted())
        return;
    SavePlacement();
    Destroy();
}

void NQPopupWnd::OnClose() {
    End(m_inModalLoop ? kNoResult : m_result);
}

bool NQPopupWnd::TakesDialogKey(uint32_t key, HWND target) {
    if (const NQWndPtr focus = NQWndPtr::GetFocusWindow(); !IsEnabled() || (focus.IsValid() && focus->WantsKey(key)))
        return false;
    if (key == VK_RETURN && (::SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS))
        return false;
    return !NQIsMenuOpen();
}

bool NQPopupWnd::FilterQueuedMessage(const MSG& message) {
    const auto key = static_cast<uint32_t>(message.wParam);
    const bool isDialogKey = message.message == WM_KEYDOWN && message.hwnd && (key == VK_RETURN || key == VK_ESCAPE);
    if (!isDialogKey || !HandlesDialogKeys() || !TakesDialogKey(key, message.hwnd))
        return false;

    if (key == VK_RETURN)
        OnOK();
    else
        OnCancel();
    return true;
}

LRESULT NQPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kMessageEnd)
        return NQControlsWnd::WindowProc(message, wParam, lParam);
    End(static_cast<int32_t>(wParam));
    return TRUE;
}

void NQPopupWnd::OnTimer(uint32_t id) {
    switch (id) {
    case kTimerForeground:
        // On a busy thread the moment can come late, when the user has already opened a menu or a dialog from here:
        // that keeps the foreground, or it would stay open without the keyboard.
        KillTimer(id);
        if (!OwnsForegroundWindow(GetHwnd()))
            BringToForeground();
        break;
    case kTimerMaximize:
        KillTimer(id);
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
        break;
    default:
        NQControlsWnd::OnTimer(id);
    }
}

bool NQPopupWnd::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    DrawBackground(buffer, area);
    DrawControls(buffer, area, cursor);
    return true;
}

bool NQPopupWnd::SetWindowPos(HWND insertAfter, const NQRect& rect, uint32_t flags) {
    const NQWndDeleteProbe probe(this);
    const bool wasPositioning = std::exchange(m_positioning, true);
    const bool moved = NQControlsWnd::SetWindowPos(insertAfter, rect, flags);
    if (!probe.IsDeleted())
        m_positioning = wasPositioning;
    return moved;
}

void NQPopupWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!m_positioning && !m_creating) {
        const NQSize size = GetWindowRect().Size();
        if (GetSizingMode() == NQSizingMode::WidthOnly)
            info->ptMinTrackSize.y = info->ptMaxTrackSize.y = size.cy;
        else if (GetSizingMode() == NQSizingMode::HeightOnly)
            info->ptMinTrackSize.x = info->ptMaxTrackSize.x = size.cx;
    }
    NQControlsWnd::OnGetMinMaxInfo(info);
}

bool NQPopupWnd::OnSetCursor(const NQWndPtr& window, int32_t hitTest, int32_t mouseMessage) {
    if (const wchar_t* cursor = GetSizingCursor(GetSizingMode(), hitTest)) {
        ::SetCursor(::LoadCursorW(nullptr, cursor));
        return true;
    }
    return NQControlsWnd::OnSetCursor(window, hitTest, mouseMessage);
}
