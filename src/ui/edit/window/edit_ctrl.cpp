/*
 * Sets the text field up, runs its timers and works out the size it would like to have.
 * Initialisation gives it a font and four child buttons, whose clicks come back to its virtual
 * handlers. The ideal size is the larger of the wished-for characters and lines and the measured
 * content, plus whatever the last layout kept around the text. Measuring depends on a layout, so
 * it runs one itself if there has been none. Drawing reads the blink count that the timer advances
 * here.
 */
#include "ui/edit/window/edit_ctrl.h"

#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "ui/controls/basic/button.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/edit/markup/scanner.h"
#include "ui/edit/suggest/edit_suggestion.h"
#include "ui/edit/window/ime_composition_wnd.h"

namespace {

constexpr NQRect kDefaultTextIndent{4, 0, 4, 0};
constexpr int32_t kFirstLayoutExtraHeight = 32;  // Lets the first layout of an unplaced control make its lines.
constexpr int32_t kEditFrameMargin = 8;          // Above and below the text, together.
constexpr int32_t kSearchBoxPadding = 10;

// The scaled indent is passed into the skin lookup, and is the whole answer when there is no skin.
NQRect ReadTextIndent() {
    const NQRect scaled{Scale(kDefaultTextIndent.left), Scale(kDefaultTextIndent.top), Scale(kDefaultTextIndent.right),
                        Scale(kDefaultTextIndent.bottom)};
    INQSkin* skin = GetSkin();
    return skin ? skin->GetRect(kSkinEditIndent, scaled) : scaled;
}

}  // namespace

NQTypedWndPtr<NQEditCtrl> NQCompositeWnd::AddEditCtrl(const NQString& text) {
    auto edit = std::make_unique<NQEditCtrl>();
    edit->Create(this);
    if (!text.IsEmpty())
        edit->SetText(text, NQEditNotify::Silently);
    return AdoptControl(std::move(edit));
}

NQEditCtrl::NQEditCtrl() : m_textIndent(ReadTextIndent()), m_scrollbars(GetSkin()) {
    SetHideUnplacedControls(true);
}

// The composition window is a popup and not a child, so it has to be taken down here explicitly.
NQEditCtrl::~NQEditCtrl() {
    if (m_compositionWnd) {
        m_compositionWnd->SetVisible(false);
        m_compositionWnd.reset();
    }
}

void NQEditCtrl::OnInitialize() {
    NQControlWnd::OnInitialize();
    SetTabStop(true);
    // Runs the override below, which derives the bold font as well. The handle only borrows the
    // default font, so the control doesn't own it.
    SetFont(NQFontHandle(GetDefaultFont(), NQOwnership::Borrowed), true);

    m_menuButton =
        AddFieldButton(kSkinSearchMenuButton, &NQEditCtrl::OnMenuButtonClicked, L"Wizards, options and more");
    m_clearButton = AddFieldButton(kSkinSearchClearButton, &NQEditCtrl::OnClearButtonClicked, L"Clear search");
    m_goButton = AddFieldButton(kSkinSearchGoButton, &NQEditCtrl::OnGoButtonClicked, L"Execute search");
    m_dropDownButton = AddFieldButton(kSkinComboArrow, &NQEditCtrl::OnDropDownButtonClicked);
}

NQTypedWndPtr<NQButton> NQEditCtrl::AddFieldButton(const NQSkinName& skin, void (NQEditCtrl::*onClicked)(),
                                                   const wchar_t* tooltip) {
    NQTypedWndPtr<NQButton> button = AddButton({});
    // The member then stays empty, which is why users such as Enable test the button before
    // touching it.
    if (!button)
        return {};
    button->SetSkinSection(skin.section);
    button->SetSkinElement(skin.element);
    button->SetTabStop(false);
    // Only the three search buttons bring a tooltip. The drop-down arrow brings none and keeps its
    // default stretching.
    if (tooltip) {
        button->SetStretchImage(false);
        button->SetTooltipText(TranslateText(tooltip));
    }
    button->AddCallback(this, NQButton::kClicked, onClicked);
    return button;
}

void NQEditCtrl::OnTerminate() {
    // A change still waiting for its timer is dropped, so none is reported as settled once the
    // control has ended.
    KillTimer(kTimerChangeSettled);
    m_changePending = false;
    NQControlWnd::OnTerminate();
}

NQButton* NQEditCtrl::GetDropDownButton() const {
    return m_dropDownButton.Get();
}

void NQEditCtrl::Enable(bool enable) {
    NQControlWnd::Enable(enable);
    // Follows the data half's state after the base call, not the argument.
    if (m_menuButton)
        m_menuButton->Enable(NQEditCtrlData::IsEnabled());
    Redraw();
}

bool NQEditCtrl::IsShownAndEnabled() const {
    if (!NQControlWnd::IsShownAndEnabled())
        return false;
    // Only a combo box that merely displays its value still takes part in Tab.
    return !GetOptions().readOnly || HasDropDownButton();
}

// The order matters: the bold font is derived while the handle is still held, as the last line
// moves it away. Glyph sizes and layout measures were taken with the old font and are dropped
// before the new one arrives. The base is told to redraw whatever the caller passed.
void NQEditCtrl::SetFont(NQFontHandle font, bool /*redraw*/) {
    NQFontDescriptor bold = NQFontDescriptor::Of(font.Get());
    bold.weight = NQFontSpec::kBoldWeight;
    m_boldFont = bold.CreateFont();
    GetGlyphSizes().RemoveAll();
    m_layout.ForgetMeasures();
    NQControlWnd::SetFont(std::move(font), true);
}

