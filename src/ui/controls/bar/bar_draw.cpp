// Painting a toolbar.

#include "nq/skin.h"
#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "runtime/time/date.h"
#include "ui/controls/bar/bar.h"
#include "ui/controls/look.h"
#include "ui/core/paint/gdi_buffer.h"

namespace {

constexpr double kStateLifetimeMs = 1000;
constexpr uint8_t kDisabledIconOpacity = 55;
constexpr int32_t kSeparatorInset = 2;  // Not scaled.
constexpr int32_t kArrowHeight = 5;
constexpr int32_t kArrowInset = 6;  // From the button's right edge to the tip.

NQColor GetSkinColor(const NQSkinName& name) {
    INQSkin* skin = GetSkin();
    return skin ? skin->GetColor(name, kColorFromTheme) : kColorBlack;
}

NQString WithoutAmpersands(NQString text) {
    text.RemoveChar(L'&');
    return text;
}

void DrawDownArrow(INQImage& surface, const NQRect& button, NQColor color) {
    const int32_t height = Scale(kArrowHeight);
    const NQPoint base{button.right - Scale(kArrowInset), button.Center().y - height / 2};
    for (int32_t row = 0; row < height; ++row) {
        const int32_t reach = height - 1 - row;
        surface.DrawLine(base + NQPoint(-reach, row), base + NQPoint(reach, row), color);
    }
}

}  // namespace

NQBarTextColors NQBar::GetTextColors() {
    if (NQBarTextColors colors; m_handler && m_handler->GetTextColors(*this, colors))
        return colors;
    const bool isBottom = m_barId == kBottomBar;
    return {GetSkinColor(isBottom ? kSkinBottomBarText : kSkinTopBarText),
            GetSkinColor(isBottom ? kSkinBottomBarHotText : kSkinTopBarHotText), GetSkinColor(kSkinTopBarSelectedText)};
}

bool NQBar::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    EnsureLaidOut();
    const bool buttonDown = NQIsKeyDown(VK_LBUTTON) && area.Contains(cursor);
    const NQBarTextColors colors = GetTextColors();
    DrawBackground(buffer, area);
    if (m_stateTimer.ElapsedMilliseconds() > kStateLifetimeMs)
        RefreshCommandStates();

    for (int32_t i = 0; i < m_items.GetCount(); ++i) {
        const NQBarItem& item = m_items[i];
        if (item.rect.IsEmpty())
            continue;
        const Look look = GetLook(i, buttonDown);
        const NQColor quietColor = look == Look::Hot ? colors.hot : colors.normal;
        const bool underlined = i == m_hotItem && (item.flags & kBarItemLink);
        DrawItem(*buffer.GetSurface(), item,
                 {.rect = item.rect.Moved(area.TopLeft()),
                  .look = look,
                  .color = look == Look::Pressed ? colors.selected : quietColor,
                  .textFlags = underlined ? kTextMiddle | kTextUnderline : uint32_t{kTextMiddle}});
    }
    return true;
}

NQBar::Look NQBar::GetLook(int32_t index, bool buttonDown) const {
    const NQBarItem& item = m_items[index];
    if (index == m_openItem)
        return Look::Pressed;
    if (!item.IsButton())
        return item.OpensMenu() && index == m_hotItem && m_openItem == kNoItem ? Look::Hot : Look::Plain;
    if (index != m_hotItem && !item.IsChecked())
        return Look::Plain;
    if (buttonDown)
        return index == m_pressedItem ? Look::Pressed : Look::Plain;
    return Look::Hot;
}

void NQBar::DrawItem(INQImage& surface, const NQBarItem& item, const ItemPaint& paint) {
    const auto drawText = [&](const NQString& text, uint32_t flags) {
        surface.DrawText(text, paint.rect, paint.color, m_font.Get(), paint.textFlags | flags);
    };
    switch (item.kind) {
    case NQBarItemKind::Menu:
    case NQBarItemKind::Text:
        return drawText(WithoutAmpersands(item.caption), kTextCenter | kTextMnemonics);
    case NQBarItemKind::Clock:
        return drawText(FormatTimeOfDay(DateValueToSystemTime(GetCurrentDateValue())), kTextCenter | kTextMnemonics);
    case NQBarItemKind::Overflow:
        return drawText(L">", kTextLeft);
    case NQBarItemKind::Separator:
        return DrawSeparator(surface, paint.rect);
    case NQBarItemKind::Command:
    case NQBarItemKind::DropDown:
        return DrawButton(surface, item, paint);
    }
}

void NQBar::DrawSeparator(INQImage& surface, const NQRect& rect) const {
    const NQColor color = GetSkinColor(m_barId == kBottomBar ? kSkinBottomBarSeparator : kSkinTopBarSeparator);
    const int32_t x = rect.Center().x;
    surface.FrameRect({x, rect.top + kSeparatorInset, x + 1, rect.bottom - kSeparatorInset}, color, color);
}

void NQBar::DrawButton(INQImage& surface, const NQBarItem& item, const ItemPaint& paint) {
    NQRect textRect = paint.rect;
    if (item.image >= 0 && m_icons) {
        DrawIcon(surface, item, paint);
        textRect.left += m_iconSize.cx + 2 * kIconPadding;
    }
    if (item.kind == NQBarItemKind::DropDown) {
        DrawDownArrow(surface, paint.rect, paint.color);
        textRect.right -= Scale(kArrowRoom);
    }
    if (ShowsCaption(item))
        surface.DrawText(item.caption, textRect, paint.color, m_font.Get(), paint.textFlags | kTextCenter);
}

void NQBar::DrawIcon(INQImage& surface, const NQBarItem& item, const ItemPaint& paint) {
    INQImage* strip = paint.look != Look::Plain && !item.IsDisabled() ? m_icons.get() : GetInactiveIcons();
    if (!strip)
        return;
    const NQPoint corner{paint.rect.left + kIconPadding, paint.rect.Center().y - m_iconSize.cy / 2};
    const NQOpacityScope opacity(*strip, item.IsDisabled() ? kDisabledIconOpacity : kOpaque);
    strip->SetCellSize(m_iconSize);
    strip->DrawCell(&surface, NQRect::At(corner, m_iconSize), item.image);
}

INQImage* NQBar::GetInactiveIcons() {
    if (!m_inactiveIcons) {
        m_inactiveIcons = CreateImage();
        if (m_inactiveIcons && m_inactiveIcons->CopyFrom(m_icons.get()))
            MakeInactiveIcons(*m_inactiveIcons);
    }
    return m_inactiveIcons.get();
}
