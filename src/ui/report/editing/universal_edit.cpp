#include "ui/report/editing/universal_edit.h"

#include "ui/controls/combo/combo_box.h"
#include "ui/controls/combo/combo_box_list_controller.h"
#include "ui/edit/suggest/suggestion.h"

namespace {

constexpr uint32_t kWindowExStyle = WS_EX_NOACTIVATE;
constexpr uint32_t kWindowStyle = WS_CHILD | WS_CLIPCHILDREN;
constexpr int32_t kIdealCharacters = 12;
constexpr int32_t kMultiLineMinLines = 6;

}  // namespace

CUniversalEditCtrl::CUniversalEditCtrl(bool keepsEnter) : m_keepsEnter(keepsEnter) {}

// The combo box goes with the other hosted controls before its controller does.
CUniversalEditCtrl::~CUniversalEditCtrl() {
    Destroy();
}

bool CUniversalEditCtrl::CreateWindowUnder(const NQWndPtr& parent) {
    return Create(kWindowExStyle, kUniversalEditWindowClass, L"", kWindowStyle, {}, parent);
}

bool CUniversalEditCtrl::CreateEdit(const NQWndPtr& parent, uint32_t flags) {
    m_kind = (flags & kInPlaceMultiLine) ? Kind::MultiLine : Kind::SingleLine;
    if (!CreateWindowUnder(parent))
        return false;
    auto edit = std::make_unique<NQEditCtrl>();
    NQEditOptions& options = edit->GetOptions();
    options.multiLine = m_kind == Kind::MultiLine;
    options.keepsEnter = m_keepsEnter;
    options.password = (flags & kInPlacePassword) != 0;
    options.checksText = (flags & kInPlaceCheckText) != 0;
    edit->SetFrameStyle(NQEditFrameStyle::Edit);
    edit->SetIdealWidth(kIdealCharacters);
    if (!edit->Create(this))
        return false;
    m_editor = AdoptControl(std::move(edit));
    m_editor->AddCallback(this, NQEditCtrl::kTextChanged, &CUniversalEditCtrl::OnValueChanged);
    m_editor->AddCallback(this, NQEditCtrl::kEnterPressed, &CUniversalEditCtrl::OnEnter);
    m_editor->AddCallback(this, NQEditCtrl::kEscapePressed, &CUniversalEditCtrl::OnEscape);
    m_editor->AddCallback(this, NQEditCtrl::kFocusLost, &CUniversalEditCtrl::OnEditorFocusLost);
    return true;
}

NQEditCtrl* CUniversalEditCtrl::GetEditor() const {
    return m_editor.IsValid() ? m_editor.Get() : nullptr;
}

NQComboBox* CUniversalEditCtrl::GetComboBox() const {
    const bool isCombo = m_kind == Kind::EditableCombo || m_kind == Kind::PickOnlyCombo;
    return isCombo ? static_cast<NQComboBox*>(GetEditor()) : nullptr;
}

void CUniversalEditCtrl::SetValue(const NQString& text, const NQStringArray* choices) {
    NQStringArray values;
    if (!text.IsEmpty())
        values.Add(text);
    SetValues(values, choices);
}

// Without an editor, which a failed Create leaves, nothing goes in.
void CUniversalEditCtrl::SetValues(const NQStringArray& values, const NQStringArray* choices) {
    NQEditCtrl* editor = GetEditor();
    if (!editor)
        return;
    if (NQComboBox* combo = GetComboBox()) {
        if (NQComboBoxController* controller = combo->GetController())
            controller->SetValues(&values, choices);
        combo->RefreshText();
        combo->SelectAll();
        return;
    }
    editor->SetText(values.Join(kUniversalEditSeparator),
                    NQEditNotify::Silently);  // The first state that Undo goes back to.
    if (m_kind == Kind::SingleLine)
        editor->SelectAll();
}

NQStringArray CUniversalEditCtrl::GetValues() const {
    NQStringArray values;
    if (NQComboBox* combo = GetComboBox()) {
        if (const NQComboBoxController* controller = combo->GetController())
            values = controller->GetSelectedValues();
    } else if (const NQEditCtrl* editor = GetEditor()) {
        values.Add(editor->GetText());
    }
    return values;
}

