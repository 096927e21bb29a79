// The interactive control's life, its scroll bars, the wheel, its commands and refilling.
#include "ui/report/view/report_ctrl.h"

#include "runtime/app/settings.h"
#include "runtime/app/tools.h"

namespace {

constexpr int32_t kHorizontalLineStep = 10;
constexpr int32_t kVerticalLinesPerPage = 16;
constexpr int32_t kBorderPadding = 2;

// A bar that the mode always shows is needed even while it is hidden.
bool NeedsScrollbar(NQScrollbar* bar, NQScrollbarMode mode, const NQRect* itemsArea) {
    if (bar && itemsArea)
        bar->SetHostRect(*itemsArea);
    return (bar && bar->IsShown()) || mode == NQScrollbarMode::Always;
}

}  // namespace

NQReportCtrl::NQReportCtrl() : m_scrollbars(GetSkin()) {}

NQReportCtrl::~NQReportCtrl() = default;

bool NQReportCtrl::Create(const NQWndPtr& parent, const NQRect& rect) {
    if (!NQReportCtrlDraw::Create(parent))
        return false;
    SetTabStop(true);
    if (!rect.IsEmpty())
        MoveWindow(rect);
    return true;
}

void NQReportCtrl::OnInitialize() {
    NQReportCtrlDraw::OnInitialize();
    if (!m_scrollbars.Create(this))
        return;
    m_scrollbars.GetVertical()->AddCallback(this, NQScrollbar::kScrolled, &NQReportCtrl::OnVScrollbarChanged);
    m_scrollbars.GetHorizontal()->AddCallback(this, NQScrollbar::kScrolled, &NQReportCtrl::OnHScrollbarChanged);
    const bool enlarge = OpenSettingsKey(kPropertiesKey).GetInt(L"List Enlarge Scrollbars", 0) != 0;
    m_scrollbars.GetVertical()->SetEnlargeOnHover(enlarge);
    m_scrollbars.GetHorizontal()->SetEnlargeOnHover(enlarge);
}

void NQReportCtrl::OnTerminate() {
    DeleteAllItems();
    NQReportCtrlDraw::OnTerminate();
}

void NQReportCtrl::OnLayout(CLayoutHelper& helper) {
    NQReportCtrlDraw::OnLayout(helper);
    OnChange(kChangeRepaint | kChangeWindowSize);
}

NQSize NQReportCtrl::GetIdealSize(const NQSizeRequest& /*request*/) {
    NQSize size = GetContentSize();
    if (HasBorder())
        size.cy += Scale(kBorderPadding);
    size.cy += GetMargins().top + GetMargins().bottom;
    return size;
}

HFONT NQReportCtrl::OnGetFont() {
    const NQFontHandle font = GetFont();
    return font ? font->GetHandle() : nullptr;
}

void NQReportCtrl::OnShowWindow(bool show, uint32_t status) {
    if (!show) {
        ResetClickCount();
        FinishSmoothScroll();  // Nothing paints a hidden control, so nothing would step the scroll.
    }
    NQReportCtrlDraw::OnShowWindow(show, status);
}

void NQReportCtrl::OnTimer(uint32_t id) {
    switch (id) {
    case kTimerContextMenu:
        OpenContextMenu();
        break;
    case kTimerTypeAhead:
        AdvanceTypeAheadClock();
        break;
    default:
        NQReportCtrlDraw::OnTimer(id);
    }
}

bool NQReportCtrl::HandleCommand(int32_t command) {
    switch (command) {
    case kCommandSelectAll:
        if (SingleSelection())
            return false;
        SelectAll(NQSelectState::Select);
        return true;
    case kCommandInvertSelection:
        SelectAll(NQSelectState::Toggle);
        return true;
    case kCommandClearSelection:
        ClearSelection();
        return true;
    case kCommandThemeChanged:
        ApplyTheme();
        Redraw();
        return true;
    case -kCommandSelectAll:
    case -kCommandInvertSelection:
    case -kCommandClearSelection:
        return true;
    default:
        return false;
    }
}

