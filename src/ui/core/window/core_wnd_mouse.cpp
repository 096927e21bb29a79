#include <algorithm>
#include <cmath>

#include "runtime/app/tools.h"
#include "ui/core/native/ui_globals.h"
#include "ui/core/native/window_utilities.h"
#include "ui/core/window/core_wnd.h"

namespace {

constexpr uint32_t kLeavePollMs = 50;
constexpr uint32_t kHoverDelayMs = 200;
constexpr uint32_t kAtOnceMs = 1;
constexpr uint32_t kHoverCheckMs = 100;
constexpr double kMenuGraceMs = 750;  // Time to cross from a hovered item to the menu that it opened.

constexpr int32_t kDoubleClickDistance = 8;
constexpr UINT kShortestDoubleClickMs = 50;
constexpr UINT kLongestDoubleClickMs = 5000;

bool IsOverMenu(const NQPoint& screen) {
    const NQWndPtr under = NQWndPtr::FromPoint(screen);
    return under && under->IsKindOfInChain(kMenuWndKind, NQScope::WithAncestors);
}

// The application has first say on a double click, as it would have on the system's own message.
bool ApplicationTakesDoubleClick(HWND window, const NQPoint& point) {
    MSG message{};
    message.hwnd = window;
    message.message = WM_LBUTTONDBLCLK;
    message.lParam = MAKELPARAM(point.x, point.y);
    INQMessagePump* pump = GetMessagePump();
    return pump && pump->PreFilter(message);
}

}  // namespace

void NQCoreWnd::OnTimer(uint32_t id) {
    switch (id) {
    case kTimerMouseLeave:
        PollMouseLeave();
        break;
    case kTimerHoverDelay:
        BeginHover();
        break;
    case kTimerHoverCheck:
        UpdateHover(false);
        break;
    case kTimerUpdate:
        UpdateWindow();
        break;
    default:
        Default();
    }
}

void NQCoreWnd::OnMouseMove(const NQPoint& point) {
    if (point != m_lastMousePoint) {
        const NQWndDeleteProbe probe(this);
        TrackMouseMove(point);
        if (!probe.IsAlive())
            return;
        m_lastMousePoint = point;
    }
    Default();
}

void NQCoreWnd::TrackMouseMove(const NQPoint& point) {
    if (!m_mouseInside) {
        m_mouseInside = true;
        const NQWndDeleteProbe probe(this);
        OnMouseEnter(point);
        if (probe.IsDeleted())
            return;
        SetTimer(kTimerMouseLeave, kLeavePollMs);
    }

    const HoverItem item = GetHoverItem(point);
    if (!item || ClientToScreen(point) == NQUIGlobals::Get().lastHoverPosition)
        return;
    if (m_hoveredItem && !UpdateHover(false))
        return;
    if (item != m_hoveredItem)
        ArmHover(item, m_hoveredItem ? kAtOnceMs : kHoverDelayMs);
}

void NQCoreWnd::PollMouseLeave() {
    if (!HasCapture() && !GetWindowRect().Contains(NQGetCursorPosInWindow()))
        OnMouseLeftWindow();
}

void NQCoreWnd::OnMouseLeftWindow() {
    m_mouseInside = false;
    m_lastMousePoint = kNoMousePoint;
    const NQWndDeleteProbe probe(this);
    OnMouseLeave();
    if (probe.IsAlive())
        KillTimer(kTimerMouseLeave);
}

void NQCoreWnd::ArmHover(HoverItem item, uint32_t delayMs) {
    m_pendingItem = item;
    SetTimer(kTimerHoverDelay, delayMs);
}

void NQCoreWnd::EndHover() {
    KillTimer(kTimerHoverCheck);
    KillTimer(kTimerHoverDelay);
}

void NQCoreWnd::BeginHover() {
    KillTimer(kTimerHoverDelay);
    if (m_hoveredItem) {
        // The last OnHover is still in its menu's loop: close that menu, and come back when it has returned.
        if (UpdateHover(true))
            SetTimer(kTimerHoverDelay, kAtOnceMs);
        return;
    }

    const NQPoint screen = NQGetCursorPosInWindow();
    if (!m_pendingItem || m_pendingItem != GetHoverItem(ScreenToClient(screen)) || !NQWndPtr::IsMouseOver(this, screen))
        return;

    m_hoveredItem = m_pendingItem;
    m_hoverTimer.Start();
    SetTimer(kTimerHoverCheck, kHoverCheckMs);

    const NQWndDeleteProbe probe(this);
    OnHover(m_hoveredItem);
    NQUIGlobals::Get().lastHoverPosition = NQGetCursorPosInWindow();
    if (probe.IsAlive()) {
        m_hoveredItem = 0;
        KillTimer(kTimerHoverCheck);
    }
}

