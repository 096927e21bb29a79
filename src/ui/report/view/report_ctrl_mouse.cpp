// The mouse: presses, clicks, hovering, middle-button scrolling, the context menu and the focus.
#include "runtime/app/tools.h"
#include "ui/controls/tooltip/tooltip_wnd.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/report/view/report_ctrl.h"

namespace {

constexpr double kMenuCloseGraceMs = 10;  // A press this soon after a menu closed is the one that closed it.
constexpr int32_t kMenuPointIndent = 4;
constexpr int32_t kHotExpandButtonFrames = 3;

}  // namespace

void NQReportCtrl::BeginClick(const NQPoint& point, NQMouseButton button) {
    NQReportCtrlDraw::BeginClick(point, button);
    RecordPress(point);
}

void NQReportCtrl::RecordPress(const NQPoint& point) {
    m_press.column = kNoColumn;
    m_press.item = ItemFromPoint(point, &m_press.column);
    m_press.wasSelected = m_press.item && m_press.item->IsSelected();
}

void NQReportCtrl::ResetClickCount() {
    NQReportCtrlDraw::ResetClickCount();
    m_press = {};
}

bool NQReportCtrl::IsDoubleClick(const NQPoint& point, NQMouseButton button, bool checkTime) {
    return NQReportCtrlDraw::IsDoubleClick(point, button, checkTime) && ItemFromPoint(point) == m_press.item;
}

bool NQReportCtrl::NotePress(const NQPoint& point) {
    m_buttonHeld = true;
    const NQWndPtr host = GetHostWindow();
    const bool underCursor = host && ::WindowFromPoint(ClientToScreen(point)) == host->GetHwnd();
    if (IsValid() && IsVisible(NQScope::WithAncestors) && underCursor && !HasFocus()) {
        const NQWndDeleteProbe probe(this);
        SetFocus();
        if (!probe.IsAlive())
            return false;
    }
    if (ValidateItem(m_press.item))
        m_press.wasSelected = m_press.item->IsSelected();
    return true;
}

void NQReportCtrl::OnLButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQReportCtrlDraw::OnLButtonDown(point);
    if (!probe.IsAlive() || GetCaptureControl() ||
        ControlFromPoint(point, NQHitPurpose::Press, false, NQNesting::Direct))
        return;
    if (!NotePress(point) || !m_press.item)
        return;
    PressItem(*m_press.item, point);
}

void NQReportCtrl::PressItem(NQReportCtrlItem& item, const NQPoint& point) {
    const NQItemParts parts = item.LayoutParts(*this);
    if (parts.row.IsEmpty())
        return;
    if (m_sinceMenuClosed && m_sinceMenuClosed->ElapsedMilliseconds() < kMenuCloseGraceMs) {
        ResetClickCount();
        return;
    }
    if (parts.expandButton.Contains(point) || ClickExpands(item)) {
        Expand(&item, NQExpandMode::Toggle);
        ResetClickCount();
        return;
    }
    if (parts.checkBox.Contains(point)) {
        ResetClickCount();
        ToggleCheck(&item);
        SetFocus();
        return;
    }
    if (NQIsKeyDown(VK_CONTROL) || NQIsKeyDown(VK_SHIFT) || !IsItemVisible(&item))
        return;
    MarkItem(&item, NQReveal::No);
}

void NQReportCtrl::OnRButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQReportCtrlDraw::OnRButtonDown(point);
    if (!probe.IsAlive() || !NotePress(point) || !m_press.item)
        return;
    MarkItem(m_press.item, NQReveal::Yes, NQIsKeyDown(VK_SHIFT) ? NQSelectMode::Add : NQSelectMode::Replace);
}

void NQReportCtrl::OnMButtonDown(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQReportCtrlDraw::OnMButtonDown(point);
    if (!probe.IsAlive() || !NotePress(point))
        return;
    if (m_middleClick == MiddleClick::Scrolls && !IsPageMode())
        StartMiddleScroll(point);
}

