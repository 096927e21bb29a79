// Where the edit control puts its text, its buttons and its scrollbar.
#include "runtime/app/tools.h"
#include "ui/controls/basic/button.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/edit/window/edit_ctrl.h"

namespace {

constexpr int32_t kSearchBoxLeftMargin = 4;
constexpr int32_t kMenuButtonGap = 2;
constexpr int32_t kMenuButtonStrip = 16;
constexpr int32_t kSearchButtonGap = 4;
constexpr int32_t kSingleLineInset = 1;  // Above and below the text.
constexpr int32_t kMultiLineInset = 4;

}  // namespace

void NQEditCtrl::OnLayout(CLayoutHelper& helper) {
    const bool hadScrollbar = IsScrollbarShown();
    NQControlWnd::OnLayout(helper);
    m_layoutRect = helper.remaining;
    CreateScrollbars(helper);
    if (HasDropDownButton())
        PlaceDropDownButton(helper);
    else if (m_frameStyle == NQEditFrameStyle::SearchBox)
        helper.remaining.left += Scale(kSearchBoxLeftMargin);

    helper.remaining = helper.remaining.Deflated(m_textIndent);
    NQRect menuStrip;
    if (GetOptions().menuButton && m_menuButton) {
        const int32_t strip = Scale(kMenuButtonStrip);
        menuStrip = {helper.remaining.left, helper.remaining.top, helper.remaining.left + strip,
                     helper.remaining.bottom};
        helper.remaining.left += Scale(kMenuButtonGap) + strip;
    }
    if (HasContent())
        PlaceSearchButton(helper);

    const int32_t inset = Scale(GetOptions().multiLine ? kMultiLineInset : kSingleLineInset);
    m_textArea = helper.remaining.Deflated(0, inset);
    m_layout.Layout(m_textArea);
    UpdateScrollbars();
    if (!menuStrip.IsEmpty())
        PlaceMenuButton(menuStrip);

    BringIntoView(GetSelection().anchor);
    Redraw();
    AfterLayout();
    // The selection and the view go back to the start when the text shrinks to fit.
    if (hadScrollbar && !IsScrollbarShown())
        MoveToTextStart();
}

void NQEditCtrl::PlaceDropDownButton(CLayoutHelper& helper) {
    NQRect& rest = helper.remaining;
    int32_t width = NQGetComboArrowWidth();
    if (width < 0)
        width = rest.Width();
    PlaceChild(m_dropDownButton, {rest.right - width, rest.top, rest.right, rest.bottom});
    rest.right -= width + helper.gap;
}

void NQEditCtrl::PlaceSearchButton(CLayoutHelper& helper) {
    if (ShowGoButton())
        PlaceRight(m_goButton, helper, Scale(kSearchButtonGap));
    else if (GetOptions().clearButton && ShowClearButton())
        PlaceRight(m_clearButton, helper, Scale(kSearchButtonGap));
}

void NQEditCtrl::PlaceMenuButton(const NQRect& strip) {
    NQSize size = m_menuButton->GetIdealSize();
    if (size.cx < 0)
        size.cx = strip.Width();
    if (size.cy < 0)
        size.cy = strip.Height();
    const NQRect firstLine = m_layout.GetLine(0);
    const int32_t centreY = firstLine.IsEmpty() ? strip.Center().y : firstLine.Center().y;
    const int32_t left = strip.left + (strip.Width() - size.cx) / 2;
    PlaceChild(m_menuButton, NQRect::At({left, centreY - size.cy / 2}, size));
}

void NQEditCtrl::CreateScrollbars(CLayoutHelper& helper) {
    if (m_scrollbars.Create(this)) {
        if (NQScrollbar* vertical = m_scrollbars.GetVertical())
            vertical->AddCallback(this, NQScrollbar::kScrolled, &NQEditCtrl::OnScrollbarMoved);
    }
    if (NQScrollbar* horizontal = m_scrollbars.GetHorizontal())
        horizontal->SetMode(NQScrollbarMode::Never);
    if (NQScrollbar* vertical = m_scrollbars.GetVertical())
        vertical->SetMode(GetOptions().multiLine ? NQScrollbarMode::Always : NQScrollbarMode::Never);
    m_scrollbars.Layout(helper);
}

void NQEditCtrl::UpdateScrollbars() {
    const int32_t lineCount = m_layout.GetLineCount();
    const int32_t last = lineCount > 0 ? m_layout.GetLine(lineCount - 1).bottom : 0;
    const int32_t page = m_textArea.Height();
    const int32_t lineHeight = GetFontHeight();
    const int32_t beyondPage = last - page + lineHeight;

    NQScrollAxis vertical;
    vertical.mode = GetOptions().multiLine ? NQScrollbarMode::WhenNeeded : NQScrollbarMode::Never;
    if (beyondPage >= 1) {
        vertical.extent = beyondPage;
        vertical.page = page;
    }
    vertical.position = m_scroll.y;
    vertical.lineStep = lineHeight;
    m_scrollbars.Update(this, {}, vertical);
}

bool NQEditCtrl::IsScrollbarShown() const {
    const NQScrollbar* vertical = m_scrollbars.GetVertical();
    return vertical && vertical->IsShown();
}

void NQEditCtrl::OnScrollbarMoved() {
    if (const NQScrollbar* vertical = m_scrollbars.GetVertical())
        m_scroll.y = vertical->GetPos();
    Redraw();
}
