#include "ui/edit/data/edit_data.h"

#include "base/scope_guard.h"
#include "nq/string_service.h"
#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "runtime/shell/shell.h"
#include "ui/core/window/callback_wnd.h"
#include "ui/edit/markup/scanner.h"
#include "ui/edit/suggest/suggestion.h"

NQEditCtrlData::NQEditCtrlData() = default;

// The suggestions and the layout point into the tokens, so they go first.
NQEditCtrlData::~NQEditCtrlData() {
    m_suggestion.reset();
    m_layout.DropPieces();
}

NQString NQEditCtrlData::GetText(NQEditScope scope, NQEditTextMode mode) const {
    NQString text;
    for (const NQEditCtrlToken* token : m_tokens)
        text += GetTokenText(*token, scope, mode);
    return text;
}

NQString NQEditCtrlData::GetTokenText(const NQEditCtrlToken& token, NQEditScope scope, NQEditTextMode mode) const {
    NQString text;
    if (scope == NQEditScope::All || !m_selection.HasSelection()) {
        text = token.GetText();
        if (INQStringService* service = NQGetStringService(); service && TransformsText() && !text.IsEmpty()) {
            service->Transform(text.GetBuffer(text.GetLength()));
            text.ReleaseBuffer(text.GetLength());
        }
    } else {
        const NQEditRange range = GetTokenSelection(token);
        if (range.start < 0 || range.end <= 0)
            return {};
        const NQString whole = token.GetText();
        if (m_options.markup && mode == NQEditTextMode::SelfContained)
            text = NQEditCtrlMarkupScanner::GetRangeMarkup(whole, range.start, range.end);
        else
            text = whole.Mid(range.start, range.end - range.start);
    }
    if (mode == NQEditTextMode::Plain) {
        if (m_options.markup)
            text = NQEditCtrlMarkupScanner::GetPlainText(text);
        else
            text.ReplaceLineEnds(L"\r\n");
    }
    return text;
}

void NQEditCtrlData::SetText(const NQString& text, NQEditNotify notify, NQEditInput input) {
    if (notify != NQEditNotify::Always) {
        const NQEditTextMode mode = input == NQEditInput::Raw ? NQEditTextMode::Stored : NQEditTextMode::Plain;
        if (GetText(NQEditScope::All, mode) == text)
            return;
    }
    RemoveTokens(0, m_tokens.GetCount());
    NQString content = text;
    if (input == NQEditInput::Plain)
        ConvertLineBreaks(content, input);
    if (!content.IsEmpty())
        m_tokens.Add(CreateTextToken(content));
    NotifyTextChanged(NQEditEnd::EndEditing, notify);
}

bool NQEditCtrlData::HasContent() const {
    return m_tokens.GetCount() > 1 || (m_tokens.GetCount() == 1 && !m_tokens[0]->IsEmpty());
}

void NQEditCtrlData::ClearText() {
    SetText({}, NQEditNotify::IfChanged);
    if (!m_editing)
        OnContentChanged();
}

bool NQEditCtrlData::StopEditing() {
    m_dragging = false;
    ReleaseMouseCapture();
    if (!m_editing)
        return false;
    HideCaret();
    m_editing = false;
    OnEditingEnded();
    return true;
}

void NQEditCtrlData::EndEditing() {
    if (!StopEditing())
        return;
    NotifyTextChanged(NQEditEnd::EndEditing);
    ShowTouchKeyboard(false);
}

void NQEditCtrlData::NotifyTextChanged(NQEditEnd end, NQEditNotify notify) {
    if (end == NQEditEnd::EndEditing)
        StopEditing();
    // A shorter text may leave offsets past its end, where a deletion would find a character that is not shown.
    m_selection.MakeValid();

    const NQString text = GetStoredText();
    if (m_completion && m_completion->madeFor != text)
        m_completion.reset();
    if (m_editing && m_tokens.IsEmpty()) {
        HideCaret();
        m_editing = false;
    }
    RequestLayout();
    if (text == m_lastNotifiedText && notify != NQEditNotify::Always) {
        // An empty value set at first is a state too, which undo must be able to return to.
        if (m_history.GetCount() == 0)
            RecordState();
        return;
    }

    RecordState();
    if (NQCallbackWnd* window = GetWnd())
        window->KillTimer(kTimerChangeSettled);
    m_changePending = false;
    m_lastNotifiedText = text;
    if (notify != NQEditNotify::Silently)
        AnnounceChange();
}

void NQEditCtrlData::AnnounceChange() {
    UpdateSuggestions();
    OnTextChanged();
    if (NQCallbackWnd* window = GetWnd())
        window->SetTimer(kTimerChangeSettled, GetChangeDelay());
    m_changePending = true;
}

bool NQEditCtrlData::OnContentChanged(const NQEditCtrlCursor* at, NQEditSelectAll selectAll) {
    if (m_beginningEdit)
        return false;
    m_beginningEdit = true;
    const ScopeGuard endGuard([this] { m_beginningEdit = false; });
    if (selectAll == NQEditSelectAll::ByOption)
        selectAll = m_options.selectsAllOnEdit ? NQEditSelectAll::Yes : NQEditSelectAll::No;

    const bool wasEditing = m_editing;
    EndEditing();
    NQCallbackWnd* window = GetWnd();
    if (!IsEnabled() || m_options.readOnly) {
        if (window)
            window->SetFocus();
        RedrawWindow();
        return false;
    }

    if (!wasEditing)
        OnBeginEdit();
    m_editing = true;
    if (window)
        window->SetFocus();
    ReadCaretBlinkRate();
    PlaceCursorsForEdit(at);
    if (selectAll == NQEditSelectAll::Yes && !wasEditing)
        SelectAll();
    m_selection.MakeValid();
    if (!m_selection.anchor.IsValid())
        EndEditing();
    RedrawWindow();
    return true;
}

