#include "ui/report/columns/column_report_ctrl.h"

#include <algorithm>

#include "runtime/app/tools.h"

namespace {

// Added to the height of a line of the default font.
constexpr int32_t kHeaderPadding = 6;

[[nodiscard]] int32_t GetHeaderTextHeight() {
    return NQMeasureText(L"").cy;
}

}  // namespace

int32_t NQColumnReportCtrl::InsertColumn(int32_t index, const NQString& caption, int32_t width) {
    NQReportCtrlHeader* header = ShowHeader();
    if (!header)
        return kNoColumn;
    if (index == kLastColumn)
        index = header->GetColumnCount();
    return header->InsertColumn(index, caption, width == kNone ? NQReportCtrlHeader::kDefaultColumnWidth : width);
}

NQReportCtrlHeader* NQColumnReportCtrl::ShowHeader() {
    if (!m_header) {
        auto header = std::make_unique<NQReportCtrlHeader>(*this);
        if (header->Create(this))
            m_header = AdoptControl(std::move(header));
    }
    return GetHeader();
}

void NQColumnReportCtrl::SetHeaderVisible(bool visible) {
    if (m_headerVisible == visible)
        return;
    m_headerVisible = visible;
    OnChange(kChangeRepaint);
    OnChange(kChangeColumns);
}

int32_t NQColumnReportCtrl::GetColumnCount() const {
    const NQReportCtrlHeader* header = GetHeader();
    return header ? header->GetColumnCount() : 0;
}

NQNumberArray<int32_t> NQColumnReportCtrl::GetColumnOrder() const {
    NQNumberArray<int32_t> order;
    if (const NQReportCtrlHeader* header = GetHeader()) {
        for (const NQReportCtrlHeader::CColumn* column : header->GetColumns())
            order.Add(column->index);
    }
    return order;
}

int32_t NQColumnReportCtrl::ColumnToDisplayPosition(int32_t column) const {
    const NQReportCtrlHeader::CColumn* record = FindColumn(column);
    return record ? record->displayPosition : kNoColumn;
}

int32_t NQColumnReportCtrl::DisplayPositionToColumn(int32_t position) const {
    const NQNumberArray<int32_t> order = GetColumnOrder();
    return order.IsValidIndex(position) ? order[position] : kNoColumn;
}

const NQReportCtrlHeader::CColumn* NQColumnReportCtrl::FindColumn(int32_t index) const {
    const NQReportCtrlHeader* header = GetHeader();
    return header ? header->GetColumn(index) : nullptr;
}

bool NQColumnReportCtrl::SetColumnWidth(int32_t column, int32_t width) {
    NQReportCtrlHeader* header = GetHeader();
    if (!header)
        return false;
    if (width < 0) {
        RecalcLayout();
        width = GetItemsArea().Width();
    }
    return header->SetColumnWidth(column, width);
}

NQRect NQColumnReportCtrl::GetColumnRect(int32_t column, bool scrolled) {
    RecalcLayout();
    const NQReportCtrlHeader::CColumn* record = FindColumn(column);
    if (!record)
        return {};
    const int32_t scroll = scrolled && !record->frozen ? GetDisplayedScroll().x : 0;
    const NQRect header = GetHeader()->GetRectInParent();
    const int32_t left = record->rect.left + GetItemsArea().left - scroll;
    return {left, header.top, left + record->width, header.bottom};
}

NQRect NQColumnReportCtrl::GetCellRect(const NQReportCtrlItem& item, int32_t column) {
    const NQRect row = GetItemViewRect(item);
    const NQRect columnRect = GetColumnRect(column);
    if (row.IsEmpty() || !FindColumn(column))
        return {};
    return {columnRect.left, row.top, columnRect.right, row.bottom};
}

std::vector<NQRect> NQColumnReportCtrl::GetCellRects(const NQReportCtrlItem& item) {
    RecalcLayout();
    const NQRect row = GetItemViewRect(item);
    const NQRect area = GetItemsArea();
    std::vector<NQRect> cells;
    cells.reserve(static_cast<size_t>(GetColumnCount()));
    for (int32_t column = 0; column < GetColumnCount(); ++column) {
        const NQRect rect = GetColumnRect(column);
        const bool shows = rect.Width() > 0 && rect.right > area.left && rect.left < area.right;
        cells.push_back(shows ? NQRect{rect.left, row.top, rect.right, row.bottom} : NQRect{});
    }
    return cells;
}

bool NQColumnReportCtrl::DrawGridLines(CGDIBuffer& buffer, const NQRect& row) {
    if (!buffer.GetSurface() || !UsesColumns() || !GetTheme().shading)
        return false;
    INQImage& surface = *buffer.GetSurface();
    const NQRect clip = surface.GetClip();
    for (int32_t column = 0; column < GetColumnCount(); ++column) {
        const NQRect rect = GetColumnRect(column);
        int32_t frozenEdge = 0;
        GetFrozenEdge(column, frozenEdge);
        std::optional<NQClipScope> clipped;
        if (frozenEdge > 0 && !clip.IsEmpty())
            clipped.emplace(surface, NQRect{std::max(clip.left, frozenEdge), clip.top, clip.right, clip.bottom});
        surface.DrawLine({rect.right - 1, row.top - 1}, {rect.right - 1, row.bottom}, GetTheme().colors.grid);
    }
    return true;
}

