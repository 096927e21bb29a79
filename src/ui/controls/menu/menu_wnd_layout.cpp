// Measuring a level's entries and giving each its rectangles.

#include "runtime/app/tools.h"
#include "ui/controls/menu/menu_child_window.h"
#include "ui/controls/menu/menu_wnd.h"

namespace {

constexpr wchar_t kSampleText[] = L"Wy";
constexpr wchar_t kLabelIndentText[] = L"    ";

constexpr int32_t kTextPadding = 16;
constexpr int32_t kLabelPadding = 16;  // The least that shows of a label's line.
constexpr int32_t kShortcutGap = 12;
constexpr int32_t kSeparatorHeight = 6;
constexpr int32_t kLabelHeightPercent = 150;
constexpr int32_t kWrapWidth = 320;
constexpr int32_t kMultiLinePadding = 12;

}  // namespace

NQMenuTexts NQMenuWnd::GetItemTexts(const NQMenuItem& item) const {
    NQMenuTexts texts = NQSplitMenuText(item.displayText);
    for (NQString* text : {&texts.left, &texts.right}) {
        text->Replace(L"& ", L"&& ");
        if (!m_manager.ShowsMnemonics())
            *text = NQStripMnemonics(*text);
    }
    return texts;
}

NQSize NQMenuWnd::ComputeSize(int32_t minWidth) {
    if (Items().IsEmpty())
        return {0, m_metrics.verticalMargin};
    const NQSize content = MeasureItems();
    const int32_t columns = m_metrics.checkColumn + content.cx + m_metrics.arrowColumn;
    const int32_t width = std::max(columns + 2 * m_metrics.margin, minWidth);
    LayoutItems(content.cy, width);
    return {width, Items().GetLast()->itemRect.bottom + m_metrics.verticalMargin};
}

NQSize NQMenuWnd::MeasureItems() {
    NQSize content = NQMeasureText(kSampleText, m_look.font.Get(), kTextSingleLine);
    content.cy = std::max(content.cy, m_look.minRowHeight);

    int32_t indent = 0;
    bool hasText = false;
    for (NQMenuItem* item : Items()) {
        if (item->Has(kMenuChildWindow)) {
            if (INQMenuChildWindow* child = EnsureChildWindow(*item))
                content.cx = std::max(content.cx, child->GetSize().cx);
            continue;
        }
        hasText = true;
        const NQSize size = MeasureName(*item, content.cx);
        content.cx = std::max(content.cx, size.cx + (item->Has(kMenuLabel) ? 0 : indent));
        if (!item->Has(kMenuMultiLine))
            content.cy = std::max(content.cy, size.cy);
        if (item->Has(kMenuLabel))
            indent = MeasureLabelIndent();
    }

    MeasureShortcuts(content);
    if (hasText)
        content.cx += Scale(kTextPadding);
    return content;
}

NQSize NQMenuWnd::MeasureName(const NQMenuItem& item, int32_t widthSoFar) const {
    const NQString name = NQSplitMenuText(item.displayText).left;
    if (item.Has(kMenuLabel)) {
        const NQSize size = NQMeasureText(name, m_look.labelFont.Get(), kTextSingleLine);
        return {size.cx + Scale(kLabelPadding), size.cy};
    }
    const int32_t maxWidth = item.Has(kMenuMultiLine) ? std::max(Scale(kWrapWidth), widthSoFar) : kUnlimitedWidth;
    return NQMeasureText(name, m_look.font.Get(), kTextLeft, maxWidth);
}

void NQMenuWnd::MeasureShortcuts(NQSize& content) {
    m_shortcutColumn = content.cx + Scale(kShortcutGap);
    for (const NQMenuItem* item : Items()) {
        if (const NQMenuTexts texts = NQSplitMenuText(item->displayText); texts.hasTab) {
            const NQSize size = NQMeasureText(texts.right, m_look.font.Get(), kTextSingleLine);
            content = {std::max(content.cx, m_shortcutColumn + size.cx), std::max(content.cy, size.cy)};
        }
    }
}

int32_t NQMenuWnd::MeasureLabelIndent() const {
    return NQMeasureText(kLabelIndentText, m_look.font.Get(), kTextSingleLine).cx;
}

int32_t NQMenuWnd::MeasureRowHeight(const NQMenuItem& item, int32_t textHeight, int32_t textWidth) const {
    const int32_t insets = 2 * m_look.rowInset;
    if (item.Has(kMenuSeparator))
        return Scale(kSeparatorHeight) + insets;
    if (INQMenuChildWindow* child = item.GetChildWindow())
        return child->GetSize().cy + insets;
    if (item.Has(kMenuLabel))
        return ::MulDiv(textHeight + insets, kLabelHeightPercent, 100);
    if (item.Has(kMenuMultiLine))
        return NQMeasureText(item.displayText, m_look.font.Get(), kTextLeft, textWidth).cy + Scale(kMultiLinePadding);
    return textHeight + insets;
}

void NQMenuWnd::LayoutItems(int32_t textHeight, int32_t width) {
    const NQRect& margins = m_look.textMargins;
    const int32_t textLeft = m_metrics.checkColumn + m_metrics.margin + margins.left;
    const int32_t textRight = width - m_metrics.arrowColumn - m_metrics.margin - margins.right - margins.left;

    int32_t top = m_metrics.verticalMargin + GetBandHeight();
    int32_t indent = 0;
    for (NQMenuItem* item : Items()) {
        const int32_t x = item->Has(kMenuLabel) ? 0 : indent;
        const int32_t bottom = top + MeasureRowHeight(*item, textHeight, textRight - textLeft - x);
        if (item->Has(kMenuSeparator | kMenuChildWindow)) {
            item->itemRect = {x, top, width - x, bottom};
            item->textRect = {x + textLeft, top, textRight - x, bottom};
        } else {
            item->itemRect = {x, top, width, bottom};
            item->textRect = {x + textLeft, top + margins.top, textRight, bottom - margins.bottom};
        }
        if (item->Has(kMenuLabel))
            indent = MeasureLabelIndent();
        top = bottom;
    }
}