// Without a token to type into, the edit makes one.
void NQEditCtrlData::PlaceCursorsForEdit(const NQEditCtrlCursor* at) {
    if (at && at->IsValid()) {
        m_selection.Set(*at, NQSelectionEnds::Both);
        return;
    }
    if (at)
        m_selection.Set(ChooseTokenForEdit(*at), NQSelectionEnds::Both);
    NQEditCtrlCursor& anchor = m_selection.anchor;
    const NQEditCtrlToken* token = anchor.GetToken();
    if (!token || (StartsNewTokenOnEdit() && !token->IsEmpty())) {
        InsertToken(std::clamp(anchor.token, 0, m_tokens.GetCount()), {});
        NotifyTextChanged(NQEditEnd::KeepEditing);
    }
}

NQEditCtrlCursor NQEditCtrlData::ChooseTokenForEdit(const NQEditCtrlCursor& at) {
    NQEditCtrlCursor chosen = NQEditCtrlCursor::AtStart(*this);
    const bool namesTheEnd = at == NQEditCtrlCursor::AtEnd(*this);
    if (namesTheEnd && !m_tokens.IsEmpty()) {
        const int32_t last = m_tokens.GetCount() - 1;
        const bool newToken = StartsNewTokenOnEdit() && !m_tokens[last]->IsEmpty();
        chosen = NQEditCtrlCursor(*this, newToken ? last + 1 : last, 0);
    }
    return chosen;
}

void NQEditCtrlData::SelectAll() {
    m_selection.Set(NQEditCtrlCursor::AtStart(*this), NQSelectionEnds::Caret);
    m_selection.Set(NQEditCtrlCursor::AtEnd(*this), NQSelectionEnds::Anchor);
    RedrawWindow();
}

void NQEditCtrlData::CollapseSelection() {
    m_selection.Set(NQEditCtrlCursor::AtEnd(*this), NQSelectionEnds::Anchor);
    m_selection.Set(NQEditCtrlCursor::AtEnd(*this), NQSelectionEnds::Caret);
    RedrawWindow();
}

void NQEditCtrlData::MoveToTextStart() {
    m_selection.Set(NQEditCtrlCursor::AtStart(*this), NQSelectionEnds::Anchor);
    m_selection.Set(NQEditCtrlCursor::AtStart(*this), NQSelectionEnds::Caret);
    RedrawWindow();
}

NQEditRange NQEditCtrlData::GetTokenSelection(const NQEditCtrlToken& token) const {
    const int32_t index = m_tokens.IndexOf(&token);
    const NQEditCtrlCursor& first = m_selection.GetFirst();
    const NQEditCtrlCursor& last = m_selection.GetLast();
    if (!m_selection.HasSelection() || index < first.token || index > last.token)
        return {};
    const int32_t length = token.GetLength();
    return {first.IsValid() && first.token == index ? std::max(first.offset, 0) : 0,
            last.IsValid() && last.token == index ? std::min(last.offset, length) : length};
}

void NQEditCtrlData::InsertToken(int32_t index, const NQString& text) {
    m_tokens.InsertAt(std::clamp(index, 0, m_tokens.GetCount()), CreateTextToken(text).release());
}

// Pieces point at their tokens, and a layout pass may not come before the next paint.
void NQEditCtrlData::RemoveTokens(int32_t index, int32_t count) {
    m_layout.DropPieces();
    m_tokens.RemoveAt(index, count);
}

int32_t NQEditCtrlData::GetFontHeight() const {
    INQFont* font = GetFont().Get();
    if (!font)
        font = GetDefaultFont();
    return font ? font->GetHeight() : 0;
}

std::unique_ptr<NQEditCtrlToken> NQEditCtrlData::CreateTextToken(const NQString& text) {
    return std::make_unique<NQEditCtrlTextToken>(*this, text);
}

std::unique_ptr<NQSuggestion> NQEditCtrlData::CreateSuggestion() {
    return nullptr;
}

void NQEditCtrlData::RequestLayout() {
    if (NQCallbackWnd* window = GetWnd())
        window->RecalcLayout();
}

bool NQEditCtrlData::IsEnabled() {
    NQCallbackWnd* window = GetWnd();
    return !window || window->IsEnabled();
}

void NQEditCtrlData::ResumeEditing() {
    if (!m_editing)
        OnContentChanged(nullptr, NQEditSelectAll::No);
}

void NQEditCtrlData::RedrawWindow(const NQRect* area) {
    if (NQCallbackWnd* window = GetWnd())
        window->Redraw(NQWhen::Later, area);
}

void NQEditCtrlData::FireWindowCallback(Callback callback) {
    if (NQCallbackWnd* window = GetWnd())
        window->FireCallback(callback);
}

bool NQEditCtrlData::OnTagClicked(const NQEditCtrlMarkupScanner& scanner) {
    const NQEditCtrlTag* link = scanner.FindOpenTag(kTagLink);
    return link && OpenLink(link->GetAttribute(L"href"));
}