NQSize NQColumnReportCtrl::GetIdealSize(const NQSizeRequest& request) {
    NQSize size = NQReportCtrlEx::GetIdealSize(request);
    if (m_headerVisible && GetHeader())
        size.cy += GetHeaderTextHeight() + Scale(kHeaderPadding);
    return size;
}

void NQColumnReportCtrl::OnChange(uint32_t changes) {
    if (changes & kChangeScrollX) {
        if (NQReportCtrlHeader* header = GetHeader())
            header->Redraw();
    }
    NQReportCtrlEx::OnChange(changes);
}

NQReportCtrlItem* NQColumnReportCtrl::ItemFromPoint(const NQPoint& point, int32_t* column, HitArea area) {
    NQReportCtrlItem* item = NQReportCtrlEx::ItemFromPoint(point, column, area);
    if (!column)
        return item;
    *column = 0;
    if (const NQReportCtrlHeader* header = UsesColumns() ? GetHeader() : nullptr) {
        const NQPoint inHeader = point - header->GetRectInParent().TopLeft();
        const int32_t hit = header->HitTest(inHeader, NQReportCtrlHeader::Hit::Column);
        if (hit != kNoColumn)
            *column = hit;
    }
    return item;
}

void NQColumnReportCtrl::GetFrozenEdge(int32_t column, int32_t& left) {
    const NQReportCtrlHeader::CColumn* record = FindColumn(column);
    if (!record)
        return;
    const int32_t edge = GetHeader()->GetFrozenEdge(*record);
    if (edge > 0)
        left = std::max(left, edge + GetHeader()->GetRectInParent().left);
}

NQSortInfo NQColumnReportCtrl::GetSortInfo(int32_t column) const {
    if (column == GetSortColumn())
        return {0, IsSortAscending()};
    return {};
}

void NQColumnReportCtrl::OnHeaderClick(int32_t column) {
    if (!m_sortOnHeaderClick)
        return;
    SetSortOrder(column, column == GetSortColumn() ? !IsSortAscending() : true);
    if (NQReportCtrlHeader* header = GetHeader())
        header->Redraw();
}

bool NQColumnReportCtrl::IsCellEditable(const NQItemArray& items, int32_t column) {
    if (!UsesColumns() || column < 0 || column >= GetColumnCount())
        return false;
    return NQReportCtrlEx::IsCellEditable(items, column);
}

NQRect NQColumnReportCtrl::GetCellEditRect(const NQItemArray& items, int32_t column) {
    if (items.IsEmpty() || !items[0])
        return {};
    return ClientToContent(GetCellRect(*items[0], column));
}

void NQColumnReportCtrl::LayoutDecorations(CLayoutHelper& helper) {
    NQReportCtrlHeader* header = ShowHeader();
    AutoSizeColumns(helper.remaining);

    NQRect headerRect;
    if (header && UsesColumns() && m_headerVisible) {
        const int32_t measured = GetHeaderTextHeight() + kHeaderPadding;
        const int32_t height = measured < 0 ? helper.remaining.Height() : std::min(measured, helper.remaining.Height());
        headerRect = {helper.remaining.left, helper.remaining.top, helper.remaining.right,
                      helper.remaining.top + height};
        helper.remaining.top += height;
    }
    LayoutColumns(helper.remaining);
    if (header) {
        header->MoveWindow(headerRect);
        header->SetVisible(!headerRect.IsEmpty());
        header->Redraw();
    }
    NQReportCtrlEx::LayoutDecorations(helper);
}

void NQColumnReportCtrl::AutoSizeColumns(const NQRect& remaining) {
    const int32_t width = GetClientRect().Width();
    if (width == m_lastClientWidth)
        return;
    m_lastClientWidth = width;
    const NQReportCtrlHeader* header = GetHeader();
    const NQColumnSizing sizing = GetAutoSizeMode();
    if (!UsesColumns() || !header || header->IsResizing() || sizing == NQColumnSizing::None)
        return;
    m_sizing = true;
    SizeColumns(0, kLastColumn, sizing, remaining.Width() - GetScrollbarSizes().cx);
    m_sizing = false;
}

void NQColumnReportCtrl::LayoutColumns(const NQRect& remaining) {
    m_columnsWidth = kNone;
    NQReportCtrlHeader* header = GetHeader();
    if (!header || header->GetColumnCount() == 0 || !UsesColumns())
        return;
    if (header->GetColumnCount() == 1 && !m_headerVisible) {
        int32_t width = remaining.Width() - GetScrollbarSizes().cx;
        if (width < 0)
            width = GetClientRect().Width();
        m_sizing = true;
        header->SetColumnWidth(0, width);
        m_sizing = false;
    }
    for (const NQReportCtrlHeader::CColumn* column : header->GetColumns())
        m_columnsWidth = std::max(m_columnsWidth, column->rect.right);
}
