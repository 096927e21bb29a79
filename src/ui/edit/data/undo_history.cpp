#include "ui/edit/data/undo_history.h"

#include "ui/edit/data/edit_data.h"

namespace {

// A token's record and its text's header, beside its characters.
constexpr int64_t kTokenBytes = 64;

}  // namespace

int64_t NQEditCtrlState::GetByteCount() const {
    int64_t bytes = sizeof(NQEditCtrlState);
    for (const auto& token : tokens)
        bytes += kTokenBytes + int64_t{token->GetLength()} * static_cast<int64_t>(sizeof(wchar_t));
    return bytes;
}

void NQEditCtrlUndoHistory::Push(NQEditCtrlState state) {
    if (m_restoring)
        return;
    DropNewerThanCurrent();
    m_newestBytes = state.GetByteCount();
    m_bytes += m_newestBytes;
    m_states.push_back(std::move(state));
    m_current = GetCount() - 1;
    while (GetCount() > kMaxStates || GetByteCount() > kMaxBytes)
        DropOldest();
}

void NQEditCtrlUndoHistory::DropNewerThanCurrent() {
    while (GetCount() > m_current + 1) {
        m_bytes -= m_states.back().GetByteCount();
        m_states.pop_back();
    }
}

void NQEditCtrlUndoHistory::DropOldest() {
    m_bytes -= m_states.front().GetByteCount();
    m_states.pop_front();
    --m_current;
}

const NQEditCtrlState& NQEditCtrlUndoHistory::BeginRestore(NQEditDirection direction) {
    m_restoring = true;
    m_current += static_cast<int32_t>(direction);
    return m_states[m_current];
}

void NQEditCtrlData::RecordState() {
    NQEditCtrlState state{{}, m_selection};
    state.tokens.reserve(m_tokens.GetCount());
    for (const NQEditCtrlToken* token : m_tokens)
        state.tokens.push_back(token->Clone());
    m_history.Push(std::move(state));
}

// A read-only control has no history to walk: its value is not the user's to change.
void NQEditCtrlData::Undo() {
    if (!m_options.readOnly && m_history.CanUndo())
        RestoreState(NQEditDirection::Back);
}

void NQEditCtrlData::Redo() {
    if (!m_options.readOnly && m_history.CanRedo())
        RestoreState(NQEditDirection::Forward);
}

// The edit ends with the restored text and starts again at the restored selection; the oldest state comes back all
// selected.
void NQEditCtrlData::RestoreState(NQEditDirection direction) {
    const NQEditCtrlState& state = m_history.BeginRestore(direction);
    if (!TakeTextsOf(state)) {
        RemoveTokens(0, m_tokens.GetCount());
        for (const auto& token : state.tokens)
            m_tokens.Add(token->Clone());
    }
    NotifyTextChanged(NQEditEnd::EndEditing);
    m_selection.anchor = state.selection.anchor;
    m_selection.caret = state.selection.caret;
    if (direction == NQEditDirection::Back && !m_history.CanUndo())
        SelectAll();
    OnContentChanged(nullptr, NQEditSelectAll::No);
    m_history.EndRestore();
}

// Text tokens like the state's take its texts instead of its clones: the layout then keeps what the step left alone,
// which in a long text is nearly all of it.
bool NQEditCtrlData::TakeTextsOf(const NQEditCtrlState& state) {
    const auto isTextToken = [](const NQEditCtrlToken& token) {
        return std::string_view(token.GetClassName()) == NQEditCtrlTextToken::kClassName;
    };
    if (static_cast<int32_t>(state.tokens.size()) != m_tokens.GetCount())
        return false;
    for (int32_t i = 0; i < m_tokens.GetCount(); ++i) {
        if (!isTextToken(*m_tokens[i]) || !isTextToken(*state.tokens[i]))
            return false;
    }
    for (int32_t i = 0; i < m_tokens.GetCount(); ++i)
        m_tokens[i]->SetText(state.tokens[i]->GetText());
    return true;
}
