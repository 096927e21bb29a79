// The selection with its anchor and focus, the drop target, and check states.
#include "core/containers/map.h"
#include "ui/report/model/report_data.h"

namespace {

// The arguments of SelectItem that take an item out of a selection of several.
constexpr bool kDeselect = false;
constexpr bool kOneOfSeveral = false;
constexpr uint32_t kNoSelectFlags = 0;

}  // namespace

bool NQReportCtrlData::SetSelection(const NQItemArray& items, NQSelectMode mode, NQSelectState state, NQReveal reveal,
                                    uint32_t flags) {
    if (m_selectionBusy)
        return false;
    m_selectionBusy = true;
    OnChange(kChangeRepaint);

    bool changed = false;
    if (state == NQSelectState::Deselect || CanSelect(items, mode)) {
        if (mode == NQSelectMode::Replace && state != NQSelectState::Toggle)
            changed |= DeselectAllBut(items, reveal);
        // With Add, deselecting the given items is the point; with Replace, all is done.
        if (state != NQSelectState::Deselect || mode == NQSelectMode::Add)
            changed |= ApplySelection(items, state, reveal, flags);
    }

    m_itemInProcess = nullptr;
    m_selectionBusy = false;
    if (changed)
        OnSelectionChanged();
    return changed;
}

bool NQReportCtrlData::DeselectAllBut(const NQItemArray& items, NQReveal reveal) {
    NQUniqueList<NQReportCtrlItem*> kept;
    for (NQReportCtrlItem* item : items)
        kept.Add(item);
    bool changed = false;
    for (NQReportCtrlItem* item = GetNextItem(nullptr, NQItemWalk::All); item;) {
        NQReportCtrlItem* next = GetNextItem(item, NQItemWalk::All);
        if (item->IsSelected() && !kept.Exists(item)) {
            m_itemInProcess = item;
            changed |= SelectItem(kDeselect, kOneOfSeveral, reveal, kNoSelectFlags);
            // A hook may have removed the item, or others.
            if (m_itemInProcess)
                next = GetNextItem(m_itemInProcess, NQItemWalk::All);
            else if (!ValidateItem(next))
                break;
        }
        item = next;
    }
    return changed;
}

bool NQReportCtrlData::ApplySelection(const NQItemArray& items, NQSelectState state, NQReveal reveal, uint32_t flags) {
    bool changed = false;
    const bool single = items.GetCount() == 1;
    for (NQReportCtrlItem* item : items) {
        m_itemInProcess = item;
        const bool select = state == NQSelectState::Toggle ? !item->IsSelected() : state == NQSelectState::Select;
        if (!select || !item->IsExcluded())
            changed |= SelectItem(select, single, reveal, flags);
        if (!m_itemInProcess)
            break;
    }
    return changed;
}

bool NQReportCtrlData::SelectItem(bool select, bool single, NQReveal reveal, uint32_t flags) {
    NQReportCtrlItem* item = m_itemInProcess;
    if (item->IsSelected() == select) {
        if (!select)
            return false;
        if (!item->HasFlag(kItemReselectable)) {
            if (single)
                m_anchor = m_focus = item;
            return false;
        }
        flags |= kSelectAgain;
    }
    if (!CanSelectItem(*item, select, flags) || !m_itemInProcess)
        return false;
    item->SetFlag(kItemSelected, select);
    OnChange(kChangeSelection);

    CollapseAutoExpanded();
    if (select && m_autoExpandSelection)
        AutoExpand();
    if (!m_itemInProcess)
        return true;
    if (item->IsTile())
        CollapseRowSiblings(*item);
    if (select && single) {
        if (reveal == NQReveal::Yes)
            EnsureVisible(item, NQChildren::With, NQScrollPlacement::Nearest, NQScrollMotion::Smooth);
        m_anchor = m_focus = item;
    }
    return true;
}

void NQReportCtrlData::CollapseAutoExpanded() {
    for (size_t i = m_autoExpanded.size(); i-- > 0;) {
        NQReportCtrlItem* expanded = ResolvePath(m_autoExpanded[i]);
        if (expanded && expanded->Contains(m_itemInProcess))
            continue;
        m_autoExpanded.erase(m_autoExpanded.begin() + static_cast<ptrdiff_t>(i));
        if (expanded && m_autoCollapse)
            Expand(expanded, NQExpandMode::Collapse);
    }
}

void NQReportCtrlData::AutoExpand() {
    for (NQReportCtrlItem* item = m_itemInProcess; item && !item->IsRoot(); item = item->GetParent()) {
        if (CanAutoExpand(*item) && Expand(item))
            m_autoExpanded.push_back(GetRankedPath(*item));
    }
}

bool NQReportCtrlData::CanSelect(const NQItemArray& items, NQSelectMode mode) {
    if (!m_singleSelection)
        return true;
    NQUniqueList<NQReportCtrlItem*> distinct;
    for (NQReportCtrlItem* item : items)
        distinct.Add(item);
    if (mode == NQSelectMode::Add) {
        for (NQReportCtrlItem* item : Items()) {
            if (item->IsSelected())
                distinct.Add(item);
        }
    }
    return distinct.GetCount() < 2;
}

bool NQReportCtrlData::SetSelectedItem(NQReportCtrlItem* item, NQSelectMode mode, NQSelectState state, NQReveal reveal,
                                       uint32_t flags) {
    return SetSelection(NQItemsOf(item), mode, state, reveal, flags);
}

