// How the navigation keys of an open in-place editor take it to another cell.

#include "ui/report/editing/edit_report_ctrl.h"

bool NQInPlaceEditReportCtrl::MoveEdit(uint32_t key) {
    if (!m_keyboardMovesEdit)
        return false;
    ValidateItem(m_clickedItem);
    const int32_t row = GetItemOrdinal(m_clickedItem);
    const int32_t lastRow = GetRowCount() - 1;
    const int32_t column = m_editedColumn;

    int32_t target = row;
    switch (key) {
    case VK_TAB:
        MoveEditSideways(row, NQIsKeyDown(VK_SHIFT) ? -1 : 1);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        MoveEditSideways(row, key == VK_LEFT ? -1 : 1);
        return true;
    case VK_RETURN:
    case VK_DOWN:
        target = row + 1;  // Past the last row there is no item, and the selection is edited again.
        break;
    case VK_UP:
        if (row <= 0)
            return true;
        target = row - 1;
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        const int32_t page = CountVisibleRows().GetPageStep();
        target = std::max(0, std::min(lastRow, key == VK_PRIOR ? row - page : row + page));
        break;
    }
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = lastRow;
        break;
    default:
        return true;
    }
    BeginEditCell(GetItemByOrdinal(target), column);
    return true;
}

// Goes through the cells in reading order, wrapping at both ends, to the next that may be edited. It gives up once
// every cell has been tried, since the start itself may be a cell that no longer exists.
void NQInPlaceEditReportCtrl::MoveEditSideways(int32_t row, int32_t step) {
    const int32_t columns = GetColumnCount();
    const int32_t rows = GetRowCount();
    if (columns < 1 || rows < 1)
        return;
    const int32_t startRow = row;
    const int32_t startPosition = ColumnToDisplayPosition(m_editedColumn);
    int32_t position = startPosition;
    for (int64_t tried = 0; tried < int64_t{rows} * columns; ++tried) {
        position += step;
        if (position < 0) {
            position = columns - 1;
            row = row <= 0 ? rows - 1 : row - 1;
        } else if (position >= columns) {
            position = 0;
            row = row + 1 >= rows ? 0 : row + 1;
        }
        if (row == startRow && position == startPosition)
            return;
        NQReportCtrlItem* item = GetItemByOrdinal(row);
        const int32_t column = DisplayPositionToColumn(position);
        if (item && IsCellEditable(NQItemsOf(item), column)) {
            BeginEditCell(row == startRow ? nullptr : item, column);
            return;
        }
    }
}