NQString CUniversalEditCtrl::GetValue() const {
    return GetValues().Join(kUniversalEditSeparator);
}

void CUniversalEditCtrl::ShowDropDown() {
    if (NQComboBox* combo = GetComboBox())
        combo->ShowDropDown(true);
}

bool CUniversalEditCtrl::Notify(Reason reason, uint32_t key) {
    if (!m_target || !IsRunning(NQScope::WithAncestors))
        return false;
    return m_target->Notify(*this, reason, key);
}

void CUniversalEditCtrl::OnEnter() {
    m_endReason = NQEditEndReason::Enter;
    if (NQIsKeyDown(VK_CONTROL))
        Notify(Reason::Navigate, VK_RETURN);
    else
        Notify(Reason::EndedByKey);
}

void CUniversalEditCtrl::OnEscape() {
    m_endReason = NQEditEndReason::Escape;
    Notify(Reason::EndedByKey);
}

// A focus that this window moves to itself is not lost; nor is one that stays inside, in a drop-down.
void CUniversalEditCtrl::OnEditorFocusLost() {
    if (m_takingFocus)
        return;
    if (GetComboBox()) {
        const NQWndPtr focus = NQWndPtr::GetFocusWindow();
        if (focus == NQWndPtr(this) || NQWndPtr::IsInside(focus, this))
            return;
    } else if (HasFocus()) {
        return;
    }
    Notify(Reason::FocusLeft);
}

bool CUniversalEditCtrl::MovesToAnotherCell(uint32_t key) const {
    const bool multiLine = m_kind == Kind::MultiLine;
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
        return !multiLine;
    case VK_HOME:
    case VK_END:
        return !multiLine && NQIsKeyDown(VK_CONTROL);
    case VK_UP:
    case VK_DOWN: {
        if (m_kind == Kind::SingleLine)
            return true;
        const NQComboBox* combo = m_kind == Kind::EditableCombo ? GetComboBox() : nullptr;
        const NQSuggestion* suggestion = combo ? combo->GetSuggestion() : nullptr;
        return combo && !combo->KeepsStateOnFocusLoss() && !(suggestion && suggestion->IsPopupVisible()) &&
               !NQIsKeyDown(VK_SHIFT);
    }
    default:
        return false;
    }
}

bool CUniversalEditCtrl::FilterQueuedMessage(const MSG& message) {
    if (message.message != WM_KEYDOWN)
        return false;
    const auto key = static_cast<uint32_t>(message.wParam);
    if (key == VK_TAB) {
        const NQWndPtr focus = NQWndPtr::GetFocusWindow();
        if (focus && focus->WantsKey(VK_TAB))
            return false;
        return Notify(Reason::Navigate, key);
    }
    if (!MovesToAnotherCell(key))
        return false;
    Notify(Reason::Navigate, key);
    return true;
}

void CUniversalEditCtrl::OnLayout(CLayoutHelper& helper) {
    NQControlsWnd::OnLayout(helper);
    const NQRect area = helper.remaining;
    if (area.IsEmpty() || !GetEditor() || area == m_lastLayoutArea)
        return;
    m_lastLayoutArea = area;
    PlaceFill(m_editor, helper);
    BringToForeground(false);
}

void CUniversalEditCtrl::OnSetFocus(const NQWndPtr& previous) {
    NQControlsWnd::OnSetFocus(previous);
    if (NQEditCtrl* editor = GetEditor())
        editor->SetFocus();
}

void CUniversalEditCtrl::SetFocus() {
    m_takingFocus = true;
    NQControlsWnd::SetFocus();
    m_takingFocus = false;
}

NQSize CUniversalEditCtrl::GetIdealSize(const NQSizeRequest& request) {
    NQEditCtrl* editor = GetEditor();
    NQSize size = editor ? editor->GetIdealSize(request) : NQSize{kNoSize, kNoSize};
    if (m_kind == Kind::MultiLine)
        size.cy = std::max(size.cy, kMultiLineMinLines * NQMeasureText(L"").cy);
    return size;
}

void CUniversalEditCtrl::OnTerminate() {
    if (const NQWndPtr parent = GetParent(); parent && HasFocus(NQFocusScope::SelfOrInside))
        parent->SetFocus();
    ReleaseBuffers();
    NQControlsWnd::OnTerminate();
}
