#include "nq/string_service.h"
#include "runtime/app/tools.h"
#include "ui/edit/clipboard.h"
#include "ui/edit/data/edit_data.h"
#include "ui/edit/markup/tag.h"

namespace {

const wchar_t* const kShortLineBreaks[] = {L"<br>", L"<br >"};
const wchar_t* const kLineBreakForms[] = {kMarkupLineBreak, kMarkupLineBreak};

[[nodiscard]] bool IsStrayControl(wchar_t c, bool keepsTabs) {
    return c < L' ' && c != L'\n' && !(keepsTabs && c == L'\t');
}

}  // namespace

bool NQEditCtrlData::PassesTextCheck(const NQString& text) const {
    INQStringService* service = NQGetStringService();
    return !service || service->CheckText(text);
}

void NQEditCtrlData::ConvertLineBreaks(NQString& text, NQEditInput input) const {
    if (m_options.maxLength > 0) {
        const int32_t room = std::max(m_options.maxLength - GetPlainText().GetLength(), 0);
        if (text.GetLength() > room)
            text = text.Left(room);
    }
    if (m_options.checksText && !PassesTextCheck(text))
        text.Empty();

    const bool raw = input == NQEditInput::Raw;
    if (m_options.markup && !raw) {
        text.XMLEscape(kEscapeQuote | kEscapeControls);
    } else if (m_options.markup) {
        text.Replace(kShortLineBreaks, kLineBreakForms, static_cast<int32_t>(std::size(kShortLineBreaks)),
                     NQCase::Ignore);
        text.ReplaceChar(L'\t', L' ');
        text.RemoveComments();
    }

    // In raw markup only "<br />" breaks a line.
    if (!m_options.multiLine)
        text.ReplaceLineEnds(L" ");
    else if (!m_options.markup)
        text.ReplaceLineEnds(L"\n");
    else
        text.ReplaceLineEnds(raw ? L" " : kMarkupLineBreak);

    if (!m_options.acceptsTab)
        text.Replace(L"\t", kTabAsBlanks);
    if (std::ranges::any_of(text.View(), [&](wchar_t c) { return IsStrayControl(c, m_options.acceptsTab); })) {
        wchar_t* characters = text.GetBuffer(text.GetLength());
        for (int32_t i = 0; i < text.GetLength(); ++i) {
            if (IsStrayControl(characters[i], m_options.acceptsTab))
                characters[i] = L'?';
        }
        text.ReleaseBuffer(text.GetLength());
    }
}

bool NQEditCtrlData::InsertText(NQString text, const NQEditInsertion& how) {
    if (text.IsEmpty() || !IsEnabled() || m_options.readOnly)
        return false;
    ConvertLineBreaks(text, how.input);
    m_completion.reset();
    const bool hadSelection = m_selection.HasSelection();
    if (hadSelection)
        m_selection.Delete(NQEditDirection::None);

    NQEditCtrlCursor& anchor = m_selection.anchor;
    NQEditCtrlToken* token = anchor.GetToken();
    const NQString before = token ? token->GetText() : NQString();
    const int32_t at = std::clamp(anchor.offset, 0, before.GetLength());
    // One copy of a long text, not three.
    NQString content = before;
    if (at == before.GetLength())
        content += text;
    else
        content.Insert(at, text);
    const bool atEnd = at >= before.GetLength();
    const NQString completed = atEnd ? CompleteInline(content) : NQString();
    const int32_t added = std::max(completed.GetLength() - content.GetLength(), 0);
    if (added > 0)
        content += completed.Right(added);
    if (m_options.checksText && !content.IsEmpty() && !PassesTextCheck(content))
        content.Empty();

    if (anchor.token < 0 || m_tokens.IsEmpty()) {
        m_tokens.Add(CreateTextToken(content));
        m_selection.Set(NQEditCtrlCursor::AtEnd(*this), NQSelectionEnds::Both);
    } else if (token) {
        token->SetText(content);
        const bool staysSelected = hadSelection && how.staysSelected;
        m_selection.MoveBy(text.GetLength() + how.extraMove,
                           staysSelected ? NQSelectionEnds::Anchor : NQSelectionEnds::Both, kMoveByCodeUnit);
    }
    if (added > 0) {
        m_completion = Completion{anchor.token, completed, {}};
        m_selection.MoveBy(added, NQSelectionEnds::Caret);
        m_completion->madeFor = GetStoredText();
    }
    NotifyTextChanged(NQEditEnd::KeepEditing);
    return true;
}

// What the typed text becomes with the one choice that it begins; empty without one.
NQString NQEditCtrlData::CompleteInline(const NQString& text) {
    NQStringArray choices;
    if (m_options.suggestions || !GetCompletionChoices(choices) || choices.IsEmpty())
        return {};
    const NQString typed = text.AfterLastOf(GetCompletionSeparators());
    const NQString choice = FindCompletion(typed, choices);
    if (choice.IsEmpty())
        return {};
    return text.Left(text.GetLength() - typed.GetLength()) + choice;
}

NQString NQEditCtrlData::FindCompletion(const NQString& typed, const NQStringArray& choices) {
    std::optional<NQString> found;
    for (const NQString& choice : choices) {
        if (choice.GetLength() < typed.GetLength() || FindText(choice, typed, kFindIgnoreCase | kFindAtStart) != 0)
            continue;
        if (!found)
            found = choice;
        else if (*found != choice)
            return {};
    }
    return found.value_or(NQString());
}

bool NQEditCtrlData::AcceptCompletion() {
    if (!m_completion)
        return false;
    const Completion completion = *std::exchange(m_completion, std::nullopt);
    if (completion.madeFor != GetStoredText())
        return false;
    if (NQEditCtrlToken* token = GetToken(completion.token))
        token->SetText(completion.text);
    m_selection.anchor = m_selection.caret;
    m_selection.MakeValid();
    NotifyTextChanged(NQEditEnd::KeepEditing);
    return true;
}

void NQEditCtrlData::Copy() const {
    if (m_options.password)
        return;
    NQSetClipboardText(GetText(NQEditScope::Selection, NQEditTextMode::Plain));
    if (m_options.markup)
        NQSetClipboardHtml(GetText(NQEditScope::Selection, NQEditTextMode::SelfContained));
}

// Without a selection a cut does nothing, as in the menu: no next character goes.
void NQEditCtrlData::Cut() {
    if (m_options.password || !m_selection.HasSelection())
        return;
    Copy();
    if (!m_options.readOnly)
        DeleteAndNotify(NQEditDirection::Forward);
}

void NQEditCtrlData::Paste() {
    NQString text;
    NQEditInput input = NQEditInput::Plain;
    if (m_options.markup && NQGetClipboardHtml(text))
        input = NQEditInput::Raw;
    else if (!NQGetClipboardText(text))
        return;
    if (!m_options.multiLine) {
        text.Replace(L"\r\n", L";");
        text.TrimRightChars(L";");
        text = text.SpanExcluding(L"\r\n");
    }
    InsertText(text, {.input = input});
}