LRESULT NQReportCtrl::OnFrameworkMessage(WPARAM wParam, LPARAM /*lParam*/) {
    return HandleCommand(static_cast<int32_t>(wParam)) ? 1 : 0;
}

void NQReportCtrl::Refill() {
    BeginRefill(Refilling::DeletesItems);
    FillItems();
    EndRefill();
}

void NQReportCtrl::BeginRefill(Refilling refilling) {
    m_refilling = true;
    OnChange(kChangeRepaint);
    m_viewState = SaveViewState();
    if (refilling == Refilling::DeletesItems)
        DeleteAllItems();
}

void NQReportCtrl::EndRefill() {
    RestoreViewState(m_viewState, kRestoreTree);
    OnRefilled();
    RestoreViewState(m_viewState, kRestoreScroll);
    m_viewState.RemoveAll();
    m_refilling = false;
}

bool NQReportCtrl::CheckSelects() const {
    return NQReportCtrlDraw::CheckSelects() && !NQIsKeyDown(VK_CONTROL);
}

void NQReportCtrl::OnItemChecked(NQReportCtrlItem& item) {
    FireCallback(kItemChecked, false, reinterpret_cast<intptr_t>(&item));
}

void NQReportCtrl::DeleteAllItems() {
    m_press = {};
    NQReportCtrlDraw::DeleteAllItems();
}

void NQReportCtrl::OnItemRemoved(NQReportCtrlItem& item) {
    if (m_press.item == &item)
        m_press.item = nullptr;
    NQReportCtrlDraw::OnItemRemoved(item);
}

void NQReportCtrl::OnDropTargetCleared() {
    if (m_menuOpen)
        SetFocus();
}

void NQReportCtrl::UpdateCheckStates() {
    if (!CheckBoxes() || m_changeMask < kChangeCheck)
        return;
    OnChange(kChangeRepaint);
    ComputeCheckState(*GetRoot());
}

void NQReportCtrl::OnAfterLayout() {
    ResetClickCount();
    NQReportCtrlDraw::OnAfterLayout();
}

void NQReportCtrl::SetScrollbarModes(NQScrollbarMode horizontal, NQScrollbarMode vertical) {
    m_horizontalMode = horizontal;
    m_verticalMode = vertical;
    OnChange(kChangeWindowSize);
}

NQSize NQReportCtrl::GetScrollbarSizes() {
    const NQScrollbar* vertical = m_scrollbars.GetVertical();
    const NQScrollbar* horizontal = m_scrollbars.GetHorizontal();
    return {vertical && m_verticalMode != NQScrollbarMode::Never ? vertical->GetThickness() : 0,
            horizontal && m_horizontalMode != NQScrollbarMode::Never ? horizontal->GetThickness() : 0};
}

bool NQReportCtrl::NeedsVerticalScrollbar(const NQRect* itemsArea) {
    return NeedsScrollbar(m_scrollbars.GetVertical(), m_verticalMode, itemsArea);
}

bool NQReportCtrl::NeedsHorizontalScrollbar(const NQRect* itemsArea) {
    return NeedsScrollbar(m_scrollbars.GetHorizontal(), m_horizontalMode, itemsArea);
}

bool NQReportCtrl::HasVerticalScrollbar() const {
    const NQScrollbar* bar = m_scrollbars.GetVertical();
    return m_alwaysVerticalBar || (bar && bar->IsShown());
}

void NQReportCtrl::PlaceScrollbars(const NQScrollbarRects& rects) {
    const auto place = [](NQWnd* bar, const NQRect& rect) {
        if (bar)
            bar->MoveWindow(rect, rect.IsEmpty() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW);
    };
    place(m_scrollbars.GetVertical(), rects.vertical);
    place(m_scrollbars.GetHorizontal(), rects.horizontal);
    place(m_scrollbars.GetStump(), rects.corner);
}

