// Painting a menu window. Lengths here are at the base scale.

#include "runtime/app/tools.h"
#include "runtime/shell/geometry.h"
#include "ui/controls/menu/menu_child_window.h"
#include "ui/controls/menu/menu_wnd.h"

namespace {

constexpr uint32_t kItemTextFlags = kTextMiddle | kTextMnemonics | kTextEllipsis;

constexpr int32_t kRuleInset = 4;
constexpr int32_t kLabelRuleGap = 8;
constexpr NQSize kHighlightInset{3, 2};
constexpr int32_t kArrowSize = 4;
constexpr int32_t kCheckBoxLeft = 6;
constexpr int32_t kCheckBoxSize = 8;

struct Stroke {
    NQPoint from;
    NQPoint to;
};

// Around its centre.
constexpr Stroke kCheckMark[] = {{{-4, 0}, {-1, 3}}, {{-4, 1}, {-1, 4}}, {{-1, 2}, {3, -2}}, {{-1, 1}, {3, -3}}};

NQPoint Scaled(const NQPoint& point) {
    return {point.x < 0 ? -Scale(-point.x) : Scale(point.x), point.y < 0 ? -Scale(-point.y) : Scale(point.y)};
}

void DrawCheckMark(INQImage& surface, const NQRect& box, NQColor color) {
    for (const Stroke& stroke : kCheckMark)
        surface.DrawLine(box.Center() + Scaled(stroke.from), box.Center() + Scaled(stroke.to), color);
}

NQRect GetCheckBox(const NQRect& row, const NQRect& text, int32_t columnWidth, INQFont* font) {
    const NQRect cell{row.left + Scale(kCheckBoxLeft), text.top, row.left + std::min(columnWidth, row.Width()),
                      text.top + std::min(NQMeasureText(L"", font).cy, text.Height())};
    return FitRectToSize(cell, {Scale(kCheckBoxSize), Scale(kCheckBoxSize)}, NQFit::KeepSize);
}

void DrawSubMenuArrow(INQImage& surface, const NQRect& row, int32_t columnWidth, NQColor color) {
    constexpr int32_t kColumnOverhang = 5;
    const int32_t size = Scale(kArrowSize);
    const int32_t left = (2 * row.right - columnWidth - Scale(kColumnOverhang)) / 2 - Scale(kArrowSize / 2);
    const int32_t middle = row.Center().y;
    for (int32_t i = 0; i < size; ++i)
        surface.DrawLine({left + i, middle - size + i}, {left + i, middle + size - 1 - i}, color);
}

void DrawScrollArrows(INQImage& surface, const NQRect& area, int32_t bandHeight, NQColor color) {
    const int32_t size = Scale(kArrowSize);
    const int32_t middle = area.Center().x;
    for (int32_t i = 0; i < size; ++i) {
        const int32_t left = middle - (2 * i + Scale(1)) / 2;
        const int32_t right = middle + i + Scale(1);
        for (const int32_t y : {bandHeight / 2 - size / 2 + i, area.Height() - (bandHeight - size) / 2 - i})
            surface.DrawLine({left, y}, {right, y}, color);
    }
}

}  // namespace

bool NQMenuWnd::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    const NQWndDeleteProbe probe(this);
    PlaceChildWindows(area);
    if (!probe.IsAlive())
        return false;

    INQImage& surface = *buffer.GetSurface();
    DrawMenuBackground(surface, area);
    DrawItems(surface, area);
    if (m_hasScrollBands && m_look.scrollArrows)
        DrawScrollArrows(surface, area, GetBandHeight(), m_look.text);
    DrawControls(buffer, area, cursor);
    return true;
}

void NQMenuWnd::PlaceChildWindows(const NQRect& area) {
    const NQRect visible = area.Deflated(0, m_metrics.verticalMargin + GetBandHeight());
    const NQWndDeleteProbe probe(this);
    for (int32_t i = 0; probe.IsAlive() && i < Items().GetCount(); ++i) {
        NQMenuItem& item = *Items()[i];
        INQMenuChildWindow* child = EnsureChildWindow(item);
        if (!child || !item.hostedWindow.IsValid())
            continue;
        NQRect rect = Scrolled(item.textRect);
        rect.top = std::max(rect.top, visible.top);
        rect.bottom = std::min(rect.bottom, visible.bottom);
        child->SetRect(rect);
    }
}