NQString NQEditCtrl::GetTooltipText(const NQPoint& point) {
    const NQEditCtrlCursor at = PositionFromPoint(point, kHitNearestPosition);
    if (GetOptions().markup && GetLayout().GetPiece(at.piece)) {
        NQEditCtrlMarkupScanner scanner;
        // Replays the token's markup up to the piece under the mouse, so that the scanner's open
        // tags are those in force there. A link without a title falls through to the control's own
        // text.
        scanner.ScanTo(GetLayout().GetToken(at.piece).GetText(), GetLayout().GetMarkupPosition(at.piece));
        if (const NQEditCtrlTag* link = scanner.FindOpenTag(kTagLink)) {
            NQString title = link->GetAttribute(L"title");
            title.XMLUnescape();
            title.ReplaceLineEnds(L"\r\n");
            if (!title.IsEmpty())
                return title;
        }
    }
    return m_tooltipText;
}

std::unique_ptr<NQSuggestion> NQEditCtrl::CreateSuggestion() {
    return std::make_unique<NQEditSuggestion>(*this);
}

void NQEditCtrl::OnTimer(uint32_t id) {
    switch (id) {
    case kTimerChangeSettled:
        KillTimer(kTimerChangeSettled);
        // Cleared before the handler runs, so that a change made inside it can set the flag again
        // without being lost.
        if (std::exchange(m_changePending, false))
            OnTextChangeSettled();
        return;
    case kTimerCaretBlink:
        // Draw shows the caret on even counts, so each tick flips it, and only the caret's
        // rectangle needs repainting.
        ++m_blinkCount;
        if (!GetCaretRect().IsEmpty())
            RedrawRect(GetCaretRect());
        return;
    case kTimerTakeFocus:
        KillTimer(kTimerTakeFocus);
        SetFocus();
        return;
    default:
        NQControlWnd::OnTimer(id);
    }
}

void NQEditCtrl::OnSysColorChange() {
    Default();
    Redraw();
}

void NQEditCtrl::OnTouchScroll(int32_t delta) {
    m_scroll.y += delta;
    Redraw();
}

// With 7-pixel characters and 16-pixel lines, a multi-line field of 24 by 4 asks for at least 168
// by 64. Content of 200 by 80 raises that to 200 by 80, before the surroundings are added.
NQSize NQEditCtrl::GetIdealSize(const NQSizeRequest& /*request*/) {
    INQFont* font = NQControlWnd::GetFont().Get();
    const int32_t lineHeight = GetFontHeight();
    const int32_t lines = GetOptions().multiLine ? m_idealLines : 1;
    const int32_t leastWidth = (font ? font->GetAverageCharWidth() : 0) * m_idealCharacters;

    NQSize size{0, lineHeight * lines};
    if (!m_idealWidthIgnoresContent) {
        const NQSize content = MeasureContent();
        size = NQLargerSize(size, content);
    }
    size.cx = std::max(leastWidth, size.cx);
    // The width the layout kept beside the text: 300 laid out with 260 for text adds 40. It must
    // be read after the measuring above, which may have run the first layout.
    size.cx += m_layoutRect.Width() - m_textArea.Width();
    size.cy += GetFrameHeight();
    // Never lower than a standard button.
    size.cy = std::max(size.cy, NQGetButtonIdealSize({}).cy);
    return size;
}

NQSize NQEditCtrl::MeasureContent() {
    // Pieces exist only after a layout. The provisional rectangle is as wide as the wished-for
    // characters, or has no width without a font.
    if (m_layout.GetPassCount() < 1) {
        CLayoutHelper helper(
            {0, 0, NQControlWnd::GetFont() ? NQControlWnd::GetFont()->GetAverageCharWidth() * m_idealCharacters : 0,
             GetFontHeight() + Scale(kFirstLayoutExtraHeight)});
        OnLayout(helper);
    }
    const NQEditCtrlLayout::Pieces pieces = m_layout.GetPieces();
    // Heights count from the first line's top, so an offset of the whole text doesn't add to them:
    // lines from 4 to 52 measure 48.
    const int32_t top = pieces.empty() ? 0 : m_layout.GetLine(pieces.front().line).top;
    NQSize size;
    for (const NQEditCtrlLayout::Piece& piece : pieces) {
        size.cx = std::max(size.cx, piece.GetRight());
        size.cy = std::max(size.cy, m_layout.GetLine(piece.line).bottom - top);
    }
    return size;
}

// The style sets a minimum and the layout may exceed it. At a scale of one, an Edit frame whose
// layout keeps 4 answers 8, and one that keeps 12 answers 12.
int32_t NQEditCtrl::GetFrameHeight() const {
    const int32_t fromLayout = m_layoutRect.Height() - m_textArea.Height();
    switch (m_frameStyle) {
    case NQEditFrameStyle::SearchBox: {
        INQSkin* skin = GetSkin();
        return std::max(skin ? skin->GetMetric(kSkinSearchPaddingY, kSearchBoxPadding) : kSearchBoxPadding, fromLayout);
    }
    case NQEditFrameStyle::Edit:
        return std::max(Scale(kEditFrameMargin), fromLayout);
    case NQEditFrameStyle::ComboBox: {
        const NQRect insets = NQGetEditTextInsets();
        return std::max(insets.top + insets.bottom, fromLayout);
    }
    }
    return fromLayout;
}
