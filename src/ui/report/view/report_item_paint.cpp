// How an item divides its row into parts, and paints them.
#include "runtime/app/tools.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/report/view/report_draw.h"

namespace {

constexpr int32_t kPartSize = 16;  // Icons, check boxes and expand buttons, before scaling.
constexpr int32_t kImageGap = 2;   // Between images, before scaling.
constexpr int32_t kPartGap = 4;    // After the check box and after the images.
constexpr NQSize kRowPadding{4, 2};
constexpr int32_t kBoxHalf = 4;  // The drawn expand box spans the centre +- this, plus one.
constexpr int32_t kSignInset = 2;
constexpr int32_t kTileButtonHalf = 8;

// The frames of the expand button's skin part; the hot one is optional.
enum ExpandButtonFrame : int32_t { kCollapsedFrame = 0, kExpandedFrame = 1, kHotCollapsedFrame = 2 };

// kHelperGap is a marker rather than a distance: it selects the gap of the row's helper, and
// another value is used as it stands.
int32_t GapOrDefault(int32_t gap, const CLayoutHelper& row) {
    return gap == kHelperGap ? row.gap : gap;
}

// A square of the part size at the running left edge, centred in the height that remains.
NQRect TakeSquare(CLayoutHelper& row, int32_t width, int32_t gap) {
    // The height is one part, while the width may be that of several, as for a strip of images.
    // With a size of 16, a remaining height of 20 from top 2 puts the square at 4 to 20. The left
    // edge then moves past it and the gap, so the order of calls is the order from left to right.
    // Nothing stops it at the right edge, so in a narrow row the width left over may turn
    // negative.
    const int32_t size = Scale(kPartSize);
    const NQRect& inner = row.remaining;
    const int32_t top = inner.top + (inner.Height() - size) / 2;
    const NQRect square{inner.left, top, inner.left + width, top + size};
    row.remaining.left += width + gap;
    return square;
}

}  // namespace

// Painting and the test for cut text both take their rectangles from here, so they agree on where
// the text lies. The layout is brought up to date first, because the row's rectangle is read from
// it. An item without a visible row gets empty parts, which callers detect by the empty row.
NQItemParts NQReportCtrlItem::LayoutParts(NQReportCtrlDraw& control) const {
    NQItemParts parts;
    control.RecalcLayout();
    parts.row = control.GetItemViewRect(*this);
    if (parts.row.IsEmpty())
        return {};
    // An indented row in the first column starts to the right of the items area, so its background
    // is stretched left over the indent.
    parts.background = parts.row;
    if (m_column == 0 && !IsTile())
        parts.background.left = control.GetItemsArea().left;

    // The steps below take their room from row.remaining in turn, and the text gets what is left.
    // Changing their order moves the parts on screen.
    CLayoutHelper row(parts.row);
    row.remaining = parts.row.Deflated(kRowPadding.cx, kRowPadding.cy);
    // When top-level buttons are off, the step is skipped for those items altogether, so
    // IndentLeaves does not indent them either.
    if (!IsTopLevel() || control.ShowTopLevelExpandButtons())
        parts.expandButton = LayoutExpandButton(control, row);
    parts.checkBox = GetCheckBoxRect(control, row);
    parts.images = GetImagesRect(row);
    LayoutIconAndText(control, row, parts);
    return parts;
}

NQRect NQReportCtrlItem::LayoutExpandButton(const NQReportCtrlDraw& control, CLayoutHelper& row) const {
    const int32_t size = Scale(kPartSize);
    const int32_t advance = size + GapOrDefault(GetButtonGap(), row);
    const bool atRight = control.HasExpandButtonAtRight(*this);
    NQRect& inner = row.remaining;
    // A leaf has no button, but with IndentLeaves it gives up the same room, which keeps its text
    // in line with its expandable siblings.
    if (!IsExpandable()) {
        if (!IsTile() && control.IndentLeaves())
            (atRight ? inner.right : inner.left) += atRight ? -advance : advance;
        return {};
    }
    // The button takes the full remaining height, and the painter centres the picture in it. With
    // a size of 16 and a gap of 4, a row from 10 to 200 has its button at 10 to 26 and goes on at
    // 30; at the right the button is at 184 to 200 and the rest ends at 180.
    const NQRect button = atRight ? NQRect{inner.right - size, inner.top, inner.right, inner.bottom}
                                  : NQRect{inner.left, inner.top, inner.left + size, inner.bottom};
    // A tile's button lies over its content and takes no width from it.
    if (!IsTile())
        (atRight ? inner.right : inner.left) += atRight ? -advance : advance;
    return button;
}