void NQMenuWnd::DrawMenuBackground(INQImage& surface, const NQRect& area) const {
    if (m_level.IsTranslucent() && m_look.backgroundPart) {
        surface.FillRect(area, kColorBlack, kTransparent);
        m_look.backgroundPart->Draw(&surface, area);
        if (m_backdrop)
            m_backdrop->DrawAllToImage(&surface, area);
    } else {
        surface.FillRect(area, m_look.background);
        surface.FrameRect(area, m_look.frame, m_look.frame);
    }
    surface.ApplyAlpha(kOpaque, area);
}

void NQMenuWnd::DrawItems(INQImage& surface, const NQRect& area) const {
    const NQRect visible = area.Deflated(0, GetBandHeight());
    if (visible.IsEmpty())
        return;
    const NQClipScope clip(surface, visible);
    for (const NQMenuItem* item : Items()) {
        if (!item->Has(kMenuScrollArrow | kMenuChildWindow) && Scrolled(item->itemRect).Intersects(visible))
            DrawItem(surface, *item);
    }
}

void NQMenuWnd::DrawItem(INQImage& surface, const NQMenuItem& item) const {
    const NQRect row = Scrolled(item.itemRect);
    const bool highlighted = item.IsSelectable() && m_manager.IsOnHotPath(&item);
    if (item.Has(kMenuSeparator))
        DrawRule(surface, row.left + Scale(kRuleInset), row);
    else if (item.Has(kMenuLabel))
        DrawLabel(surface, item);
    else
        DrawCommand(surface, item, highlighted);

    const NQColor markColor = highlighted ? m_look.hotText : m_look.text;
    if (item.subMenu && m_look.subMenuArrows)
        DrawSubMenuArrow(surface, row, m_metrics.arrowColumn, markColor);
    if (item.Has(kMenuChecked) && !m_look.checkPrefix) {
        const NQRect box = GetCheckBox(row, Scrolled(item.textRect), m_metrics.checkColumn, m_look.font.Get());
        DrawCheckMark(surface, box, markColor);
    }
}

void NQMenuWnd::DrawRule(INQImage& surface, int32_t left, const NQRect& row) const {
    if (m_look.separatorLines)
        surface.DrawLine({left, row.Center().y}, {row.right - Scale(kRuleInset), row.Center().y}, m_look.lines);
}

void NQMenuWnd::DrawLabel(INQImage& surface, const NQMenuItem& item) const {
    const NQRect drawn = surface.DrawText(GetItemTexts(item).left, Scrolled(item.textRect), m_look.text,
                                          m_look.labelFont.Get(), kItemTextFlags);
    DrawRule(surface, drawn.right + Scale(kLabelRuleGap), Scrolled(item.itemRect));
}

void NQMenuWnd::DrawCommand(INQImage& surface, const NQMenuItem& item, bool highlighted) const {
    const NQRect highlight =
        Scrolled(item.itemRect)
            .Deflated(Scale(kHighlightInset.cx), std::max(m_look.rowInset - Scale(kHighlightInset.cy), 0));
    if (m_look.itemPart)
        m_look.itemPart->Draw(&surface, highlight, highlighted ? m_look.itemHotFrame : m_look.itemNormalFrame);
    else if (highlighted)
        surface.FillRect(highlight, m_look.hotBackground);

    const NQColor plainColor = item.Has(kMenuDisabled) ? m_look.disabledText : m_look.text;
    const NQColor color = highlighted ? m_look.hotText : plainColor;
    const uint32_t flags = item.Has(kMenuMultiLine) ? kItemTextFlags : kItemTextFlags | kTextSingleLine;
    const NQMenuTexts texts = GetItemTexts(item);
    NQRect rect = Scrolled(item.textRect);
    surface.DrawText(texts.left, rect, color, m_look.font.Get(), flags);
    rect.left += m_shortcutColumn;
    if (!texts.right.IsEmpty())
        surface.DrawText(texts.right, rect, color, m_look.font.Get(), kTextMiddle | kTextMnemonics);
}
