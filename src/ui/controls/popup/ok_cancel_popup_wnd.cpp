#include "ui/controls/popup/ok_cancel_popup_wnd.h"

#include "runtime/app/tools.h"
#include "ui/controls/basic/button.h"
#include "ui/controls/basic/label.h"
#include "ui/core/paint/skin_drawing.h"

namespace {

constexpr int32_t kContentWidth = 400;

struct ButtonRow {
    NQDialogButton id;
    const wchar_t* caption;
    bool (NQOkCancelPopupWnd::*isWanted)() const;
    void (NQOkCancelPopupWnd::*onClicked)();
};

using Dialog = NQOkCancelPopupWnd;

// In the order of Tab.
constexpr ButtonRow kButtons[] = {
    {NQDialogButton::OK, L"OK", &Dialog::HasOKButton, &Dialog::OnOKClicked},
    {NQDialogButton::Cancel, L"Cancel", &Dialog::HasCancelButton, &Dialog::OnCancelClicked},
    {NQDialogButton::Apply, L"Apply", &Dialog::HasApplyButton, &Dialog::OnApplyClicked},
    {NQDialogButton::Help, L"Help", &Dialog::HasHelpButton, &Dialog::OnHelpClicked},
    {NQDialogButton::Left, L"Left", &Dialog::HasLeftButton, &Dialog::OnLeftClicked},
};

size_t IndexOf(NQDialogButton button) {
    return std::ranges::find(kButtons, button, &ButtonRow::id) - kButtons;
}

}  // namespace

NQButton* NQOkCancelPopupWnd::GetButton(NQDialogButton button) const {
    static_assert(std::size(kButtons) == kButtonCount);
    return m_buttons[IndexOf(button)].Get();
}

void NQOkCancelPopupWnd::OverrideLabel(NQDialogButton button, const NQString& caption) {
    m_labelOverrides[static_cast<int32_t>(button)] = caption;
}

NQString NQOkCancelPopupWnd::GetCaption(NQDialogButton button, const wchar_t* standard) const {
    if (const NQString* caption = m_labelOverrides.Find(static_cast<int32_t>(button)))
        return *caption;
    return TranslateText(button == NQDialogButton::OK && m_doneMode ? L"Done" : standard);
}

void NQOkCancelPopupWnd::OnInitialize() {
    NQPopupWnd::OnInitialize();
    for (const ButtonRow& row : kButtons) {
        if (!(this->*row.isWanted)())
            continue;
        m_buttons[IndexOf(row.id)] = AddButton(GetCaption(row.id, row.caption));
        GetButton(row.id)->AddCallback(this, NQButton::kClicked, row.onClicked);
    }
    if (HasSeparator())
        m_separator = AddEmptyStatic();
    if (NQButton* ok = GetButton(NQDialogButton::OK))
        ok->SetFocus();
}

NQSize NQOkCancelPopupWnd::ContentToWindowSize(NQSize content, uint32_t flags) {
    NQSize size = NQPopupWnd::ContentToWindowSize(content, flags);
    size.cy += NQGetStandardGap() + NQGetStandardControlHeight();
    if (HasSeparator())
        size.cy += NQStatic::GetSeparatorHeight() + 2 * NQGetStandardGap();
    return size;
}

NQSize NQOkCancelPopupWnd::GetSmallestButtonSize() {
    NQSize size;
    for (const NQDialogButton id : {NQDialogButton::OK, NQDialogButton::Cancel, NQDialogButton::Help}) {
        if (NQButton* button = GetButton(id))
            size = NQLargerSize(size, button->GetIdealSize());
    }
    return size;
}

void NQOkCancelPopupWnd::OnLayout(CLayoutHelper& helper) {
    NQPopupWnd::OnLayout(helper);
    const int32_t gap = NQGetStandardGap();
    NQRect& rest = helper.remaining;
    rest = rest.Deflated(gap, gap);

    const NQSize smallestButton = GetSmallestButtonSize();
    CLayoutHelper row({rest.left, rest.bottom - smallestButton.cy, rest.right, rest.bottom}, gap);
    rest.bottom = row.rect.top - gap;
    if (m_buttonRow) {
        OnLayoutButtonRow();
        PlaceFill(m_buttonRow, row);
        for (const NQWndPtr& button : m_buttons) {
            if (button)
                button->Hide();
        }
    } else {
        LayoutButtons(row, smallestButton);
    }
    if (HasSeparator())
        PlaceBottom(m_separator, helper);
}

void NQOkCancelPopupWnd::LayoutButtons(CLayoutHelper& row, const NQSize& smallestButton) {
    PlaceButtonRight(NQDialogButton::Help, row, smallestButton.cx);
    PlaceButtonRight(NQDialogButton::Cancel, row, smallestButton.cx);
    PlaceLeft(GetButton(NQDialogButton::Left), row);
    PlaceButtonRight(NQDialogButton::OK, row, smallestButton.cx);
    PlaceButtonRight(NQDialogButton::Apply, row, smallestButton.cx);
    LayoutExtraButtons(row, smallestButton);
}

void NQOkCancelPopupWnd::PlaceButtonRight(NQDialogButton id, CLayoutHelper& row, int32_t leastWidth) {
    NQButton* button = GetButton(id);
    if (!button)
        return;
    NQRect rect = row.remaining;
    rect.left = rect.right - std::max(button->GetIdealSize().cx, leastWidth);
    row.remaining.right = rect.left - NQGetStandardGap();
    PlaceChild(button, rect);
}

void NQOkCancelPopupWnd::OnClose() {
    if (m_doneMode)
        OnOK();
    else
        OnCancel();
}

LRESULT NQOkCancelPopupWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kMessageOK:
        OnOK();
        return TRUE;
    case kMessageCancel:
        OnCancel();
        return TRUE;
    default:
        return NQPopupWnd::WindowProc(message, wParam, lParam);
    }
}

int32_t NQFixedSizeOkCancelPopupWnd::GetContentWidth() const {
    return Scale(kContentWidth);
}

void NQFixedSizeOkCancelPopupWnd::OnInitialize() {
    NQOkCancelPopupWnd::OnInitialize();
    NQControlsWndFixedSizeLayout layout(*this, GetContentWidth());
    AddControls(layout);
}