NQRect NQReportCtrlItem::GetCheckBoxRect(const NQReportCtrlDraw& control, CLayoutHelper& row) const {
    if (!control.CheckBoxes())
        return {};
    return TakeSquare(row, Scale(kPartSize), kPartGap);
}

NQRect NQReportCtrlItem::GetImagesRect(CLayoutHelper& row) const {
    const int32_t count = m_images.GetCount();
    if (count == 0)
        return {};
    // Gaps lie between images only: three unscaled images need 16 * 3 + 2 * 2 = 52. An empty list
    // has returned above, so count - 1 is not negative.
    return TakeSquare(row, Scale(kPartSize) * count + Scale(kImageGap) * (count - 1), kPartGap);
}

void NQReportCtrlItem::LayoutIconAndText(const NQReportCtrlDraw& control, CLayoutHelper& row,
                                         NQItemParts& parts) const {
    const bool hasIcon = !HasFlag(kItemNoIcon) && m_icon != kNoIcon;
    if (!IsTile()) {
        // With ReserveIconSpace an item without an icon still gets the rectangle, so that texts
        // line up. The kItemNoIcon flag overrides that.
        if (!HasFlag(kItemNoIcon) && (hasIcon || control.ReserveIconSpace()))
            parts.icon = TakeSquare(row, Scale(kPartSize), GapOrDefault(GetIconGap(), row));
        parts.text = row.remaining;
        return;
    }
    // A tile has its icon centred in the upper half and its text in the lower. With a height of 60
    // from 0 and a gap of 4, the text spans 34 to 60 and a 16 high icon 7 to 23.
    const NQRect& inner = row.remaining;
    const int32_t middle = inner.top + inner.Height() / 2;
    parts.text = {inner.left, middle + row.gap, inner.right, inner.bottom};
    const NQRect upper{inner.left, inner.top, inner.right, middle};
    if (hasIcon)
        parts.icon = upper.Centered({Scale(kPartSize), Scale(kPartSize)});
    // The button was laid out over the whole height, so it is cut down here to be level with the
    // icon.
    if (!parts.expandButton.IsEmpty()) {
        const int32_t centre = upper.Center().y;
        parts.expandButton.top = centre - kTileButtonHalf;
        parts.expandButton.bottom = centre + kTileButtonHalf;
    }
}

bool NQReportCtrlItem::Paint(NQReportCtrlDraw& control, const NQReportPaintPass& pass, CGDIBuffer& buffer) {
    if (pass.number != NQReportPaintPass::kItems)
        return false;
    const NQItemParts parts = LayoutParts(control);
    if (parts.row.IsEmpty())
        return false;

    // The look is settled once, so that background and text colour agree. Excluded and suppressed
    // items do not become hot, even under the cursor.
    NQItemLook look;
    look.selected = control.IsShownSelected(*this);
    look.focused = pass.focused;
    look.hot = pass.cursorOverControl && !HasFlag(kItemExcluded | kItemSuppressed) && parts.row.Contains(pass.cursor);
    look.disabled = pass.disabled || HasFlag(kItemDisabled);

    // The description is a copy of the control's font, so AdjustFont changes this item alone. The
    // handle must outlive PaintText, which gets the bare pointer.
    NQFontDescriptor description = NQFontDescriptor::Of(control.GetFont().Get());
    AdjustFont(control, description);
    const NQFontHandle font = description.CreateFont();

    // The background goes first, as it would cover the other parts.
    PaintBackground(control, buffer, parts.background, look);
    if (!parts.expandButton.IsEmpty())
        PaintExpandButton(buffer, parts.expandButton, pass.cursor);
    PaintCheckBox(control, buffer, parts.checkBox);
    control.PaintIcon(m_icon, buffer, parts.icon);
    PaintText(buffer, parts, font.Get(), GetTextColor(control, look));
    return true;
}

