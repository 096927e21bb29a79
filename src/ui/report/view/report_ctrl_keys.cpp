// The keyboard: navigation, check boxes, activation and type-ahead.
#include <cwctype>

#include "ui/report/view/report_ctrl.h"

namespace {

constexpr int32_t kTypeAheadTickMs = 50;
constexpr int32_t kTypeAheadTimeoutMs = 1250;  // After the last character, typing starts a new search.

[[nodiscard]] bool IsShiftDown() {
    return NQIsKeyDown(VK_SHIFT);
}

[[nodiscard]] bool IsControlDown() {
    return NQIsKeyDown(VK_CONTROL);
}

[[nodiscard]] constexpr bool IsNavigationKey(uint32_t key) {
    return key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN);
}

}  // namespace

bool NQReportCtrl::WantsKey(uint32_t virtualKey) {
    switch (virtualKey) {
    case VK_RETURN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    case VK_SPACE:
        return WantsSpaceKey();
    default:
        return false;
    }
}

bool NQReportCtrl::WantsSpaceKey() const {
    return CheckBoxes() || m_typeAheadMs != kNoTypeAhead || IsControlDown();
}

void NQReportCtrl::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    if (IsEditing(Closing::Counts) || !ProcessKey(key, KeyKind::VirtualKey))
        NQReportCtrlDraw::OnKeyDown(key, repeat, flags);
}

void NQReportCtrl::OnChar(uint32_t character, uint32_t repeat, uint32_t flags) {
    const bool passedOn = IsEditing(Closing::Counts) || character == '\n' || character == '\r' || character == ' ';
    if (passedOn || !ProcessKey(character, KeyKind::Character))
        NQReportCtrlDraw::OnChar(character, repeat, flags);
}

bool NQReportCtrl::ProcessKey(uint32_t key, KeyKind kind) {
    if (kind == KeyKind::Character)
        return std::iswprint(static_cast<wint_t>(key)) && TypeAhead(static_cast<wchar_t>(key));
    if (key == VK_SPACE)
        return OnSpaceKey();
    if (key == VK_HOME) {
        GoToStart();
        return true;
    }
    if (key == VK_END) {
        GoToEnd();
        return true;
    }
    if (key == VK_RETURN) {
        ActivateSelection();
        return true;
    }
    if (IsNavigationKey(key)) {
        Navigate(key);
        return true;
    }
    return false;
}

bool NQReportCtrl::OnSpaceKey() {
    if (!CheckBoxes() && m_typeAheadMs != kNoTypeAhead)
        return TypeAhead(L' ');
    if (CheckBoxes()) {
        ToggleCheck(GetFirstSelectedItem(NQItemWalk::All));
        return true;
    }
    if (!IsControlDown())
        return false;
    SetSelectedItem(m_anchor, NQSelectMode::Add, NQSelectState::Toggle);
    return true;
}

void NQReportCtrl::ToggleCheck(NQReportCtrlItem* item) {
    if (!item)
        return;
    switch (item->GetCheck()) {
    case NQCheckState::Checked:
        SetItemCheck(item, NQCheckState::Unchecked);
        break;
    case NQCheckState::Unchecked:
    case NQCheckState::Mixed:
        SetItemCheck(item, NQCheckState::Checked);
        break;
    default:  // The fourth state is an owner's, and stays.
        break;
    }
}

bool NQReportCtrl::TypeAhead(wchar_t character) {
    if (IsControlDown())
        return false;
    if (m_typeAheadMs == kNoTypeAhead)
        m_typedText.Empty();
    m_typedText.AppendChar(character);
    if (NQReportCtrlItem* found = FindTypedItem(m_typedText, GetFirstSelectedItem(NQItemWalk::All))) {
        SetSelectedItem(found, NQSelectMode::Replace, NQSelectState::Select, NQReveal::No);
        EnsureVisible(found, NQChildren::With, NQScrollPlacement::Nearest, NQScrollMotion::Smooth);
    }
    m_typeAheadMs = 0;
    SetTimer(kTimerTypeAhead, kTypeAheadTickMs);
    return true;
}

