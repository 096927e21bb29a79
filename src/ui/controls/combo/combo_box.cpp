/*
 * Keeps an edit control's text and its controller's values in step, and runs the drop-down that
 * changes them. Values reach the text through RefreshText, and typed text reaches the values
 * through OnTextChanged; m_syncingText stops one from setting off the other. Opening is a single
 * blocking call: OpenDropDown waits in the controller, then FinishDropDown takes over the result,
 * settles the focus and fires the callbacks. Handlers may delete the combo box on the way, so a
 * delete probe is checked before members are used again.
 */
#include "ui/controls/combo/combo_box.h"

#include "ui/controls/combo/combo_box_list_controller.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/edit/suggest/suggestion.h"

namespace {

constexpr int32_t kIdealCharacters = 4;
constexpr double kReopenPauseMs = 500;  // A click that closed the drop-down must not open it again.
constexpr double kTogglePauseMs = 100;

// Cut at every separator; an empty part counts, but none after a separator at the very end.
NQStringArray SplitValues(const NQString& text, const NQString& separator) {
    NQStringArray values;
    int32_t start = 0;
    // With ";" the text "a;;b;" gives "a", "" and "b". Empty text gives no values, and an empty
    // separator gives the whole text as one value.
    while (start < text.GetLength()) {
        const int32_t at = separator.IsEmpty() ? -1 : text.Find(separator, start);
        if (at < 0) {
            values.Add(text.Mid(start));
            break;
        }
        values.Add(text.Mid(start, at - start));
        start = at + separator.GetLength();
    }
    return values;
}

}  // namespace

NQTypedWndPtr<NQComboBox> NQCompositeWnd::AddComboBox(NQComboStyle style) {
    auto comboBox = std::make_unique<NQComboBox>();
    comboBox->Create(this, style);
    return AdoptControl(std::move(comboBox));
}

NQComboBox::NQComboBox() {
    SetIdealWidth(kIdealCharacters);
    SetFrameStyle(NQEditFrameStyle::ComboBox);
    SetController(new NQComboBoxListController, NQOwnership::Owned);
    // The timer runs from construction, so a pick-only box also ignores clicks in its first half
    // second.
    m_sinceClosed.Start();
}

NQComboBox::~NQComboBox() {
    // Destroyed here and not left to the base destructor: virtual calls still reach this class's
    // overrides, and OnTerminate still has a controller to close.
    Destroy();
    m_controller.Release();
}

bool NQComboBox::Create(const NQWndPtr& parent, NQComboStyle style) {
    m_pickOnly = style == NQComboStyle::PickOnly;
    // A pick-only box takes no typing, so it needs no suggestions either. Both options are set
    // before the base class creates the window.
    GetOptions().readOnly = m_pickOnly;
    GetOptions().suggestions = !m_pickOnly;
    return NQEditCtrl::Create(parent);
}

void NQComboBox::SetController(NQComboBoxController* controller, NQOwnership ownership) {
    m_controller.Reset(controller, ownership);
    if (controller)
        controller->SetComboBox(this);
}

void NQComboBox::SetValue(const NQString& text, const NQStringArray* choices) {
    if (!m_controller)
        return;
    // The controller stores the values; the list controller then calls RefreshText, which writes
    // them back as text.
    const NQStringArray values = SplitValues(text, m_separator);
    m_controller->SetValues(&values, choices);
}

NQString NQComboBox::GetValueText() const {
    return m_controller ? m_controller->GetSelectedValues().Join(m_separator) : NQString();
}

NQStringArray NQComboBox::GetChoices() const {
    return m_controller ? m_controller->GetChoiceValues() : NQStringArray();
}

void NQComboBox::RefreshText() {
    // When the text is already being synchronised, only the redraw is left to do. The flag keeps
    // OnTextChanged from splitting this text into values again.
    if (!m_syncingText) {
        m_syncingText = true;
        NQEditCtrlData::SetText(GetValueText(), NQEditNotify::IfChanged);
        m_syncingText = false;
    }
    Redraw();
}

int32_t NQComboBox::GetSelectedIndex() const {
    if (!m_controller)
        return -1;
    const NQStringArray selected = m_controller->GetSelectedValues();
    // Without a selected value the search is for an empty string, so an empty choice can match.
    const NQString first = selected.IsEmpty() ? NQString() : selected[0];
    const NQStringArray choices = GetChoices();
    for (int32_t i = 0; i < choices.GetCount(); ++i) {
        if (choices[i] == first)
            return i;
    }
    return -1;
}

