/*
 * Measures and paints one row of a list. Paint gathers what the whole row shares into a RowPaint,
 * then draws the background, the grid lines, the cells and the insertion mark, in that order, so
 * that later steps land on top of earlier ones. One cell object travels through the whole paint:
 * the list's GetCellFormat fills it first for the row and then again for each column that has
 * room. Tiles, theme and insertion mark are read from the list, so a change there shows at the
 * next measuring or painting without touching the rows.
 */
#include "ui/report/list/list_item.h"

#include <cstdlib>

#include "runtime/app/tools.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/report/list/list_report_ctrl.h"

namespace {

constexpr int32_t kIconImagePadding = 2;
constexpr int32_t kIconsGap = 2;
constexpr int32_t kIconsHeight = 16;
constexpr uint8_t kFadedIconOpacity = 25;
constexpr int32_t kBackgroundOverhang = 16;  // How far a row's background may reach beyond the surface.
constexpr int32_t kInsertionMarkHeight = 2;

}  // namespace

// What every cell of one row's paint shares.
struct NQListReportCtrlItem::RowPaint {
    const NQReportPaintPass& pass;
    NQItemParts parts;
    int32_t ordinal = kNoOrdinal;
    int32_t stateFrame = kNoIcon;
    bool selected = false;
    bool hot = false;
    bool focusedLook = true;
    NQColor textColor = kColorBlack;
};

NQListReportCtrlItem::NQListReportCtrlItem(NQListReportCtrl& list) : NQReportCtrlItem(list) {}

NQListReportCtrl& NQListReportCtrlItem::GetList() const {
    return static_cast<NQListReportCtrl&>(GetModel());
}

NQString NQListReportCtrlItem::GetCellText(int32_t column) const {
    if (!HasCellTexts())
        return GetList().GetVirtualCellText(GetOrdinal(), column);
    return NQReportCtrlItem::GetCellText(column);
}

int32_t NQListReportCtrlItem::GetHeight() const {
    const NQListReportCtrl& list = GetList();
    // Tiles come first, so in a tiled list neither the suppressed flag nor the icon images affect
    // the height. In page mode a tile is as high as the client area. The gap is part of the
    // result: a tile of 100 with a gap of 8 gives 108.
    if (list.m_tiles) {
        const int32_t height = list.IsPageMode() ? list.GetClientRect().Height() : list.m_tiles->size.cy;
        return height + list.m_tiles->gap.cy;
    }
    if (HasFlag(kItemSuppressed))
        return 0;
    const int32_t height = list.GetItemHeight();
    INQImage* icons = list.GetIconImages();
    // Images taller than the text row stretch it. At a scale of 1, a row of 19 with icons 32 high
    // becomes 32 + 2 = 34, while icons 16 high leave it at 19.
    return icons ? std::max(height, icons->GetHeight() + Scale(kIconImagePadding)) : height;
}

int32_t NQListReportCtrlItem::GetSpacingAfter() const {
    const NQListReportCtrl& list = GetList();
    return list.m_tiles ? list.m_tiles->gap.cy : 0;
}

int32_t NQListReportCtrlItem::GetColumnGap() const {
    const NQListReportCtrl& list = GetList();
    return list.m_tiles ? list.m_tiles->gap.cx : 0;
}

int32_t NQListReportCtrlItem::GetStateFrame() const {
    const int32_t icon = GetIcon();
    // The row's own icon wins; the list is asked by ordinal only when the row has none.
    return icon != kNoIcon ? icon : GetList().GetRowImageIndex(GetOrdinal());
}