void NQReportCtrlData::SelectRange(NQReportCtrlItem* item, NQSelectMode mode) {
    if (!item)
        return;
    if (!ValidateItem(m_anchor)) {
        SetSelectedItem(item);
        return;
    }
    OnChange(kChangeRepaint);
    m_focus = item;
    NQReportCtrlItem* from = m_anchor;
    NQReportCtrlItem* to = item;
    if (GetItemOrdinal(from) > GetItemOrdinal(to))
        std::swap(from, to);
    NQItemArray range;
    for (NQReportCtrlItem* at = from; at; at = at == to ? nullptr : GetNextItem(at, NQItemWalk::Displayed))
        range.Add(at);
    SetSelection(range, mode, NQSelectState::Select, NQReveal::Yes, 0);
    EnsureVisible(m_focus, NQChildren::With, NQScrollPlacement::Nearest, NQScrollMotion::Smooth);
}

bool NQReportCtrlData::SelectAll(NQSelectState state) {
    if (state == NQSelectState::Deselect)
        return ClearSelection();
    NQItemArray all;
    for (NQReportCtrlItem* item : Items())
        all.Add(item);
    return SetSelection(all, NQSelectMode::Add, state);
}

bool NQReportCtrlData::ClearSelection() {
    return SetSelection({}, NQSelectMode::Replace, NQSelectState::Deselect);
}

bool NQReportCtrlData::HasSelectedDescendant(const NQReportCtrlItem& item, NQNesting nesting) const {
    for (int32_t i = 0; i < item.GetChildCount(); ++i) {
        const NQReportCtrlItem& child = *item.GetChild(i);
        if (child.IsSelected() || (nesting == NQNesting::Deepest && HasSelectedDescendant(child, nesting)))
            return true;
    }
    return false;
}

NQReportCtrlItem* NQReportCtrlData::GetFirstSelectedItem(NQItemWalk walk) const {
    for (NQReportCtrlItem* item : Items(walk)) {
        if (item->IsSelected())
            return item;
    }
    return nullptr;
}

NQReportCtrlItem* NQReportCtrlData::GetOnlySelectedItem() const {
    NQReportCtrlItem* first = GetFirstSelectedItem();
    for (NQReportCtrlItem* item = first ? GetNextItem(first, NQItemWalk::Displayed) : nullptr; item;
         item = GetNextItem(item, NQItemWalk::Displayed)) {
        if (item->IsSelected())
            return nullptr;
    }
    return first;
}

NQItemArray NQReportCtrlData::GetSelectedItems() const {
    NQItemArray selected;
    for (NQReportCtrlItem* item : Items()) {
        if (item->IsSelected())
            selected.Add(item);
    }
    return selected;
}

bool NQReportCtrlData::IsShownSelected(const NQReportCtrlItem& item) const {
    if (!m_dropTarget)
        return item.IsSelected();
    return &item == m_dropTarget || (item.IsSelected() && m_dropTarget->IsSelected());
}

void NQReportCtrlData::MarkItem(NQReportCtrlItem* item, NQReveal reveal, NQSelectMode mode) {
    if (!item)
        return;
    if (!m_trackDropTarget) {
        m_dropTarget = nullptr;
        if (!item->IsSelected())
            SetSelectedItem(item, mode);
        return;
    }
    if (item == m_dropTarget)
        return;
    m_dropTarget = item;
    OnChange(kChangeRepaint);
    if (reveal == NQReveal::Yes)
        EnsureVisible(item, NQChildren::Without, NQScrollPlacement::Nearest, NQScrollMotion::Smooth);
    OnChange(kChangeSelection);
}

void NQReportCtrlData::ClearDropTarget() {
    if (!m_dropTarget)
        return;
    m_dropTarget = nullptr;
    if (m_trackDropTarget) {
        OnChange(kChangeRepaint);
        OnChange(kChangeSelection);
    }
}

NQItemArray NQReportCtrlData::GetActedOnItems() const {
    if (m_dropTarget && !m_dropTarget->IsSelected())
        return NQItemsOf(m_dropTarget);
    return GetSelectedItems();
}

bool NQReportCtrlData::SetItemCheck(NQReportCtrlItem* item, NQCheckState state) {
    if (!item || !SetCheckState(*item, state))
        return false;
    OnChange(kChangeRepaint);
    if (CheckSelects())
        SetSelectedItem(item);
    OnChange(kChangeCheck);
    OnItemChecked(*item);
    return true;
}

bool NQReportCtrlData::SetCheckState(NQReportCtrlItem& item, NQCheckState state) {
    bool propagates = false;
    (void)GetCheckState(item, propagates);
    if (propagates && item.HasChildren()) {
        for (int32_t i = 0; i < item.GetChildCount(); ++i)
            SetCheckState(*item.GetChild(i), state);
        ComputeCheckState(item);
    } else {
        item.SetCheck(state);
    }
    return true;
}

NQCheckState NQReportCtrlData::GetCheckState(const NQReportCtrlItem& item, bool& propagates) const {
    propagates = m_checkPropagation;
    return item.GetCheck();
}

NQCheckState NQReportCtrlData::ComputeCheckState(NQReportCtrlItem& item) {
    bool propagates = false;
    const NQCheckState own = GetCheckState(item, propagates);
    if (!propagates)
        return own;
    constexpr int32_t kNoChildren = -1;
    constexpr int32_t kDiffering = -2;
    int32_t combined = kNoChildren;
    for (int32_t i = 0; i < item.GetChildCount(); ++i) {
        const auto state = static_cast<int32_t>(ComputeCheckState(*item.GetChild(i)));
        combined = combined == kNoChildren || combined == state ? state : kDiffering;
    }
    // A leaf keeps its own state; only the root without items becomes unchecked.
    NQCheckState state = own;
    if (combined == kDiffering)
        state = NQCheckState::Mixed;
    else if (combined != kNoChildren)
        state = static_cast<NQCheckState>(combined);
    else if (item.IsRoot())
        state = NQCheckState::Unchecked;
    item.SetCheck(state);
    return state;
}
