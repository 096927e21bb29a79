#include "ui/report/columns/report_header.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/app/tools.h"
#include "ui/report/columns/column_report_ctrl.h"
#include "ui/report/columns/column_sizing.h"

namespace {

constexpr int32_t kDividerReach = 6;     // On either side of a column's right edge.
constexpr int32_t kDragThreshold = 16;   // Of travel before a pressed caption is dragged.
constexpr int32_t kTooltipDelayMs = 50;  // A cut caption is shown whole at once.

[[nodiscard]] bool IsFurtherThan(const NQPoint& a, const NQPoint& b, int32_t distance) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy > int64_t{distance} * distance;
}

}  // namespace

int32_t NQReportCtrlHeader::InsertColumn(int32_t index, const NQString& caption, int32_t width) {
    auto column = std::make_unique<CColumn>();
    column->name = caption;
    column->width = width;
    const int32_t inserted = m_columns.InsertAt(index, column.release());
    RecalcColumns();
    return inserted;
}

void NQReportCtrlHeader::RemoveAllColumns() {
    m_columns.RemoveAll();
    RecalcColumns();
}

NQReportCtrlHeader::CColumn* NQReportCtrlHeader::GetColumn(int32_t index) const {
    return m_columns.IsValidIndex(index) ? m_columns[index] : nullptr;
}

NQPointerArray<NQReportCtrlHeader::CColumn> NQReportCtrlHeader::GetColumns() const {
    NQPointerArray<CColumn> ordered;
    for (CColumn* column : m_columns)
        ordered.Add(column);
    std::sort(ordered.begin(), ordered.end(), [](const CColumn* a, const CColumn* b) {
        return a->displayPosition != b->displayPosition ? a->displayPosition < b->displayPosition : a->index < b->index;
    });
    return ordered;
}

void NQReportCtrlHeader::RecalcColumns(TellOwner tell) {
    for (int32_t i = 0; i < m_columns.GetCount(); ++i)
        m_columns[i]->index = i;
    const NQRect client = GetClientRect();
    int32_t x = 0;
    int32_t position = 0;
    for (CColumn* column : GetColumns()) {
        column->displayPosition = position++;
        column->rect = {x, client.top, x + column->width, client.bottom};
        x += column->width;
    }
    Redraw();
    if (tell == TellOwner::Yes && !m_owner.m_sizing) {
        m_owner.OnChange(kChangeRepaint);
        m_owner.OnChange(kChangeColumns);
    }
}

bool NQReportCtrlHeader::SetColumnWidth(int32_t column, int32_t width) {
    CColumn* record = GetColumn(column);
    if (!record)
        return false;
    width = NQClampColumnWidth(width);
    if (width == record->width)
        return false;
    record->width = width;
    RecalcColumns();
    return true;
}

bool NQReportCtrlHeader::MoveColumn(int32_t column, int32_t position) {
    CColumn* moved = GetColumn(column);
    position = std::clamp(position, 0, std::max(GetColumnCount() - 1, 0));
    if (!moved || moved->displayPosition == position)
        return false;

    NQPointerArray<CColumn> ordered = GetColumns();
    ordered.Remove(moved);
    ordered.InsertAt(position, moved);
    for (int32_t i = 0; i < ordered.GetCount(); ++i)
        ordered[i]->displayPosition = i;
    for (int32_t index = column; index < GetColumnCount(); ++index)
        m_owner.OnColumnMoved(index);
    RecalcColumns();
    return true;
}

NQRect NQReportCtrlHeader::GetScrolledRect(const CColumn& column) const {
    const int32_t scroll = column.frozen ? 0 : m_owner.GetDisplayedScroll().x;
    const int32_t shift = m_owner.GetItemsArea().left - GetRectInParent().left - scroll;
    return {column.rect.left + shift, column.rect.top, column.rect.right + shift, column.rect.bottom};
}

int32_t NQReportCtrlHeader::GetFrozenEdge(const CColumn& column) const {
    if (column.frozen)
        return 0;
    int32_t edge = 0;
    for (const CColumn* other : GetColumns()) {
        if (other->frozen)
            edge = GetScrolledRect(*other).right;
    }
    return edge;
}

int32_t NQReportCtrlHeader::HitTest(const NQPoint& point, Hit hit) const {
    if (hit == Hit::DropPlace)
        return FindDropPlace(point.x);
    for (const CColumn* column : m_columns) {
        const NQRect rect = GetScrolledRect(*column);
        const bool inWidth = point.x >= rect.left && point.x < rect.right;
        const bool inHeight = point.y >= rect.top && point.y < rect.bottom;
        switch (hit) {
        case Hit::Caption:
            if (inWidth && inHeight)
                return column->index;
            break;
        case Hit::Column:
            if (inWidth)
                return column->index;
            break;
        default:
            if (inHeight && std::abs(point.x - rect.right) <= kDividerReach && m_owner.CanResizeColumn(column->index))
                return column->index;
            break;
        }
    }
    return kNoColumn;
}

