// Placing the items: the areas of the control, the rows and grid cells, and the loop that drops unneeded bars.
#include "ui/report/model/report_layout.h"

#include "ui/core/window/wnd.h"

namespace {

// Below this, a client is too small to give room to a bar.
constexpr int32_t kMinLengthForScrollbar = 40;

}  // namespace

// Only raises marks; the work waits for RecalcLayout, so several changes in a row cost a single
// layout.
void NQReportCtrlLayout::OnChange(uint32_t changes) {
    if (changes & kChangeGeometry)
        m_layoutDirty = true;
    if (changes & kChangeScrollX)
        m_horizontalScrollMoved = true;
    if (changes & kChangeScroll)
        m_scrollMoved = true;
    NQReportCtrlData::OnChange(changes);
}

NQRect NQReportCtrlLayout::GetClientArea() {
    NQWnd* window = GetWindow();
    return window ? window->GetClientRect() : NQRect{};
}

void NQReportCtrlLayout::SetExpandButtonsAtRight(bool topLevel, bool nested) {
    m_topLevelButtonsAtRight = topLevel;
    m_nestedButtonsAtRight = nested;
    OnChange(kChangeItemSize);
}

bool NQReportCtrlLayout::HasExpandButtonAtRight(const NQReportCtrlItem& item) const {
    return item.IsTopLevel() ? m_topLevelButtonsAtRight : m_nestedButtonsAtRight;
}

void NQReportCtrlLayout::RecalcLayout(bool force) {
    // A hook of the layout that asks for one gets the layout in progress.
    if (m_inLayout)
        return;
    // The exchange stands before `force`, so that a forced layout takes the mark down as well. As
    // it falls before the work starts, a geometry change made during the layout raises it again
    // for the next call.
    if (m_layoutDirty.exchange(false) || force)
        LayOut();
    // LayOut may itself have moved the scroll position, which raises these marks anew; they are
    // served once m_inLayout is down.
    ServeScrollMarks();
}

void NQReportCtrlLayout::ServeScrollMarks() {
    if (m_horizontalScrollMoved.exchange(false)) {
        // The header follows the content sideways.
        CLayoutHelper decorations(GetContentRect());
        LayoutDecorations(decorations);
    }
    if (m_scrollMoved.exchange(false)) {
        OnScrollMoved();
        // Drops a mark that OnScrollMoved raised itself, so the hook does not run again on its own
        // account.
        m_scrollMoved = false;
    }
}

// Starts with every permitted bar in place and takes away those that prove unneeded. A dropped bar
// does not come back within the same layout, so the loop runs three times at most.
void NQReportCtrlLayout::LayOut() {
    m_horizontalScrollMoved = false;
    m_scrollMoved = false;
    m_inLayout = true;
    OnBeforeLayout();

    m_clientRect = GetClientArea();
    NQSize bars = GetAllowedScrollbars();
    NQScrollbarRects rects;
    for (;;) {
        rects = LayoutAreas(bars);
        LayoutItems();
        // The maxima follow from the areas and items just placed, so the old position has to be
        // clamped to them again, for instance after the content has shrunk.
        SetScrollPosition(m_scroll.x, m_scroll.y, NQScrollMotion::Smooth);
        OnScrollMoved();
        // Without this bar its strip goes to the items, so everything is placed again before the
        // vertical bar is judged: the added height may be what makes that one needless.
        if (bars.cy > 0 && !NeedsHorizontalScrollbar(&m_itemsArea)) {
            bars.cy = 0;
            OnScrollMoved();
            continue;
        }
        if (bars.cx > 0 && !NeedsVerticalScrollbar(&m_itemsArea)) {
            bars.cx = 0;
            continue;
        }
        break;
    }
    PlaceScrollbars(rects);
    OnAfterLayout();
    m_inLayout = false;
}

NQSize NQReportCtrlLayout::GetAllowedScrollbars() {
    NQSize bars = GetScrollbarSizes();
    // A horizontal bar costs height and a vertical one width, so each is tested against the length
    // it would use up.
    if (!CanScrollHorizontally() || m_clientRect.Height() < kMinLengthForScrollbar)
        bars.cy = 0;
    if (!CanScrollVertically() || m_clientRect.Width() < kMinLengthForScrollbar)
        bars.cx = 0;
    return bars;
}

// Cuts the client area down from the outside: border, margins, decorations, then bars. With
// content of 200 x 100 and bars of 17, the items get 183 x 83, each bar ends where the items do,
// and the corner is the 17 x 17 left over.
NQScrollbarRects NQReportCtrlLayout::LayoutAreas(const NQSize& bars) {
    m_frameRect = m_border ? m_clientRect.Deflated(1, 1) : m_clientRect;
    CLayoutHelper decorations(GetContentRect());
    LayoutDecorations(decorations);
    const NQRect content = decorations.remaining;

    NQScrollbarRects rects;
    NQRect items = content;
    if (bars.cx > 0) {
        const int32_t width = std::min(content.Width(), bars.cx);
        rects.vertical = {content.right - width, content.top, content.right, content.bottom};
        items.right = rects.vertical.left;
    }
    if (bars.cy > 0) {
        const int32_t height = std::min(content.Height(), bars.cy);
        rects.horizontal = {content.left, content.bottom - height, items.right, content.bottom};
        items.bottom = rects.horizontal.top;
        if (bars.cx > 0) {
            rects.vertical.bottom = items.bottom;
            rects.corner = {rects.vertical.left, items.bottom, rects.vertical.right, content.bottom};
        }
    }
    m_itemsArea = items;
    return rects;
}

