// What shows: the items in view, hit tests, ordinals, and the view state that a refill keeps.
#include "core/convert/numbers.h"
#include "ui/report/model/report_layout.h"

NQRect NQReportCtrlLayout::GetWidenedRect(const NQReportCtrlItem& item) const {
    NQRect rect = item.GetRect();
    if (m_uniformRowWidth && !rect.IsEmpty())
        rect.right = std::max(rect.right, m_widestRight);
    return rect;
}

NQRect NQReportCtrlLayout::ContentToClient(const NQRect& rect) const {
    return rect.IsEmpty() ? rect : rect.Moved(GetContentOrigin());
}

NQRect NQReportCtrlLayout::ClientToContent(const NQRect& rect) const {
    return rect.IsEmpty() ? rect : rect.Moved(-GetContentOrigin());
}

NQRect NQReportCtrlLayout::GetItemViewRect(const NQReportCtrlItem& item) {
    RecalcLayout();
    return ContentToClient(GetWidenedRect(item));
}

bool NQReportCtrlLayout::IsRectInView(const NQRect& rect) {
    RecalcLayout();
    const NQRect view = GetViewRect();
    return rect.top >= view.top && rect.bottom <= view.bottom;
}

const NQReportCtrlItem& NQReportCtrlLayout::GetLastDisplayed(const NQReportCtrlItem& item) {
    const NQReportCtrlItem* last = &item;
    while (last->IsExpanded() && last->HasChildren())
        last = last->GetLastChild();
    return *last;
}

NQReportCtrlItem* NQReportCtrlLayout::FindFirstInView() const {
    // Siblings lie top to bottom, so each level is searched by halves.
    const int32_t viewTop = GetDisplayedScroll().y;
    const NQReportCtrlItem* parent = GetRoot();
    NQReportCtrlItem* found = nullptr;
    while (const NQItemArray* children = parent->GetChildArray()) {
        const auto after =
            std::upper_bound(children->begin(), children->end(), viewTop,
                             [](int32_t top, const NQReportCtrlItem* child) { return top < child->GetRect().top; });
        if (after == children->begin())
            return found ? found : (*children)[0];
        NQReportCtrlItem* child = *(after - 1);
        while (child->GetPrevious() && child->GetPrevious()->SharesRowWith(*child))
            child = child->GetPrevious();
        found = child;
        if (!child->IsExpanded() || child->HasFlag(kItemSuppressed))
            break;
        parent = child;
    }
    return found;
}

NQReportCtrlItem* NQReportCtrlLayout::GetNextItemInView(const NQReportCtrlItem* item) {
    RecalcLayout();
    const NQRect view = GetViewRect();
    NQReportCtrlItem* next = item ? GetNextItem(item, NQItemWalk::Displayed) : FindFirstInView();
    while (next) {
        const NQRect rect = GetWidenedRect(*next);
        if (rect.IsEmpty() || rect.bottom <= view.top) {
            // A subtree that ends above the view is passed over at once.
            const NQReportCtrlItem& last = GetLastDisplayed(*next);
            const bool endsAbove = rect.IsEmpty() || GetWidenedRect(last).bottom <= view.top;
            next = GetNextItem(endsAbove ? &last : next, NQItemWalk::Displayed);
            continue;
        }
        if (rect.top >= view.bottom) {
            for (NQReportCtrlItem* sibling = next->GetNext(); sibling && sibling->SharesRowWith(*next);
                 sibling = sibling->GetNext()) {
                if (GetWidenedRect(*sibling).Intersects(view))
                    return sibling;
            }
            return nullptr;
        }
        if (rect.Intersects(view))
            return next;
        next = GetNextItem(next, NQItemWalk::Displayed);
    }
    return nullptr;
}

NQReportCtrlItem* NQReportCtrlLayout::ItemFromPoint(const NQPoint& point, int32_t* column, HitArea area) {
    if (column)
        *column = kNoColumn;
    RecalcLayout();
    const bool inside = m_itemsArea.Contains(point);
    if (!inside && area == HitArea::InView)
        return nullptr;

    NQReportCtrlItem* best = nullptr;
    int32_t bestDepth = -1;
    const auto step = [&](const NQReportCtrlItem* at) {
        return inside ? GetNextItemInView(at) : GetNextItem(at, NQItemWalk::All);
    };
    for (NQReportCtrlItem* item = step(nullptr); item; item = step(item)) {
        if (!item->HitTest(*this, point))
            continue;
        const int32_t depth = item->GetLevel();
        if (depth <= bestDepth)
            continue;
        best = item;
        bestDepth = depth;
        if (!item->EnclosesChildren())
            break;
    }
    if (best && column)
        *column = 0;
    return best;
}

NQVisibleRows NQReportCtrlLayout::CountVisibleRows() {
    NQVisibleRows rows;
    rows.firstRow = INT32_MAX;
    for (NQReportCtrlItem* item = GetNextItemInView(nullptr); item; item = GetNextItemInView(item)) {
        ++rows.count;
        if (!item->HasChildren() || !item->EnclosesChildren()) {
            rows.firstRow = std::min(rows.firstRow, item->GetRow());
            rows.lastRow = std::max(rows.lastRow, item->GetRow());
        }
    }
    return rows;
}