bool NQComboBox::SetSelectedIndex(int32_t index) {
    const NQStringArray choices = GetChoices();
    const bool inRange = index >= 0 && index < choices.GetCount();
    SetValue(inRange ? choices[index] : NQString());
    return inRange;
}

bool NQComboBox::ShowDropDown(bool open, int32_t key) {
    if (!open) {
        if (!IsDropDownOpen())
            return false;
        // This only ends the modal loop. The OpenDropDown call that is still waiting there does
        // the rest in FinishDropDown.
        if (m_controller)
            m_controller->CloseDropDown();
        Redraw();
        return true;
    }
    return !IsDropDownOpen() && OpenDropDown(key);
}

// The drop-down runs modally in here, and every way that ends it comes back to this call.
bool NQComboBox::OpenDropDown(int32_t key) {
    const NQWndDeleteProbe probe(this);
    // Taken before any handler runs, so that FinishDropDown can tell whether the value changed.
    const NQString valueBefore = GetValueText();
    SetFocus();
    if (!probe.IsAlive())
        return false;
    CloseSuggestions();

    // This flag is also what IsDropDownOpen reads, so from here on a second request to open is
    // refused.
    SetKeepsStateOnFocusLoss(true);
    Redraw();
    FireCallback(kDropDownOpening);
    if (!probe.IsAlive())
        return false;

    if (NQComboBoxController* controller = m_controller.Get()) {
        bool quit = false;
        controller->ShowDropDown(key, GetWindowRect(), &quit, NQCursorKeepsOpen::Yes);
        // After a quit even the probe's answer is not enough to go on; leave without touching a
        // member.
        if (quit || !probe.IsAlive())
            return false;
    }
    return FinishDropDown(valueBefore);
}

bool NQComboBox::FinishDropDown(const NQString& valueBefore) {
    const NQWndDeleteProbe probe(this);
    // The list controller's ApplyResult changes its selection without telling the combo box, so
    // the text catches up here.
    RefreshText();
    if (GetValueText() != valueBefore) {
        FireCallback(kValueChanged);
        if (!probe.IsAlive())
            return false;
        CloseSuggestions();
    }
    // Cleared after kValueChanged, whose handler therefore still sees an open drop-down, and
    // before kDropDownClosed, whose handler may open it again.
    SetKeepsStateOnFocusLoss(false);
    m_sinceClosed.Start();
    Redraw();

    SettleFocus();
    if (!probe.IsAlive())
        return false;
    if (!m_pickOnly) {
        CollapseSelection();
        RequestLayout();
    }
    FireCallback(kDropDownClosed);
    // Tab moves on to another control, so leaving that way does not count as a pick.
    if (probe.IsAlive() && m_pickOnly && !NQIsKeyDown(VK_TAB))
        FireCallback(kPicked);
    return true;
}

// The drop-down took the focus. Whatever has it now, the combo box hears of it as if it had just gone there.
void NQComboBox::SettleFocus() {
    const NQWndPtr focus = NQWndPtr::GetFocusWindow();
    if (!focus)
        SetFocus();
    else if (!HasFocus(NQFocusScope::SelfOrInside))
        OnKillFocus(focus);
}

bool NQComboBox::HasFocus(NQFocusScope scope) const {
    if (scope == NQFocusScope::SelfOrInside && m_controller && m_controller->DropDownHasFocus())
        return true;
    return NQEditCtrl::HasFocus(scope);
}

void NQComboBox::OnTerminate() {
    // The controller closes its drop-down while this window still exists, ahead of the base
    // class's teardown.
    if (m_controller)
        m_controller->CloseDropDown();
    KillTimer(kTimerChangeSettled);
    HideCaret();
    NQEditCtrl::OnTerminate();
}

NQSize NQComboBox::GetIdealSize(const NQSizeRequest& request) {
    return m_controller ? m_controller->GetDropDownSize(request) : NQSize{kNoSize, kNoSize};
}

bool NQComboBox::WantsKey(uint32_t virtualKey) {
    // Return is claimed only while the drop-down is open; otherwise the base class decides.
    return NQEditCtrl::WantsKey(virtualKey) || (virtualKey == VK_RETURN && IsDropDownOpen());
}