bool NQListReportCtrlItem::Paint(NQReportCtrlDraw& control, const NQReportPaintPass& pass, CGDIBuffer& buffer) {
    if (pass.number != NQReportPaintPass::kItems)
        return false;
    NQListReportCtrl& list = GetList();
    // The parts below are taken from the layout, so it has to be up to date before LayoutParts
    // runs.
    list.RecalcLayout();
    RowPaint paint{.pass = pass, .parts = LayoutParts(control), .ordinal = GetOrdinal()};
    if (paint.parts.row.IsEmpty())
        return false;
    paint.stateFrame = GetStateFrame();
    paint.selected = list.IsShownSelected(*this);
    // While an insertion mark is shown, the pointer makes no row hot, but the anchor row stays hot
    // wherever the pointer is.
    paint.hot = (pass.cursorOverControl && paint.parts.row.Contains(pass.cursor) &&
                 list.m_insertionMark.ordinal == kNoOrdinal) ||
                this == list.GetAnchorItem();

    // Asked with kNoColumn, GetCellFormat describes the row as a whole. An override must therefore
    // cope with that column, and what it sets here reaches the text colour and the background.
    NQListReportCtrlCell cell(list, paint.ordinal, kNoColumn);
    list.GetCellFormat(cell);
    paint.focusedLook = cell.focusedLook;
    const NQListColors& colors = list.GetTheme().colors;
    // The cases run from strongest to weakest: disabled beats the second colours, selected beats
    // hot. A colour set by GetCellFormat is applied afterwards and so replaces any of them, even
    // the disabled one.
    if (pass.disabled)
        paint.textColor = colors.disabledText;
    else if (cell.secondTextColors)
        paint.textColor = paint.selected ? colors.selectedSecondText : colors.secondText;
    else
        paint.textColor = paint.selected ? colors.selectedText : paint.hot ? colors.hotText : colors.text;
    if (cell.textColor != kColorFromTheme)
        paint.textColor = cell.textColor;

    PaintRowBackground(buffer, paint);
    list.DrawGridLines(buffer, paint.parts.row);
    PaintCells(buffer, paint, cell);
    PaintInsertionMark(buffer, paint.parts.row);
    return true;
}

void NQListReportCtrlItem::PaintRowBackground(CGDIBuffer& buffer, const RowPaint& paint) const {
    const NQListReportCtrl& list = GetList();
    const NQListTheme& theme = list.GetTheme();
    NQRect rect = paint.parts.background;
    // Keeps a very wide row from being filled far outside the buffer, while leaving its left and
    // right ends out of sight. At a scale of 1 and a buffer 800 wide, a row from -500 to 3000 is
    // drawn from -16 to 816.
    rect.left = std::max(rect.left, Scale(-kBackgroundOverhang));
    rect.right = std::min(rect.right, buffer->GetWidth() + Scale(kBackgroundOverhang));
    const NQSkinName skin =
        list.m_plainRowBackground ? NQSkinName{L"", kSkinListSelection.element} : kSkinListSelection;
    // A selected row counts as pressed only with the focused look, which is how the skin can tell
    // an active selection from an inactive one.
    const NQPartState state{.highlighted = paint.selected,
                            .pressed = paint.selected && paint.focusedLook,
                            .marked = paint.hot,
                            .disabled = paint.pass.disabled,
                            .fillFirst = true};
    const NQPartColors partColors{.background = theme.GetRowBackground(paint.ordinal),
                                  .selection = theme.colors.selection,
                                  .marked = theme.colors.hotRow,
                                  .disabled = theme.colors.disabledBackground};
    NQDrawSkinPart(buffer.GetSurface(), rect, skin, state, partColors);
}

void NQListReportCtrlItem::PaintCells(CGDIBuffer& buffer, const RowPaint& paint, NQListReportCtrlCell& cell) const {
    NQListReportCtrl& list = GetList();
    INQImage& surface = *buffer.GetSurface();
    const std::vector<NQRect> cells = list.GetCellRects(*this);
    // Read once before the loop, so that every column narrows the same original clip and not the
    // one left by its neighbour.
    const NQRect clip = surface.GetClip();
    for (int32_t column = 0; column < static_cast<int32_t>(cells.size()); ++column) {
        NQRect rect = cells[static_cast<size_t>(column)];
        if (column == 0)
            rect.left += GetRect().left;  // The indent of a nested row.
        if (rect.IsEmpty())
            continue;
        NQRect columnClip = clip;
        // Moves the left edge of the clip for this column, so that a scrolled column does not
        // paint over the frozen ones.
        list.GetFrozenEdge(column, columnClip.left);
        const NQClipScope clipped(surface, columnClip.IsEmpty() ? clip : columnClip);

        // The cell is shared by all columns, so what the previous one set must be cleared first.
        // Rectangle and pointer are filled in before GetCellFormat, because an override may base
        // the look on them.
        cell.Reset(paint.ordinal, column);
        cell.surface = &surface;
        cell.cellRect = rect;
        cell.pointer = paint.pass.cursor;
        cell.pointerOverCell = paint.hot && rect.Contains(paint.pass.cursor);
        list.GetCellFormat(cell);
        PaintCell(buffer, paint, cell);
    }
}