bool NQCoreWnd::HasLeftHoveredItem() {
    const NQPoint screen = NQGetCursorPosInWindow();
    return GetHoverItem(ScreenToClient(screen)) != m_hoveredItem && !IsOverMenu(screen) && !NQIsKeyDown(VK_LBUTTON);
}

bool NQCoreWnd::UpdateHover(bool force) {
    if (!force && !m_hoveredItem)
        return true;
    if (!NQIsMenuOpen()) {
        EndHover();
        return true;
    }
    if (!force) {
        if (!HasLeftHoveredItem())
            m_hoverTimer.Start();
        if (m_hoverTimer.ElapsedMilliseconds() <= kMenuGraceMs)
            return true;
    }

    const NQWndDeleteProbe probe(this);
    SetFocus();  // A menu closes when it loses the focus.
    if (!probe.IsAlive())
        return false;
    EndHover();
    return true;
}

void NQCoreWnd::OnLButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    Default();
    if (probe.IsDeleted())
        return;

    if (const HoverItem item = GetHoverItem(point); item && !m_hoveredItem) {
        ArmHover(item, kAtOnceMs);
    } else {
        if (!UpdateHover(false))
            return;
        NQUIGlobals::Get().lastHoverPosition = NQGetCursorPosInWindow();
    }
    CountPress(point, NQMouseButton::Left);
}

void NQCoreWnd::OnMButtonDown(const NQPoint& point) {
    PassOnPress(point, NQMouseButton::Middle);
}

void NQCoreWnd::OnRButtonDown(const NQPoint& point) {
    PassOnPress(point, NQMouseButton::Right);
}

void NQCoreWnd::OnLButtonUp(const NQPoint& point) {
    PassOnRelease(point, NQMouseButton::Left);
}

void NQCoreWnd::OnMButtonUp(const NQPoint& point) {
    PassOnRelease(point, NQMouseButton::Middle);
}

void NQCoreWnd::OnRButtonUp(const NQPoint& point) {
    PassOnRelease(point, NQMouseButton::Right);
}

void NQCoreWnd::PassOnPress(const NQPoint& point, NQMouseButton button) {
    const NQWndDeleteProbe probe(this);
    Default();
    if (!probe.IsDeleted())
        CountPress(point, button);
}

void NQCoreWnd::PassOnRelease(const NQPoint& point, NQMouseButton button) {
    const NQWndDeleteProbe probe(this);
    Default();  // May run a context menu.
    if (!probe.IsAlive())
        return;
    if (IsDoubleClick(point, button, false))
        OnMouseClick(point, button, m_clickCount);
    else
        ResetClickCount();
}

void NQCoreWnd::CountPress(const NQPoint& point, NQMouseButton button) {
    if (IsDoubleClick(point, button, true))
        ++m_clickCount;
    else
        BeginClick(point, button);
}

void NQCoreWnd::BeginClick(const NQPoint& point, NQMouseButton button) {
    m_clickCount = 1;
    m_clickPoint = point;
    m_clickButton = button;
}

void NQCoreWnd::ResetClickCount() {
    m_clickCount = 0;
    m_clickButton = NQMouseButton::None;
}

bool NQCoreWnd::IsDoubleClick(const NQPoint& point, NQMouseButton button, bool checkTime) {
    if (m_clickCount < 1 || button != m_clickButton)
        return false;
    const NQPoint travel = point - m_clickPoint;
    if (std::hypot(travel.x, travel.y) > Scale(kDoubleClickDistance))
        return false;
    const UINT limitMs = std::clamp(::GetDoubleClickTime(), kShortestDoubleClickMs, kLongestDoubleClickMs);
    return !checkTime || m_clickTimer.ElapsedMilliseconds() <= limitMs;
}

void NQCoreWnd::OnMouseClick(const NQPoint& point, NQMouseButton button, int32_t count) {
    const NQWndDeleteProbe probe(this);
    if (button == NQMouseButton::Left)
        DeliverLeftClick(point, count);
    else if (button == NQMouseButton::Middle && count == 1)
        OnMButtonClick(point);
    else if (button == NQMouseButton::Right && count == 1)
        OnRButtonClick(point);

    if (probe.IsAlive()) {
        m_lastClickPoint = point;
        m_clickTimer.Start();
    }
}

void NQCoreWnd::DeliverLeftClick(const NQPoint& point, int32_t count) {
    if (count == 1 || m_singleClicks)
        OnLButtonClick(point);
    else if (count == 2 && !ApplicationTakesDoubleClick(GetHwnd(), m_clickPoint))
        OnLButtonDblClk(point);
    else if (count == 3)
        OnLButtonTripleClick(point);
}