NQScrollAxis NQReportCtrl::GetScrollAxis(NQOrientation orientation) {
    const NQRect& items = GetItemsArea();
    if (orientation == NQOrientation::Horizontal)
        return {m_horizontalMode, GetHorizontalScrollMax(), GetScrollPosition().x, items.Width(), kHorizontalLineStep};
    return {m_verticalMode,
            GetVerticalScrollMax(),
            GetScrollPosition().y,
            items.Height(),
            std::max(1, items.Height() / kVerticalLinesPerPage),
            IsPageMode()};
}

void NQReportCtrl::OnScrollMoved() {
    m_scrollbars.Update(this, GetScrollAxis(NQOrientation::Horizontal), GetScrollAxis(NQOrientation::Vertical));
}

void NQReportCtrl::OnVScrollbarChanged() {
    if (const NQScrollbar* bar = m_scrollbars.GetVertical())
        SetScrollPosition(kKeepScroll, bar->GetPos());
    UpdateWindow();
}

void NQReportCtrl::OnHScrollbarChanged() {
    if (const NQScrollbar* bar = m_scrollbars.GetHorizontal())
        SetScrollPosition(bar->GetPos(), kKeepScroll);
    UpdateWindow();
}

bool NQReportCtrl::ScrollByWheel(int32_t delta, NQOrientation orientation) {
    NQScrollbar* vertical = m_scrollbars.GetVertical();
    NQScrollbar* horizontal = m_scrollbars.GetHorizontal();
    NQScrollbar* bar = nullptr;
    if (orientation == NQOrientation::Vertical && vertical && vertical->IsShown())
        bar = vertical;
    else if (horizontal && horizontal->IsShown())
        bar = horizontal;
    if (!bar)
        return false;
    bar->ScrollByWheel(delta);
    OnScrollMoved();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

void NQReportCtrl::OnMouseWheel(int32_t delta, const NQPoint& point) {
    if (IsEditing())
        return;
    if (NQIsKeyDown(VK_CONTROL) && NQIsKeyDown(VK_SHIFT)) {
        OnCtrlShiftWheel(NQSignedWheelDelta(delta));
        return;
    }
    if (ScrollByWheel(delta, NQIsKeyDown(VK_SHIFT) ? NQOrientation::Horizontal : NQOrientation::Vertical)) {
        DestroyTooltip();
        return;
    }
    NQReportCtrlDraw::OnMouseWheel(delta, point);
}

void NQReportCtrl::OnMouseHWheel(int32_t delta, const NQPoint& point) {
    NQScrollbar* bar = m_scrollbars.GetHorizontal();
    if (bar && bar->IsShown()) {
        bar->ScrollByWheel(static_cast<uint16_t>(-NQSignedWheelDelta(delta)));
        OnScrollMoved();
    }
    NQReportCtrlDraw::OnMouseHWheel(delta, point);
}

bool NQReportCtrl::MoveScrollbar(NQScrollbar* bar, int32_t step) {
    if (!bar || step == 0)
        return false;
    const SCROLLINFO& info = bar->GetScrollInfo();
    const int32_t last = info.nMax - static_cast<int32_t>(info.nPage) + 1;
    const int32_t position = std::max(info.nMin, std::min(info.nPos + step, last));
    return position != info.nPos && bar->SetPos(position);
}

void NQReportCtrl::OnTouchScroll(int32_t delta) {
    MoveScrollbar(m_scrollbars.GetVertical(), delta);
}

void NQReportCtrl::OnMiddleScroll(int32_t stepX, int32_t stepY) {
    const NQWndDeleteProbe probe(this);
    MoveScrollbar(m_scrollbars.GetVertical(), stepY);
    if (probe.IsAlive())
        MoveScrollbar(m_scrollbars.GetHorizontal(), stepX);
}
