#include <algorithm>

#include "runtime/app/tools.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/report/columns/column_report_ctrl.h"

namespace {

constexpr double kLevelFontScale = 0.87;  // Of the number that ranks a sort column.
constexpr int32_t kDefaultSortLevels = 4;
constexpr uint8_t kDraggedOpacity = 220;

struct CaptionInsets {
    static constexpr int32_t kSide = 5;
    static constexpr int32_t kTop = 1;
    static constexpr int32_t kBottom = 2;
};

struct SortMark {
    static constexpr int32_t kMinColumnWidth = 18;
    static constexpr int32_t kRightInset = 3;
    static constexpr int32_t kGap = 2;
    static constexpr int32_t kArrowWidth = 8;
    static constexpr int32_t kArrowInset = 10;  // Of the column's height.
    static constexpr int32_t kBarbDrop = 4;
};

[[nodiscard]] uint32_t CaptionFormat(NQReportCtrlHeader::Alignment alignment) {
    using enum NQReportCtrlHeader::Alignment;
    const uint32_t horizontal = alignment == Right ? kTextRight : alignment == Center ? kTextCenter : kTextLeft;
    return horizontal | kTextMiddle | kTextEllipsis;
}

// Answers the left edge of the arrow.
int32_t DrawDrawnArrow(INQImage& surface, const NQRect& room, bool ascending, NQColor color) {
    const int32_t height = room.Height() - Scale(SortMark::kArrowInset);
    const NQRect arrow{room.right - Scale(SortMark::kArrowWidth), room.top + (room.Height() - height) / 2, room.right,
                       room.top + (room.Height() - height) / 2 + height};
    const int32_t stem = (arrow.left + arrow.right) / 2;
    surface.DrawLine({stem, arrow.top}, {stem, arrow.bottom}, color);
    const int32_t tip = ascending ? arrow.top : arrow.bottom;
    const int32_t barbs = ascending ? tip + Scale(SortMark::kBarbDrop) : tip - Scale(SortMark::kBarbDrop);
    surface.DrawLine({stem, tip}, {arrow.left, barbs}, color);
    surface.DrawLine({stem, tip}, {arrow.right, barbs}, color);
    return arrow.left - Scale(SortMark::kGap);
}

// Answers the right edge that the caption keeps.
int32_t DrawSortMark(INQImage& surface, const NQRect& rect, const NQSortInfo& sort, INQFont* levelFont, NQColor color) {
    NQRect room = rect;
    room.right -= Scale(SortMark::kRightInset);
    INQSkin* skin = GetSkin();
    if ((skin ? skin->GetMetric(kSkinSortArrows, kDefaultSortLevels) : kDefaultSortLevels) > 1) {
        const NQString level(sort.level + 1);
        const NQRect drawn = surface.DrawText(level, room, color, levelFont, kTextRight | kTextMiddle);
        room.right = drawn.left - Scale(SortMark::kGap);
    }
    INQSkinPart* arrow = NQGetSkinPart(kSkinHeaderBarArrow);
    if (!arrow || !arrow->GetImage())
        return DrawDrawnArrow(surface, room, sort.ascending, color);
    NQSize size = arrow->GetNaturalSize();
    size.cx = size.cx < 0 ? room.Width() : size.cx;
    size.cy = size.cy < 0 ? room.Height() : size.cy;
    const NQRect place{room.right - size.cx, room.top + (room.Height() - size.cy) / 2, room.right,
                       room.top + (room.Height() - size.cy) / 2 + size.cy};
    arrow->Draw(&surface, place, sort.ascending ? 0 : 1);
    return place.left;
}

}  // namespace