void NQReportCtrl::StartMiddleScroll(const NQPoint& point) {
    const auto offers = [](const NQScrollbar* bar) { return bar && bar->IsShown() && !bar->GetClientRect().IsEmpty(); };
    uint32_t directions = 0;
    if (offers(m_scrollbars.GetVertical()))
        directions |= kScrollVertically;
    if (offers(m_scrollbars.GetHorizontal()))
        directions |= kScrollHorizontally;
    CMiddleScrollHelper::Start(*this, this, ClientToScreen(point), directions);
}

void NQReportCtrl::EndPress() {
    ReleaseCapture();
    m_buttonHeld = false;
}

void NQReportCtrl::OnLButtonUp(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQReportCtrlDraw::OnLButtonUp(point);
    if (!probe.IsAlive())
        return;
    EndPress();
    ClearDropTarget();
}

void NQReportCtrl::OnRButtonUp(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQReportCtrlDraw::OnRButtonUp(point);
    if (!probe.IsAlive())
        return;
    EndPress();
    ClearDropTarget();
}

void NQReportCtrl::OnMButtonUp(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQReportCtrlDraw::OnMButtonUp(point);
    if (probe.IsAlive())
        EndPress();
}

void NQReportCtrl::OnMouseClick(const NQPoint& point, NQMouseButton button, int32_t count) {
    const bool hadCapture = HasCapture();
    ReleaseCapture();
    const NQWndDeleteProbe probe(this);
    NQReportCtrlDraw::OnMouseClick(point, button, count);
    if (hadCapture && probe.IsAlive())
        SetCapture();
}

void NQReportCtrl::OnLButtonClick(const NQPoint& point) {
    NQReportCtrlItem* item = ItemFromPoint(point);
    if (!item) {
        if (m_clickMayEmptySelection)
            ClearSelection();
        return;
    }
    if (!IsItemVisible(item))
        return;
    const NQItemParts parts = item->LayoutParts(*this);
    if (!parts.row.IsEmpty() && !parts.expandButton.Contains(point))
        OnItemClick(item, point);
}

bool NQReportCtrl::OnItemClick(NQReportCtrlItem* item, const NQPoint& point) {
    if (!item)
        return false;
    if (item->IsSelected())
        Expand(item, NQExpandMode::Toggle);
    const bool control = NQIsKeyDown(VK_CONTROL);
    if (NQIsKeyDown(VK_SHIFT)) {
        SelectRange(item, control ? NQSelectMode::Add : NQSelectMode::Replace);
    } else if (control && ClickToggles(*item)) {
        SetSelectedItem(item, NQSelectMode::Add, NQSelectState::Toggle);
    } else if (ClickOpensMenu(*item)) {
        RequestContextMenu(ClientToScreen(point));
    } else if (IsItemVisible(item)) {
        SetSelectedItem(item);
    }
    return true;
}

bool NQReportCtrl::ClickToggles(NQReportCtrlItem& item) {
    if (!CanSelect(NQItemsOf(&item), NQSelectMode::Add))
        return false;
    if (m_clickMayEmptySelection || !item.IsSelected())
        return true;
    const NQItemArray selected = GetSelectedItems();
    return !(selected.GetCount() == 1 && selected[0] == &item);
}

void NQReportCtrl::OnLButtonDblClk(const NQPoint& point) {
    OnItemActivate(m_press.item, point, false);
}

void NQReportCtrl::OnItemActivate(NQReportCtrlItem* /*item*/, const NQPoint& /*point*/, bool /*fromKeyboard*/) {
    FireCallback(kItemActivated);
}

void NQReportCtrl::OnMButtonClick(const NQPoint& point) {
    if (NQReportCtrlItem* item = ItemFromPoint(point))
        OnItemMiddleClick(*item, point);
}

void NQReportCtrl::OnItemMiddleClick(NQReportCtrlItem& item, const NQPoint& /*point*/) {
    if (m_middleClick == MiddleClick::Selects)
        SetSelectedItem(&item, NQSelectMode::Replace, NQSelectState::Select, NQReveal::Yes, kSelectByMiddleClick);
}