void NQReportCtrlLayout::LayoutItems() {
    // With no items this stays at -1, which makes the horizontal maximum negative, so nothing
    // scrolls sideways.
    m_widestRight = -1;
    m_contentBottom = -1;
    OnBeforeItemsLayout();
    // Must come before the placing, since LayoutItem takes a column that is still set for a sign
    // that the item already has its place.
    NumberItems();
    Pen pen;
    LayoutItem(*GetRoot(), pen, Placing::Shown);
}

void NQReportCtrlLayout::NumberItems() {
    m_itemsByOrdinal.clear();
    m_largestImageCount = 0;
    for (NQReportCtrlItem* item : Items()) {
        item->m_rect = {};
        item->m_row = -1;
        item->m_column = kNoColumn;
        // An excluded item gets no ordinal, yet it can still be placed and take up a row.
        if (item->IsExcluded()) {
            item->m_ordinal = kNoOrdinal;
            continue;
        }
        // The ordinal is the item's index in m_itemsByOrdinal, so both have to be assigned
        // together.
        item->m_ordinal = static_cast<int32_t>(m_itemsByOrdinal.size());
        m_itemsByOrdinal.push_back(item);
        m_largestImageCount = std::max(m_largestImageCount, item->GetImages().GetCount());
    }
}

// Places an item, then its children below it, moving the pen down as it goes. Inside a collapsed
// item the recursion goes on without placing anything, so those items keep the empty rectangle and
// the row of -1 from NumberItems.
void NQReportCtrlLayout::LayoutItem(NQReportCtrlItem& item, Pen& pen, Placing placing) {
    // In a grid, the first item of a row places its siblings along with itself. When their own
    // turn comes they have a column and skip this, but their children are still laid out.
    if (item.m_column == kNoColumn && !item.IsRoot() && placing == Placing::Shown) {
        if (!item.SpansAllColumns() && (m_gridColumns != 1 || item.IsTile()))
            PlaceRow(item, pen);
        else
            PlaceItem(item, pen, 0, 1, true);
        // The first item's height counts for the whole row.
        pen.y += item.m_rect.Height();
        ++pen.row;
    }
    const int32_t indent = item.IsRoot() ? 0 : item.GetIndent(*this);
    pen.x += indent;
    const Placing children = item.IsExpanded() ? placing : Placing::InsideCollapsed;
    // The children of a suppressed item are not visited at all, even if it is expanded.
    const bool suppressed = item.HasFlag(kItemSuppressed);
    const bool showsChildren = children == Placing::Shown && !item.IsRoot() && !suppressed;
    if (showsChildren)
        pen.y += item.GetChildrenTopSpacing();
    if (!suppressed) {
        for (int32_t i = 0; i < item.GetChildCount(); ++i)
            LayoutItem(*item.GetChild(i), pen, children);
    }
    if (showsChildren)
        pen.y += item.GetChildrenBottomSpacing();
    pen.x -= indent;

    // Done before the spacing after the item is added, so that the gap stays outside its
    // rectangle.
    if (item.EnclosesChildren())
        item.m_rect.bottom = pen.y;
    if (placing == Placing::Shown)
        pen.y += item.GetSpacingAfter();
    m_contentBottom = std::max(m_contentBottom, pen.y);
}

void NQReportCtrlLayout::PlaceRow(NQReportCtrlItem& first, Pen& pen) {
    int32_t count = 1;
    // Tiles go on joining the row beyond the grid's columns: with one grid column, three tiles in
    // succession make one row of three cells.
    for (const NQReportCtrlItem* next = first.GetNext(); next && (count < m_gridColumns || next->IsTile());
         next = next->GetNext())
        ++count;
    const int32_t cells = std::max(m_gridColumns, count);
    NQReportCtrlItem* item = &first;
    for (int32_t column = 0; column < count; ++column, item = item->GetNext())
        PlaceItem(*item, pen, column, cells, column == count - 1);
}

void NQReportCtrlLayout::PlaceItem(NQReportCtrlItem& item, const Pen& pen, int32_t column, int32_t cells, bool isLast) {
    const int32_t areaWidth = m_itemsArea.Width();
    int32_t left = pen.x;
    int32_t width = areaWidth - pen.x;
    if (cells > 1) {
        const int32_t gap = item.GetColumnGap();
        // An area of 322 with three cells and a gap of 10 gives (322 - 20) / 3 = 100, so the cells
        // start at 0, 110 and 220. The last one runs to the edge and is 102 wide, which takes up
        // the remainder of the division; it also covers cells that a short row leaves empty.
        const int32_t cellWidth = (areaWidth - (cells - 1) * gap - pen.x) / cells;
        left += (cellWidth + gap) * column;
        width = isLast ? areaWidth - left : cellWidth;
    }
    const int32_t minWidth = GetMinItemWidth();
    if (minWidth > 0)
        width = std::max(width, minWidth);
    int32_t height = item.GetHeight();
    if (m_pageMode && !item.IsExcluded()) {
        width = areaWidth;
        height = m_itemsArea.Height();
    }

    item.m_rect = {left, pen.y, left + width, pen.y + height};
    item.m_row = pen.row;
    item.m_column = column;
    // A row that wants no width of its own, as a list's, still reaches as far as the columns.
    const int32_t ideal = item.GetIdealWidth();
    // Counts the width an item wants, not the one it got, as a row stretched to the area would
    // otherwise hide that its text is wider.
    m_widestRight = std::max({m_widestRight, ideal > 0 ? left + ideal : -1, minWidth});
}
