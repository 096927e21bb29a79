/*
 * Adds rows, tiles, check boxes and formatted cells to the column control. Whatever depends on a
 * cell's look goes through GetCellFormat: measuring a column calls it directly, while truncation,
 * lasso, cursor and hot-button questions go through DescribeCell, so that they agree with what the
 * rows paint. Setting tiles switches several of these answers at once, among them the grid
 * columns, the horizontal scroll bar and where a lasso may start. The image strips belong to the
 * control and are handed out as plain pointers, which end with the strip.
 */
#include "ui/report/list/list_report_ctrl.h"

#include <new>

#include "runtime/app/tools.h"
#include "ui/core/native/window_utilities.h"
#include "ui/report/list/list_item.h"

namespace {

constexpr int32_t kCheckBoxSize = 16;
constexpr int32_t kCheckBoxStates = 3;  // Unchecked, checked and grayed, side by side.
constexpr int32_t kSortMarkRoom = 24;
constexpr int32_t kCellPadding = 10;
constexpr int32_t kProgressRoom = 80;
constexpr int32_t kHighestMarkedSortLevel = 3;

}  // namespace

NQListReportCtrl::NQListReportCtrl() {
    SetAutoExpandSelection(false);
    SetHorizontalKeyNavigation(true);
    SetTrackDropTarget(false);
    SetSelectNeighbourOnRemove(false);
    GetTheme().alternative = false;
    GetTheme().shading = NQListTheme::ReadShadingSetting();
    SetClickMayEmptySelection(true);
    SetLassoEnabled(true);
}

NQListReportCtrl::~NQListReportCtrl() = default;

NQOwnedItem NQListReportCtrl::CreateItem() {
    // The row is built in memory from the model's pool, so its Delete runs the destructor without
    // freeing anything. Without room the result is an empty owner, which InsertItem turns into
    // null.
    void* room = AllocateItem(sizeof(NQListReportCtrlItem));
    return room ? NQOwnedItem(new (room) NQListReportCtrlItem(*this)) : NQOwnedItem();
}

NQReportCtrlItem* NQListReportCtrl::InsertItem(int32_t position, const NQString& text, int32_t icon) {
    const int32_t rows = GetRowCount();
    NQOwnedItem row = CreateItem();
    if (!row)
        return nullptr;
    // Text and icon are set while the row is still outside the tree, so it is complete when the
    // insertion is announced.
    if (!text.IsEmpty())
        row->SetCellText(text, 0);
    row->SetIcon(icon);
    row->SetUserData(0);
    // True from position = rows upwards. With three rows, 3 or more appends, 1 goes after the row
    // of ordinal 0, and 0 or less goes first. In an empty list position 0 appends as well.
    if (position - 1 >= rows - 1)
        return NQColumnReportCtrl::InsertItem(std::move(row));  // Appending needs no layout.
    if (position <= 0)
        return NQColumnReportCtrl::InsertItem(std::move(row), nullptr, NQItemPosition::kFirst);
    return NQColumnReportCtrl::InsertItem(std::move(row), nullptr,
                                          NQItemPosition::After(GetItemByOrdinal(position - 1)));
}

NQRect NQListReportCtrl::GetRowRect(int32_t ordinal, RowPart part) {
    const NQReportCtrlItem* row = GetItemByOrdinal(ordinal);
    NQRect rect = row ? GetItemViewRect(*row) : NQRect();
    // Slightly narrower than high: a row 20 high gives a part 18 wide.
    if (part == RowPart::LeadingSquare)
        rect.right = rect.left + rect.Height() - 2;
    return rect;
}

INQImage* NQListReportCtrl::GetRowImage(RowImage key) const {
    // The control keeps the ownership; the pointer is good until SetRowImage replaces the strip
    // or, for the check boxes, until they are switched off.
    return key == RowImage::States ? m_stateStrip.get() : m_checkBoxStrip.get();
}

void NQListReportCtrl::SetRowImage(NQOwned<INQImage> strip, RowImage key) {
    (key == RowImage::States ? m_stateStrip : m_checkBoxStrip) = std::move(strip);
    Redraw();
}

void NQListReportCtrl::SetTiles(const std::optional<Tiles>& tiles) {
    m_tiles = tiles;
    OnChange(kChangeRepaint);
    OnChange(kChangeItemSize | kChangeColumns);
}

void NQListReportCtrl::SetInsertionMark(const InsertionMark& mark) {
    m_insertionMark = mark;
    Redraw();
}

void NQListReportCtrl::SetCheckBoxes(bool on) {
    NQColumnReportCtrl::SetCheckBoxes(on);
    // Switching off drops the strip, even one set through SetRowImage, so switching on again
    // starts from the built-in one. A strip set before switching on is kept.
    if (!on)
        m_checkBoxStrip.reset();
    else if (!m_checkBoxStrip)
        m_checkBoxStrip = MakeCheckBoxStrip();
    OnChange(kChangeRepaint);
}

// Null when no image can be made: then no check box is drawn.
NQOwned<INQImage> NQListReportCtrl::MakeCheckBoxStrip() {
    const int32_t side = Scale(kCheckBoxSize);
    NQOwned<INQImage> strip = NQCreateImage({side * kCheckBoxStates, side});
    if (!strip)
        return strip;
    CGDIBuffer buffer(strip.get());
    // The value of a state is its frame number: at a side of 16 the state with value 1 is painted
    // from x = 16 to 32. The values must therefore stay within 0 to 2 to fit the strip.
    for (const NQCheckState state : {NQCheckState::Unchecked, NQCheckState::Checked, NQCheckState::Mixed})
        PaintCheckBox(state, buffer, NQRect::At({static_cast<int32_t>(state) * side, 0}, {side, side}));
    strip->SetCellSize({side, side});
    return strip;
}

