// How the edit control paints its frame, its text, its cue and its caret.
#include "runtime/app/tools.h"
#include "ui/core/paint/background.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/edit/window/edit_ctrl.h"

namespace {

constexpr NQColor kFixedHotText = NQRgb(255, 0, 0);

// The frames of the edit background.
enum EditFrame : int32_t { kFrameNormal = 0, kFrameHot = 1, kFrameFocused = 2, kFrameDisabled = 3 };

// Holds names of theme colours and not their values, so the table can be constant while the lookup
// happens at every paint.
struct ThemeColors {
    NQThemeColor text;
    NQThemeColor disabledText;
    NQThemeColor selectedText;
    NQThemeColor selectionFill;
    std::optional<NQThemeColor> hotText;  // Without one, kFixedHotText.
};

// By frame style.
constexpr ThemeColors kThemeColors[] = {
    {NQThemeColor::EditContentText, NQThemeColor::EditContentDisabledText, NQThemeColor::HighlightedText,
     NQThemeColor::Highlight, std::nullopt},
    {NQThemeColor::SearchText, NQThemeColor::SearchText, NQThemeColor::SearchHighlightedText,
     NQThemeColor::SearchHighlight, std::nullopt},
    {NQThemeColor::EditText, NQThemeColor::EditDisabledText, NQThemeColor::HighlightedText, NQThemeColor::Highlight,
     NQThemeColor::EditFocusedText},
};

}  // namespace

// Runs at the start of each Draw, so a change of theme, frame style or enabled state shows at the
// next repaint. Custom colours replace the whole set, and the disabled state then makes no
// difference to them.
void NQEditCtrl::LoadThemeColours() {
    if (GetOptions().customColors) {
        m_colors = *GetOptions().customColors;
        return;
    }
    // The style's number is the row index, so the rows must stay in the order of NQEditFrameStyle:
    // SearchBox is 1 and takes the second row.
    const ThemeColors& theme = kThemeColors[static_cast<int32_t>(m_frameStyle)];
    m_colors.text = GetThemeColor(NQEditCtrlData::IsEnabled() ? theme.text : theme.disabledText);
    m_colors.selectedText = GetThemeColor(theme.selectedText);
    m_colors.cueText = GetThemeColor(NQThemeColor::CueText);
    m_colors.hotText = theme.hotText ? GetThemeColor(*theme.hotText) : kFixedHotText;
    m_colors.selectionFill = GetThemeColor(theme.selectionFill);
}

// Paints from back to front: frame, text, cue, child buttons, caret. When DrawFrame answers false,
// the text and the update of the caret's rectangle are skipped, but the cue, the buttons and the
// caret are still drawn.
bool NQEditCtrl::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    LoadThemeColours();
    INQImage& surface = *buffer.GetSurface();
    if (DrawFrame(buffer, area, cursor)) {
        DrawContent(surface, area, cursor);
        UpdateCaretRect();
    }
    DrawCueText(buffer);
    DrawControls(buffer, area, cursor);
    // Counts 0, 2, 4 show the caret and odd ones hide it. It also needs the focus, so the count
    // may run on without it.
    if (!GetCaretRect().IsEmpty() && m_blinkCount % 2 == 0 && HasFocus())
        surface.FillRect(GetCaretRect(), m_colors.text, kOpaque);
    return true;
}

void NQEditCtrl::DrawContent(INQImage& surface, const NQRect& area, const NQPoint& cursor) {
    // The text area is relative to the control: a left edge of 4 in a control drawn at 100 becomes
    // 104 on the surface.
    NQRect visible = m_textArea.Moved(area.TopLeft());
    // An empty clip is taken to mean that none is set, not that nothing may be painted.
    if (const NQRect clip = surface.GetClip(); !clip.IsEmpty())
        visible = visible.Intersection(clip);
    if (visible.IsEmpty())
        return;
    const NQClipScope clip(surface, visible);
    m_layout.Paint(surface, cursor);
}

// An override may answer false to keep the text from being painted. A control without a frame
// still answers true, since its text is wanted.
bool NQEditCtrl::DrawFrame(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    if (GetOptions().noFrame)
        return true;
    const bool hot = area.Contains(cursor);
    NQBackground background;
    switch (m_frameStyle) {
    case NQEditFrameStyle::Edit:
        background.SetSkinPart(kSkinEditBackground, GetEditFrameState(hot));
        background.Paint(this, buffer, area);
        break;
    case NQEditFrameStyle::SearchBox:
        background.SetSkinPart(kSkinSearchBox);
        background.Paint(this, buffer, area);
        break;
    case NQEditFrameStyle::ComboBox:
        NQDrawEditFrame(buffer, area, {}, {NQEditCtrlData::IsEnabled(), hot, HasFocus()}, 0);
        break;
    }
    return true;
}

// Disabled wins over focused, and focused over hot. A read-only field shows neither of the last
// two and stays normal even with the focus.
int32_t NQEditCtrl::GetEditFrameState(bool hot) {
    if (!NQEditCtrlData::IsEnabled())
        return kFrameDisabled;
    const bool editable = !GetOptions().readOnly;
    if (HasFocus() && editable)
        return kFrameFocused;
    return hot && editable ? kFrameHot : kFrameNormal;
}

void NQEditCtrl::DrawCueText(CGDIBuffer& buffer) {
    const NQEditOptions& options = GetOptions();
    // A read-only field keeps its cue while focused, since nothing can be typed in its place.
    const bool hiddenByFocus = HasFocus() && !options.readOnly && !options.showsCueWhileFocused;
    if (!NQEditCtrlData::IsEnabled() || hiddenByFocus || HasContent() || !options.showsCue)
        return;
    const NQString cue = GetCueText();
    if (cue.IsEmpty())
        return;
    // Falls back to the normal font when no bold one could be made.
    INQFont* font = UseBoldCueFont() && m_boldFont ? m_boldFont.Get() : NQControlWnd::GetFont().Get();
    buffer->DrawText(cue, m_textArea, m_colors.cueText, font, options.cueFlags);
}