void NQReportCtrlItem::PaintExpandButton(CGDIBuffer& buffer, const NQRect& button, const NQPoint& cursor) const {
    if (INQSkinPart* part = NQGetSkinPart(kSkinTreeExpandButton)) {
        const NQSize natural = part->GetNaturalSize();
        const int32_t limit = Scale(kPartSize);
        // A natural size of zero or less counts as unknown and becomes the limit, and a larger one
        // is cut to it: with a limit of 16, 24 by 0 gives 16 by 16.
        const NQSize size{std::min(natural.cx > 0 ? natural.cx : limit, limit),
                          std::min(natural.cy > 0 ? natural.cy : limit, limit)};
        // The hot frame exists for the collapsed state alone, and is used when the part has at
        // least three frames.
        int32_t frame = IsExpanded() ? kExpandedFrame : kCollapsedFrame;
        if (!IsExpanded() && part->GetFrameCount() > kHotCollapsedFrame && button.Contains(cursor))
            frame = kHotCollapsedFrame;
        part->Draw(buffer.GetSurface(), button.Centered(size), frame);
        return;
    }
    // Without a skin part the button is drawn by hand. The extra one makes the box an odd 9 wide,
    // so the sign has a true middle: a centre of 20 gives 16 to 25, with the sign from 18 to 22.
    const NQPoint centre = button.Center();
    const NQRect box{centre.x - kBoxHalf, centre.y - kBoxHalf, centre.x + kBoxHalf + 1, centre.y + kBoxHalf + 1};
    const NQColor color = GetThemeColor(NQThemeColor::ExpandBox);
    buffer->FrameRect(box, color, color);
    if (!buffer->CanDrawLines())
        return;
    buffer->DrawLine({box.left + kSignInset, centre.y}, {box.right - 1 - kSignInset, centre.y}, color);
    // The second stroke turns the minus of an expanded item into the plus of a collapsed one.
    if (!IsExpanded())
        buffer->DrawLine({centre.x, box.top + kSignInset}, {centre.x, box.bottom - 1 - kSignInset}, color);
}

void NQReportCtrlItem::PaintBackground(NQReportCtrlDraw& control, CGDIBuffer& buffer, const NQRect& rect,
                                       const NQItemLook& look) {
    const NQListTheme& theme = control.GetTheme();
    const NQSkinName name = theme.alternative ? kSkinTreeSelection : kSkinListSelection;
    // A selected row is also pressed when the control has the focus, which lets the skin tell the
    // two kinds of selection apart.
    const NQPartState state{.highlighted = look.selected,
                            .pressed = look.selected && look.focused,
                            .marked = look.hot,
                            .disabled = look.disabled,
                            .fillFirst = theme.shading};
    const NQPartColors colors{.background = theme.GetRowBackground(m_ordinal),
                              .selection = theme.colors.selection,
                              .marked = theme.colors.hotRow,
                              .disabled = theme.colors.disabledBackground};
    NQDrawSkinPart(buffer.GetSurface(), rect, name, state, colors);
}

void NQReportCtrlItem::PaintText(CGDIBuffer& buffer, const NQItemParts& parts, INQFont* font, NQColor color) {
    uint32_t format = kTextMiddle;
    if (HasFlag(kItemCentered))
        format |= kTextCenter;
    buffer->DrawText(GetCellText(0).GetString(), parts.text, color, font, format);
}

void NQReportCtrlItem::PaintCheckBox(NQReportCtrlDraw& control, CGDIBuffer& buffer, const NQRect& rect) {
    if (!rect.IsEmpty())
        control.PaintCheckBox(GetCheck(), buffer, rect);
}

// Disabled wins over selected, and selected over hot, so a selected row under the cursor keeps the
// selected colour.
NQColor NQReportCtrlItem::GetTextColor(const NQReportCtrlDraw& control, const NQItemLook& look) const {
    const NQListColors& colors = control.GetTheme().colors;
    NQColor color = colors.text;
    if (look.disabled || HasFlag(kItemDisabled))
        color = colors.disabledText;
    else if (look.selected)
        color = colors.selectedText;
    else if (look.hot)
        color = colors.hotText;
    return color & kColorMask;
}

void NQReportCtrlItem::AdjustFont(const NQReportCtrlDraw& control, NQFontDescriptor& font) const {
    if (!IsTopLevel())
        return;
    const NQListTheme& theme = control.GetTheme();
    // Both theme values are percentages, so 100 changes nothing; a weight of 400 at 175 percent
    // becomes 700. Dividing by 100.0 keeps the fraction that an integer division would drop.
    font.scale *= theme.topLevelFontSizePercent / 100.0;
    font.weight = ::MulDiv(font.weight, theme.topLevelFontWeightPercent, 100);
}