NQSize NQReportCtrlLayout::GetContentSize(Chrome chrome) {
    RecalcLayout();
    const NQReportCtrlItem* last = GetPrevItem(nullptr, NQItemWalk::Displayed);
    NQSize size{m_widestRight >= 0 ? m_widestRight : -1, last ? last->GetRect().bottom : 0};
    if (chrome == Chrome::With)
        size.cy += m_clientRect.bottom - m_itemsArea.Height();
    return size;
}

NQReportCtrlItem* NQReportCtrlLayout::GetItemByOrdinal(int32_t ordinal) {
    RecalcLayout();
    if (ordinal < 0 || ordinal >= static_cast<int32_t>(m_itemsByOrdinal.size()))
        return nullptr;
    return m_itemsByOrdinal[static_cast<size_t>(ordinal)];
}

int32_t NQReportCtrlLayout::GetItemOrdinal(const NQReportCtrlItem* item) {
    if (!item)
        return kNoOrdinal;
    RecalcLayout();
    return item->GetOrdinal();
}

void NQReportCtrlLayout::OnItemRemoved(NQReportCtrlItem& item) {
    const int32_t ordinal = item.GetOrdinal();
    if (ordinal >= 0 && ordinal < static_cast<int32_t>(m_itemsByOrdinal.size()) &&
        m_itemsByOrdinal[static_cast<size_t>(ordinal)] == &item)
        m_itemsByOrdinal[static_cast<size_t>(ordinal)] = nullptr;
    NQReportCtrlData::OnItemRemoved(item);
}

std::optional<NQVisibleRange> NQReportCtrlLayout::GetVisibleRange() {
    if (GetRowCount() < 1)
        return std::nullopt;
    NQVisibleRange range{.firstOrdinal = kNoOrdinal, .lastOrdinal = kNoOrdinal};
    int32_t rows[2] = {INT32_MAX, 0};
    int32_t columns[2] = {INT32_MAX, 0};
    for (NQReportCtrlItem* item = GetNextItemInView(nullptr); item; item = GetNextItemInView(item)) {
        rows[0] = std::min(rows[0], item->GetRow());
        rows[1] = std::max(rows[1], item->GetRow());
        columns[0] = std::min(columns[0], item->GetColumn());
        columns[1] = std::max(columns[1], item->GetColumn());
        if (item->IsExcluded())
            continue;
        if (range.firstOrdinal == kNoOrdinal)
            range.firstOrdinal = item->GetOrdinal();
        range.lastOrdinal = item->GetOrdinal();
    }
    range.rows = std::max(1, rows[1] - std::max(0, rows[0]));
    range.columns = std::max(1, columns[1] - std::max(0, columns[0]));
    return range;
}

int32_t NQReportCtrlLayout::GetContentWidthPercentile(int32_t samples, double fraction) {
    RecalcLayout();
    const int32_t step = std::max(1, GetItemCount() / std::max(samples, 1));
    std::vector<int32_t> widths;
    int32_t index = 0;
    for (const NQReportCtrlItem* item : Items()) {
        if (index++ % step == 0)
            widths.push_back(item->GetRect().left + item->GetIdealWidth(kWidthExact));
    }
    if (widths.empty())
        return 0;
    std::sort(widths.begin(), widths.end());
    const auto count = static_cast<int32_t>(widths.size());
    const int32_t at = std::max(0, std::min(count - 1, static_cast<int32_t>(count * fraction)));
    return widths[static_cast<size_t>(at)];
}

void NQReportCtrlLayout::SelectItemsInRect(const NQRect& band, NQSelectMode mode, NQSelectState state) {
    RecalcLayout();
    // The corners are pixels of the band, so that a straight drag down still crosses the rows.
    const NQRect normal{std::min(band.left, band.right), std::min(band.top, band.bottom),
                        std::max(band.left, band.right) + 1, std::max(band.top, band.bottom) + 1};
    NQItemArray items;
    for (NQReportCtrlItem* item : Items(NQItemWalk::Displayed)) {
        if (GetWidenedRect(*item).Intersects(normal))
            items.Add(item);
    }
    SetSelection(items, mode, state, NQReveal::Yes, 0);
}

NQStringArray NQReportCtrlLayout::SaveViewState(bool expanded) {
    const NQPoint scroll = GetDisplayedScroll();
    NQStringArray state;
    state.Add(NQString(scroll.x));
    state.Add(NQString(scroll.y));
    GetExpandedPaths(state, expanded);
    return state;
}

void NQReportCtrlLayout::RestoreViewState(const NQStringArray& state, uint32_t parts, bool expanded) {
    OnChange(kChangeRepaint);
    if ((parts & kRestoreTree) && state.GetCount() >= 2)
        RestoreExpanded(std::span<const NQString>(state.begin() + 2, state.end()), expanded);
    if (parts & kRestoreScroll)
        SetScrollPosition(NQTextToInt(state.GetAt(0).GetString()), NQTextToInt(state.GetAt(1).GetString()));
}