bool NQComboBox::OnKeyDown(uint32_t key, NQEditModifiers modifiers) {
    const NQWndDeleteProbe probe(this);
    // An open suggestion popup gets the key first. Its handling may delete the combo box, and then
    // the key counts as handled.
    if (NQSuggestion* suggestion = GetSuggestion(); suggestion && IsSuggestionPopupOpen()) {
        if (suggestion->OnKeyDown(key) || !probe.IsAlive())
            return true;
    }

    if (key == VK_DOWN || (m_pickOnly && (key == VK_RETURN || key == VK_RIGHT))) {
        ShowDropDown(true);
        return true;
    }
    // A letter opens the list and is passed on as its first key, so typing "M" on a closed box
    // reaches the list as "M".
    if (m_pickOnly && key >= 'A' && key <= 'Z') {
        ShowDropDown(true, static_cast<int32_t>(key));
        return true;
    }
    return NQEditCtrl::OnKeyDown(key, modifiers);
}

void NQComboBox::ShowContextMenu(const NQPoint& screen) {
    if (!m_pickOnly)
        NQEditCtrl::ShowContextMenu(screen);
}

void NQComboBox::OnDropDownButton() {
    // A press within 100 ms of closing falls to the other branch, where ShowDropDown(false) finds
    // nothing open and does nothing. The click that closed the list thus does not reopen it.
    if (!IsDropDownOpen() && m_sinceClosed.ElapsedMilliseconds() >= kTogglePauseMs)
        ShowDropDown(true);
    else
        ShowDropDown(false);
}

bool NQComboBox::GetCompletionChoices(NQStringArray& choices) {
    choices = GetChoices();
    return true;
}

void NQComboBox::OnTextChanged() {
    const NQWndDeleteProbe probe(this);
    if (!m_syncingText) {
        // Without the flag, typing "a;" would be split into "a", joined again as "a", and written
        // back, and the separator would vanish under the caret.
        m_syncingText = true;
        SetValue(GetPlainText());
        if (!probe.IsAlive())
            return;
        m_syncingText = false;
    }
    NQEditCtrl::OnTextChanged();
}

void NQComboBox::OnMouseClick(const NQPoint& point, NQMouseButton button, int32_t count) {
    const NQWndDeleteProbe probe(this);
    NQEditCtrl::OnMouseClick(point, button, count);
    // The pause here is longer than the button's own, so it is the one that counts for a click on
    // a pick-only box.
    if (probe.IsAlive() && m_pickOnly && m_sinceClosed.ElapsedMilliseconds() > kReopenPauseMs)
        OnDropDownButton();
}

void NQComboBox::OnMouseWheel(int32_t delta, const NQPoint& /*point*/) {
    delta = NQSignedWheelDelta(delta);
    // An editable box opens its list, or scrolls it when open. A pick-only box changes its value
    // without opening.
    if (!m_pickOnly) {
        if (!IsDropDownOpen())
            ShowDropDown(true);
        else if (m_controller)
            m_controller->OnMouseWheel(delta);
        return;
    }

    const int32_t count = GetChoices().GetCount();
    const int32_t index = GetSelectedIndex();
    // A value that is not among the choices starts at the first one; with no choices, -1 clears
    // it. Beyond that the index stops at either end: of three choices, index 2 stays 2 when
    // scrolled down.
    if (index < 0 || count == 0)
        SetSelectedIndex(count == 0 ? -1 : 0);
    else if (delta < 0)
        SetSelectedIndex(std::min(index + 1, count - 1));
    else
        SetSelectedIndex(std::max(index - 1, 0));
}

bool NQComboBox::IsHot(bool pointerOver) const {
    return pointerOver || HasFocus(NQFocusScope::SelfOrInside);
}

void NQComboBox::UpdateHotState(const NQPoint& cursor) {
    const bool hot = IsHot(GetClientRect().Contains(cursor));
    const bool open = IsDropDownOpen();
    if (std::exchange(m_frameHot, hot) != hot || std::exchange(m_frameOpen, open) != open)
        Redraw();
    NQEditCtrl::UpdateHotState(cursor);
}

// A pick-only box shows its value in the frame, and the edit control draws no text of its own.
bool NQComboBox::DrawFrame(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) {
    // An open drop-down is drawn as hot, and the pointer or the focus as focused.
    const NQEditFrameState state{
        .enabled = IsEnabled(), .hot = IsDropDownOpen(), .focused = IsHot(area.Contains(cursor))};
    uint32_t flags = kEditFrameCombo;
    if (m_controller && m_controller->HasMarkup())
        flags |= kEditFrameMarkup;
    NQDrawEditFrame(buffer, area, m_pickOnly ? GetValueText() : NQString(), state, flags);
    return !m_pickOnly;
}