void NQReportCtrl::AdvanceTypeAheadClock() {
    m_typeAheadMs += kTypeAheadTickMs;
    if (m_typeAheadMs >= kTypeAheadTimeoutMs) {
        m_typeAheadMs = kNoTypeAhead;
        KillTimer(kTimerTypeAhead);
    }
}

void NQReportCtrl::GoToStart() {
    if (IsShiftDown()) {
        SelectRange(GetRoot()->GetChild(0));
        return;
    }
    OnChange(kChangeRepaint);
    RecalcLayout();
    MoveSelectionTo(GetFirstVisibleItem());
    SetScrollPosition(kKeepScroll, 0);
}

void NQReportCtrl::GoToEnd() {
    NQReportCtrlItem* last = GetPrevItem(nullptr, NQItemWalk::Displayed);
    if (IsShiftDown())
        SelectRange(last);
    else
        MoveSelectionTo(last);
}

void NQReportCtrl::MoveSelectionTo(NQReportCtrlItem* target) {
    if (target)
        SetSelectedItem(target);
    else
        ClearSelection();
}

void NQReportCtrl::ActivateSelection() {
    NQReportCtrlItem* item = GetFirstSelectedItem(NQItemWalk::All);
    if (!item)
        return;
    const NQPoint point = ScreenToClient(GetItemMenuPoint(item));
    const NQWndDeleteProbe probe(this);
    OnItemActivate(item, point, true);
    if (probe.IsAlive())
        SetFocus();
}

void NQReportCtrl::Navigate(uint32_t key) {
    NQReportCtrlItem* start = m_focus;
    if (!ValidateItem(start))
        start = GetFirstSelectedItem(NQItemWalk::All);
    if (start && (key == VK_LEFT || key == VK_RIGHT) && !HorizontalKeyNavigation()) {
        OpenOrClose(*start, key);
        UpdateNow();
        return;
    }

    // From nowhere every key goes to the first item, under the same modifiers.
    NQReportCtrlItem* target = start ? GetNavigationTarget(*start, key) : GetFirstVisibleItem();
    if (!target) {
        UpdateNow();
        return;
    }
    if (IsShiftDown()) {
        SelectRange(target);
    } else if (IsControlDown()) {
        OnChange(kChangeRepaint);
        m_anchor = m_focus = target;
    } else {
        // Walking through a tree must not open every branch on the way.
        const bool autoExpand = AutoExpandSelection();
        SetAutoExpandSelection(false);
        SetSelectedItem(target);
        SetAutoExpandSelection(autoExpand);
    }
    UpdateNow();
}

void NQReportCtrl::OpenOrClose(NQReportCtrlItem& item, uint32_t key) {
    if (key == VK_RIGHT) {
        Expand(&item);
        if (IsShiftDown())
            ExpandSubtree(&item);
        return;
    }
    if (item.IsExpanded())
        Expand(&item, NQExpandMode::Collapse);
    else if (!item.IsTopLevel())
        SetSelectedItem(item.GetParent());
}

NQReportCtrlItem* NQReportCtrl::GetNavigationTarget(NQReportCtrlItem& start, uint32_t key) {
    const auto inAnotherCell = [&start](const NQReportCtrlItem* other) {
        return other && (!other->SharesRowWith(start) || other->GetColumn() != start.GetColumn());
    };
    switch (key) {
    case VK_UP:
    case VK_DOWN:
        return MoveByRows(&start, key == VK_UP ? -1 : 1);
    case VK_PRIOR:
    case VK_NEXT: {
        const int32_t rows = CountVisibleRows().GetPageStep();
        return MoveByRows(&start, key == VK_PRIOR ? -rows : rows);
    }
    case VK_LEFT:
        if (inAnotherCell(start.GetPrevious()))
            return start.GetPrevious();
        return start.IsTopLevel() ? &start : start.GetParent();
    case VK_RIGHT:
        return inAnotherCell(start.GetNext()) ? start.GetNext() : &start;
    default:
        return &start;
    }
}