NQListReportCtrlCell NQListReportCtrl::DescribeCell(const NQReportCtrlItem& item, int32_t column,
                                                    std::optional<NQPoint> pointer) {
    NQListReportCtrlCell cell(*this, GetItemOrdinal(&item), column);
    // Rectangle and pointer go in before GetCellFormat, which may look at them. The point is not
    // tested against the cell; whoever passes one says that it lies there.
    cell.cellRect = GetCellRect(item, column);
    if (pointer) {
        cell.pointer = *pointer;
        cell.pointerOverCell = true;
    }
    GetCellFormat(cell);
    return cell;
}

// Adds up the widths of what the cell shows. At a scale of 1, a text 50 wide with a progress bar
// in a sorted column gives 50 + 80 + 24 + 10 = 164. The cell has no rectangle or pointer here, so
// a format that depends on them does not see them when the column is sized.
int32_t NQListReportCtrl::MeasureCell(int32_t column, const NQReportCtrlItem& item, INQFont* font) {
    NQListReportCtrlCell cell(*this, GetItemOrdinal(&item), column);
    GetCellFormat(cell);
    int32_t width = 0;
    bool counted = false;
    if (!cell.noText) {
        // Text from GetCellFormat replaces the row's own, even when it is empty.
        NQString text = cell.textGiven ? cell.text : item.GetCellText(column);
        if (m_maxMeasuredLength >= 1 && text.GetLength() > m_maxMeasuredLength)
            text = text.Left(m_maxMeasuredLength);
        if (!text.IsEmpty()) {
            width = NQMeasureText(text, font, kTextLeft, kUnlimitedWidth).cx;
            counted = true;
        }
    }
    // The size without the gap tells whether there is an image at all; the gap must not turn a
    // cell without one into content.
    if (cell.GetImageSize(NQListReportCtrlCell::Gap::Without).cx > 0) {
        width += cell.GetImageSize(NQListReportCtrlCell::Gap::With).cx;
        counted = true;
    }
    if (cell.progress >= 0) {
        width += kProgressRoom;
        counted = true;
    }
    // Room for the sort mark widens the cell but is not content: a cell with nothing else still
    // returns kNone, even in a sorted column.
    const int32_t level = GetSortInfo(column).level;
    if (level >= 0 && level <= kHighestMarkedSortLevel)
        width += Scale(kSortMarkRoom);
    return counted ? width + kCellPadding : NQListReportCtrlCell::kNone;
}

std::optional<NQTruncatedText> NQListReportCtrl::IsTextTruncated(const NQReportCtrlItem& item, int32_t column) {
    if (m_tiles)
        return std::nullopt;
    const NQListReportCtrlCell cell = DescribeCell(item, column);
    bool truncated = false;
    const NQRect text = cell.MeasureTextRect(GetFont().Get(), &truncated);
    if (!truncated)
        return std::nullopt;
    return NQTruncatedText{ClientToScreenRect(text)};
}

bool NQListReportCtrl::CanStartLasso(const NQPoint& pressPoint) {
    if (!NQColumnReportCtrl::CanStartLasso(pressPoint))
        return false;
    if (m_tiles)
        return true;
    int32_t column = 0;
    const NQReportCtrlItem* row = ItemFromPoint(pressPoint, &column);
    if (!row)
        return true;
    // Over a row, a lasso starts only beside the text. A press on the text itself is left for
    // other uses, such as dragging the row.
    return !DescribeCell(*row, column).MeasureTextRect(GetFont().Get()).Contains(pressPoint);
}

bool NQListReportCtrl::HasHotExpandButton(const NQReportCtrlItem& item, int32_t column, const NQPoint& point) {
    if (NQColumnReportCtrl::HasHotExpandButton(item, column, point))
        return true;
    // Lets a cell whose format reacts to the pointer be treated like one with a hot button.
    return DescribeCell(item, column, point).reactsToPointer;
}

const wchar_t* NQListReportCtrl::GetCursorId(const NQPoint& point) {
    int32_t column = 0;
    if (const NQReportCtrlItem* row = ItemFromPoint(point, &column)) {
        // A cursor named by the cell's format goes before the one of the base class.
        if (const wchar_t* cursor = DescribeCell(*row, column, point).cursor)
            return cursor;
    }
    return NQColumnReportCtrl::GetCursorId(point);
}

void NQListReportCtrl::PaintBackground(CGDIBuffer& buffer, const NQRect& rect, const NQRect& clip, bool disabled) {
    NQColumnReportCtrl::PaintBackground(buffer, rect, clip, disabled);
    // Drawn over the finished background, and across the whole client area, not just the rectangle
    // being painted.
    if (GetItemCount() == 0)
        DrawEmptyList(buffer, GetClientRect());
}

void NQListReportCtrl::LayoutDecorations(CLayoutHelper& helper) {
    if (!m_tiles) {
        SetGridColumns(1);
    } else if (IsPageMode()) {
        SetGridColumns(1);
    } else {
        // Each tile is reckoned with its gap: 90 plus 10 in a width of 500 gives five columns. The
        // lower bound of 1 keeps the division valid for tiles without a size, and the one below
        // keeps a column when the window is narrower than a tile.
        const int32_t pitch = std::max(1, m_tiles->size.cx + m_tiles->gap.cx);
        SetGridColumns(std::max(1, helper.remaining.Width() / pitch));
    }
    // The number of grid columns is set first, so that the base class lays out with the new one.
    NQColumnReportCtrl::LayoutDecorations(helper);
}

NQSize NQListReportCtrl::GetScrollbarSizes() {
    NQSize sizes = NQColumnReportCtrl::GetScrollbarSizes();
    if (m_tiles)
        sizes.cy = 0;
    return sizes;
}