void NQListReportCtrlItem::PaintCell(CGDIBuffer& buffer, const RowPaint& paint, NQListReportCtrlCell& cell) const {
    NQListReportCtrl& list = GetList();
    // Only the first column carries the row's images. The composed image belongs to this call,
    // while the cell outlives it and holds a plain pointer; that is why the pointer is cleared at
    // the end.
    const NQOwned<INQImage> icons =
        cell.column == 0 && !GetImages().IsEmpty() ? ComposeIcons(paint.parts.images.Height()) : NQOwned<INQImage>();
    cell.icons = icons.get();
    NQListCellParts parts = cell.Layout();
    parts.icons = paint.parts.images;
    cell.DrawImages(buffer, parts, paint.stateFrame);
    // The rectangle that the text drawing returns is handed on to the progress bar, so the text
    // has to come first.
    const NQRect drawn = cell.DrawText(buffer, parts.text, list.GetFont().Get(), paint.textColor);
    cell.DrawProgress(buffer, drawn);
    cell.DrawChoice(buffer);
    cell.icons = nullptr;
}

// As wide as the most images that any row has, so that the texts of all rows line up.
NQOwned<INQImage> NQListReportCtrlItem::ComposeIcons(int32_t height) const {
    INQListPainter* painter = GetListPainter();
    INQImage* strip = painter ? painter->GetImageStrip() : nullptr;
    if (!strip || strip->GetWidth() <= 0 || strip->GetHeight() <= 0)
        return {};
    const NQNumberArray<int32_t>& images = GetImages();
    // PaintCell calls this only for a row with images, so the count is at least 1 and the width
    // below is positive.
    const int32_t count = std::max(GetList().GetLargestImageCount(), images.GetCount());
    const int32_t gap = Scale(kIconsGap);
    const int32_t side = strip->GetHeight();
    // Gaps lie between the images, not after the last. Three images of side 16 with a gap of 2
    // need 2 * 2 + 3 * 16 = 52, and the third one starts at 2 * 18 = 36 and ends exactly there.
    NQOwned<INQImage> composed = NQCreateImage({(count - 1) * gap + count * side, side});
    if (!composed)
        return composed;
    NQRect band{0, 0, side, height};
    if (height > Scale(kIconsHeight))
        band = {0, (height - Scale(kIconsHeight)) / 2, side, (height + Scale(kIconsHeight)) / 2};
    for (int32_t j = 0; j < images.GetCount(); ++j) {
        const int32_t icon = images[j];
        // The sign of an image number is a flag: -5 draws frame 5 faded. Frame 0 has no negative
        // and so cannot be faded this way.
        painter->Draw(std::abs(icon), composed.get(), band.Moved({j * (side + gap), 0}),
                      icon < 0 ? kFadedIconOpacity : kOpaque);
    }
    return composed;
}

// Before the row that the mark names, or below the last row when it names the place after it.
void NQListReportCtrlItem::PaintInsertionMark(CGDIBuffer& buffer, const NQRect& row) const {
    const NQListReportCtrl& list = GetList();
    const NQListReportCtrl::InsertionMark& mark = list.m_insertionMark;
    if (mark.ordinal == kNoOrdinal)
        return;
    const NQColor color = list.GetTheme().colors.secondText;
    const int32_t left = row.left + mark.indent;
    // Each row compares the mark with its own ordinal, so one row at most draws it. With five
    // rows, a mark at 2 is drawn on the top edge of row 2, and a mark at 5 on the bottom edge of
    // row 4, as there is no row 5 to do it.
    if (GetOrdinal() == mark.ordinal)
        buffer->FillRect({left, row.top, row.right, row.top + kInsertionMarkHeight}, color);
    else if (GetOrdinal() == mark.ordinal - 1 && GetOrdinal() == list.GetRowCount() - 1)
        buffer->FillRect({left, row.bottom - kInsertionMarkHeight, row.right, row.bottom}, color);
}