void NQReportCtrl::TrackMouseMove(const NQPoint& point) {
    if (m_buttonHeld && NQIsKeyDown(VK_LBUTTON))
        SetCapture();
    NQReportCtrlItem* before = m_hoverPoint == kNoPoint ? nullptr : ItemFromPoint(m_hoverPoint);
    int32_t column = kNoColumn;
    NQReportCtrlItem* now = ItemFromPoint(point, &column);
    m_hoverPoint = point;
    const bool hot = now && HasHotExpandButton(*now, column, point);
    if (now != before)
        RedrawItem(before);
    if (now != before || hot || hot != m_expandButtonHot)
        RedrawItem(now);
    m_expandButtonHot = hot;
    NQReportCtrlDraw::TrackMouseMove(point);
}

void NQReportCtrl::OnMouseLeave() {
    m_hoverPoint = kNoPoint;
    if (!m_menuOpen)
        ClearDropTarget();
    Redraw();
    NQReportCtrlDraw::OnMouseLeave();
}

bool NQReportCtrl::HasHotExpandButton(const NQReportCtrlItem& item, int32_t /*column*/, const NQPoint& /*point*/) {
    if (!item.IsExpandable())
        return false;
    INQSkinPart* part = NQGetSkinPart(kSkinTreeExpandButton);
    return part && part->GetFrameCount() >= kHotExpandButtonFrames;
}

const wchar_t* NQReportCtrl::GetCursorId(const NQPoint& point) {
    if (const NQReportCtrlItem* item = ItemFromPoint(point)) {
        if (const wchar_t* cursor = item->GetCursorId(point))
            return cursor;
    }
    return NQReportCtrlDraw::GetCursorId(point);
}

bool NQReportCtrl::OnContextMenu(const NQWndPtr& /*source*/, const NQPoint& screen) {
    if (IsBusy() || (!m_press.item && !ShowsMenuForEmpty()) || InterceptContextMenu())
        return true;
    // Some hosts report the keyboard's menu at (1, 1).
    RequestContextMenu(screen == NQPoint{1, 1} ? kNoPoint : screen);
    return true;
}

void NQReportCtrl::RequestContextMenu(const NQPoint& screen) {
    m_menuPoint = ScreenToClient(screen == kNoPoint ? GetItemMenuPoint(nullptr) : screen);
    SetTimer(kTimerContextMenu, 1);
}

NQPoint NQReportCtrl::GetItemMenuPoint(NQReportCtrlItem* item) {
    if (!item)
        item = GetFirstSelectedItem(NQItemWalk::All);
    if (!item || item->GetRect().IsEmpty())
        return {};
    const NQRect rect = GetItemViewRect(*item);
    return ClientToScreen({rect.left + kMenuPointIndent, rect.top + rect.Height() / 2});
}

void NQReportCtrl::OpenContextMenu() {
    KillTimer(kTimerContextMenu);
    NQReportCtrlItem* item = ItemFromPoint(m_menuPoint);
    if (!(item ? ShowsMenuForItem(item) : ShowsMenuForEmpty()))
        return;
    SetFocus();
    MarkItem(item, NQReveal::Yes);
    Redraw();

    const NQItemArray items = GetActedOnItems();
    m_menuOpen = true;
    m_menuItemOrdinal = GetItemOrdinal(item);
    const NQWndDeleteProbe probe(this);
    OnContextMenu(items, ClientToScreen(m_menuPoint));
    if (!probe.IsAlive())
        return;
    m_menuOpen = false;
    m_menuItemOrdinal = kNoOrdinal;
    m_sinceMenuClosed.emplace();
    ClearDropTarget();
    Redraw();
}

void NQReportCtrl::OnSetFocus(const NQWndPtr& previous) {
    NQReportCtrlDraw::OnSetFocus(previous);
    Redraw();
}

void NQReportCtrl::OnKillFocus(const NQWndPtr& next) {
    Redraw();
    const NQWndDeleteProbe probe(this);
    NQReportCtrlDraw::OnKillFocus(next);
    if (!probe.IsAlive() || (next && ContainsWindow(next)))
        return;
    if (next && next->GetWindowClassName().EqualsNoCase(kTooltipWindowClass))
        return;
    OnFocusLeftControl();
}