bool NQReportCtrlHeader::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    INQImage& surface = *buffer.GetSurface();
    surface.FillRect(area, GetThemeColor(NQThemeColor::Background));
    const int32_t hotColumn = GetHotColumn(cursor);
    NQFontDescriptor levelDescriptor = NQFontDescriptor::Of(m_owner.GetFont().Get());
    levelDescriptor.scale *= kLevelFontScale;
    const NQFontHandle levelFont = levelDescriptor.CreateFont();

    const NQRect clip = surface.GetClip();
    int32_t paintedRight = 0;
    for (CColumn* column : m_columns) {
        const NQRect rect = GetScrolledRect(*column);
        if (rect.Intersection(clip.IsEmpty() ? area : clip).IsEmpty())
            continue;
        NQRect columnClip = clip.IsEmpty() ? area : clip;
        columnClip.left = std::max(columnClip.left, GetFrozenEdge(*column));
        const NQClipScope clipped(surface, columnClip);
        const PaintedCaption caption =
            PaintColumn(surface, *column, rect, GetColumnState(column->index, hotColumn), levelFont.Get());
        column->captionRect = caption.rect;
        column->truncated = caption.truncated;
        paintedRight = std::max(paintedRight, rect.right);
    }
    if (paintedRight < area.Width()) {
        if (INQSkinPart* bar = NQGetSkinPart(kSkinHeaderBar))
            bar->Draw(&surface, {paintedRight, 0, area.Width(), area.Height()}, 0);
    }
    PaintDraggedColumn(surface, cursor, levelFont.Get());
    return true;
}

int32_t NQReportCtrlHeader::GetHotColumn(const NQPoint& cursor) const {
    if (!NQWndPtr::IsMouseOver(NQWndPtr(m_owner.GetHwnd())))
        return kNoColumn;  // A windowless owner has no handle to be over.
    const int32_t divider = HitTest(cursor, Hit::Divider);
    return divider != kNoColumn ? divider : HitTest(cursor, Hit::Caption);
}

NQReportCtrlHeader::ColumnState NQReportCtrlHeader::GetColumnState(int32_t column, int32_t hotColumn) const {
    if (IsResizing())
        return column == m_resizedColumn ? ColumnState::Hot : ColumnState::Normal;
    if (m_draggedColumn != kNoColumn)
        return column == m_draggedColumn ? ColumnState::Pressed : ColumnState::Normal;
    if (m_pressedColumn != kNoColumn)
        return column == m_pressedColumn ? ColumnState::Pressed : ColumnState::Normal;
    return column == hotColumn ? ColumnState::Hot : ColumnState::Normal;
}

NQReportCtrlHeader::PaintedCaption NQReportCtrlHeader::PaintColumn(INQImage& surface, const CColumn& column,
                                                                   const NQRect& rect, ColumnState state,
                                                                   INQFont* levelFont) const {
    if (rect.Width() <= 0)
        return {};
    const NQColor color = GetThemeColor(NQThemeColor::HeaderText);
    if (INQSkinPart* bar = NQGetSkinPart(kSkinHeaderBar))
        bar->Draw(&surface, rect, static_cast<int32_t>(state));

    NQRect captionRect{rect.left + Scale(CaptionInsets::kSide), rect.top + Scale(CaptionInsets::kTop),
                       rect.right - Scale(CaptionInsets::kSide), rect.bottom - Scale(CaptionInsets::kBottom)};
    const NQSortInfo sort = m_owner.GetSortInfo(column.index);
    if (sort.level >= 0 && rect.Width() > Scale(SortMark::kMinColumnWidth))
        captionRect.right = DrawSortMark(surface, rect, sort, levelFont, color);

    const NQRect drawn =
        surface.DrawText(column.name, captionRect, color, m_owner.GetFont().Get(), CaptionFormat(column.alignment));
    return {drawn, !drawn.IsEmpty() && drawn.right >= captionRect.right};
}

void NQReportCtrlHeader::PaintDraggedColumn(INQImage& surface, const NQPoint& cursor, INQFont* levelFont) const {
    const CColumn* column = GetColumn(m_draggedColumn);
    if (!column)
        return;
    const NQRect rect = GetScrolledRect(*column);
    NQOwned<INQImage> image = NQCreateImage(rect.Size());
    if (!image)
        return;
    image->Fill(GetThemeColor(NQThemeColor::Background));
    PaintColumn(*image, *column, NQRect::OfSize(rect.Size()), ColumnState::Hot, levelFont);
    image->SetOpacity(kDraggedOpacity);
    const int32_t left = cursor.x - rect.Width() / 2;
    image->DrawToImage(&surface, {left, rect.top, left + rect.Width(), rect.bottom}, image->GetBounds());
}