// A column released on its own place stays there, whichever half of it holds the cursor.
int32_t NQReportCtrlHeader::FindDropPlace(int32_t x) const {
    const NQPointerArray<CColumn> ordered = GetColumns();
    if (ordered.IsEmpty())
        return kNoColumn;
    const int32_t under = HitTest({x, GetScrolledRect(*ordered[0]).top}, Hit::Column);
    if (under == kNoColumn)
        return x < 0 ? ordered[0]->index : ordered.GetLast()->index;

    const CColumn& column = *m_columns[under];
    const CColumn* dragged = GetColumn(m_draggedColumn);
    if (dragged == &column)
        return column.index;
    const NQRect rect = GetScrolledRect(column);
    const CColumn* candidate = &column;
    if (x > (rect.left + rect.right) / 2) {
        if (column.displayPosition + 1 >= ordered.GetCount())
            return ordered.GetLast()->index;
        candidate = ordered[column.displayPosition + 1];
    }
    if (dragged && dragged->displayPosition <= column.displayPosition)
        return candidate->displayPosition > 0 ? ordered[candidate->displayPosition - 1]->index : ordered[0]->index;
    return candidate->index;
}

void NQReportCtrlHeader::OnLayout(CLayoutHelper& helper) {
    NQControlWnd::OnLayout(helper);
    RecalcColumns(TellOwner::No);
}

void NQReportCtrlHeader::OnInitialize() {
    NQControlWnd::OnInitialize();
    SetTooltipDelay(kTooltipDelayMs);
}

void NQReportCtrlHeader::OnLButtonDown(const NQPoint& point) {
    NQControlWnd::OnLButtonDown(point);
    m_pressPoint = point;
    m_pressedColumn = HitTest(point, Hit::Caption);
    m_resizedColumn = HitTest(point, Hit::Divider);
    if (const CColumn* resized = GetColumn(m_resizedColumn))
        m_grabOffset = GetScrolledRect(*resized).right - point.x;
    SetCapture();
    Redraw();
}

void NQReportCtrlHeader::TrackMouseMove(const NQPoint& point) {
    NQControlWnd::TrackMouseMove(point);
    if (IsResizing()) {
        ResizeTo(point.x);
    } else if (m_pressedColumn != kNoColumn && m_draggedColumn == kNoColumn && !m_ownerBusy &&
               IsFurtherThan(point, m_pressPoint, kDragThreshold)) {
        m_draggedColumn = m_pressedColumn;
    }
    Redraw();
}

void NQReportCtrlHeader::ResizeTo(int32_t x) {
    const CColumn* column = GetColumn(m_resizedColumn);
    if (!column)
        return;
    const int32_t delta = m_grabOffset + x - GetScrolledRect(*column).right;
    if (delta != 0 && SetColumnWidth(m_resizedColumn, column->width + delta))
        m_widthChanged = true;
}

void NQReportCtrlHeader::OnLButtonUp(const NQPoint& point) {
    ReleaseCapture();
    const NQWndDeleteProbe probe(this);
    NQControlWnd::OnLButtonUp(point);
    if (probe.IsDeleted())
        return;
    if (IsResizing()) {
        TrackMouseMove(point);
        if (m_widthChanged)
            m_owner.OnColumnsChanged();
    } else if (m_draggedColumn != kNoColumn) {
        DropColumn(point);
    }
    m_pressedColumn = m_resizedColumn = m_draggedColumn = kNoColumn;
    m_grabOffset = 0;
    m_widthChanged = false;
    Redraw();
}

void NQReportCtrlHeader::DropColumn(const NQPoint& point) {
    const CColumn* target = GetColumn(HitTest(point, Hit::DropPlace));
    if (target && MoveColumn(m_draggedColumn, target->displayPosition))
        m_owner.OnColumnsChanged();
}

void NQReportCtrlHeader::OnLButtonClick(const NQPoint& /*point*/) {
    if (!IsIdle())
        return;
    m_owner.SetFocus();
    CallOwner(&NQColumnReportCtrl::OnHeaderClick, m_pressedColumn);
}

void NQReportCtrlHeader::OnLButtonDblClk(const NQPoint& point) {
    m_owner.SetFocus();
    const int32_t column = HitTest(point, Hit::Divider);
    if (column == kNoColumn)
        return;
    m_owner.SizeColumns(column, column, NQColumnSizing::Content);
    m_owner.OnColumnsChanged();
    m_resizedColumn = kNoColumn;
}

void NQReportCtrlHeader::OnRButtonUp(const NQPoint& point) {
    NQControlWnd::OnRButtonUp(point);
    m_owner.SetFocus();
    CallOwner(&NQColumnReportCtrl::OnHeaderRightClick, HitTest(point, Hit::Caption));
}

// The owner may pump messages in its hook; meanwhile the header starts nothing of its own.
void NQReportCtrlHeader::CallOwner(void (NQColumnReportCtrl::*hook)(int32_t), int32_t column) {
    const NQWndDeleteProbe probe(this);
    m_ownerBusy = true;
    (m_owner.*hook)(column);
    if (!probe.IsDeleted())
        m_ownerBusy = false;
}

const wchar_t* NQReportCtrlHeader::GetCursorId(const NQPoint& point) {
    return HitTest(point, Hit::Divider) != kNoColumn ? IDC_SIZEWE : NQControlWnd::GetCursorId(point);
}

NQString NQReportCtrlHeader::GetTooltipText(const NQPoint& point) {
    if (!IsIdle())
        return {};
    const CColumn* column = GetColumn(HitTest(point, Hit::Caption));
    if (!column || !column->truncated)
        return {};
    SetTooltipAnchor(ClientToScreen(column->captionRect.TopLeft()));
    return column->name;
}
