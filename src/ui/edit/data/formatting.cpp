#include "ui/edit/data/edit_data.h"
#include "ui/edit/markup/scanner.h"

namespace {

using Item = NQEditCtrlMarkupItem;

// Markup mode keeps its text in one token.
constexpr int32_t kMarkupToken = 0;

void InsertAt(NQString& text, int32_t index, const NQString& insertion) {
    text.Insert(index, insertion);
}

void RemoveRange(NQString& text, const NQEditRange& range) {
    const int32_t pair[] = {range.start, range.end};
    text.DeleteRanges(pair, 1);
}

// The two tags that a range is put between: the tag's own pair, or its closing and opening tags to take a range out of
// a tag that is open.
struct TagPair {
    NQString first;
    NQString second;
};

// Puts text[start, end) between the pair. The tag's own pairs inside go, other tags are split around the range, and the
// tag is closed as often as it is still open at the end. Answers where the range ends now, before the closing tags.
int32_t WrapRange(NQString& text, NQEditCtrlMarkupScanner& scanner, const NQEditCtrlTag& tag, const TagPair& pair,
                  int32_t start, int32_t end) {
    const bool isFont = tag.Is(kTagFont);
    InsertAt(text, start, pair.first);
    int32_t position = start + pair.first.GetLength();
    end += pair.first.GetLength();
    int32_t level = 1;
    while (position < end) {
        const int32_t unitStart = position;
        const Item item = scanner.ParseMarkupAt(text, position);
        if (!item.IsTag())
            continue;
        const bool sameName = item.IsTag(tag.GetName());
        if (sameName && (item.kind == Item::Kind::OpeningTag || !isFont)) {
            RemoveRange(text, {unitStart, position});
            end -= position - unitStart;
            position = unitStart;
            level += item.kind == Item::Kind::OpeningTag ? 1 : -1;
        } else if (level > 0) {
            InsertAt(text, position, pair.first);
            InsertAt(text, unitStart, pair.second);
            const int32_t added = pair.first.GetLength() + pair.second.GetLength();
            end += added;
            position += added;
        }
    }
    for (int32_t i = 0; i < level; ++i)
        InsertAt(text, position, pair.second);
    return end;
}

}  // namespace

void NQEditCtrlData::ToggleBold() {
    ApplyTagToSelection(NQEditCtrlTag(kTagBold));
}

void NQEditCtrlData::ToggleItalic() {
    ApplyTagToSelection(NQEditCtrlTag(kTagItalic));
}

void NQEditCtrlData::ToggleUnderline() {
    ApplyTagToSelection(NQEditCtrlTag(kTagUnderline));
}

// Other tags that start or end inside the selection are closed before and opened again after it, so that the tag's
// range nests with theirs.
void NQEditCtrlData::ApplyTagToSelection(const NQEditCtrlTag& tag) {
    if (!m_options.markup || m_options.readOnly)
        return;
    NQString text = GetStoredText();
    const int32_t length = text.GetLength();
    const int32_t start = std::clamp(std::min(m_selection.anchor.offset, m_selection.caret.offset), 0, length);
    int32_t end = std::clamp(std::max(m_selection.anchor.offset, m_selection.caret.offset), 0, length);
    const bool hadSelection = m_selection.HasSelection();

    NQEditCtrlMarkupScanner scanner;
    for (int32_t position = 0; position < start;)
        scanner.ParseMarkupAt(text, position);
    const bool isFont = tag.Is(kTagFont);
    const bool isOpen = !isFont && scanner.FindOpenTag(tag.GetName()) != nullptr;
    TagPair pair{tag.WriteOpenTag(), tag.WriteCloseTag()};
    if (!hadSelection && !isOpen) {
        InsertText(pair.first + pair.second, {.input = NQEditInput::Raw, .extraMove = -pair.second.GetLength()});
        return;
    }
    if (isOpen)
        std::swap(pair.first, pair.second);
    end = WrapRange(text, scanner, tag, pair, start, end);

    // The cursors are placed before the empty pairs go, so that they move with the text.
    if (m_tokens.IsEmpty() || m_selection.anchor.token < 0) {
        RemoveEmptyTags(text);
        m_tokens.Add(CreateTextToken(text));
        m_selection.Set(NQEditCtrlCursor::AtEnd(*this), NQSelectionEnds::Both);
    } else {
        m_selection.anchor = NQEditCtrlCursor(*this, kMarkupToken, hadSelection ? start + pair.first.GetLength() : end);
        m_selection.caret = NQEditCtrlCursor(*this, kMarkupToken, end);
        RemoveEmptyTags(text);
        m_tokens[kMarkupToken]->SetText(text);
    }
    m_selection.MakeValid();
    NotifyTextChanged(NQEditEnd::KeepEditing);
}

// A pair is empty when its closing tag directly follows its opening one.
bool NQEditCtrlData::RemoveEmptyTags(NQString& text) {
    NQEditCtrlMarkupScanner scanner;
    bool changed = false;
    int32_t lastOpening = -1;
    for (int32_t position = 0; position < text.GetLength();) {
        const int32_t unitStart = position;
        const Item item = scanner.ParseMarkupAt(text, position);
        if (item.kind == Item::Kind::OpeningTag) {
            lastOpening = unitStart;
        } else if (item.kind == Item::Kind::ClosingTag && lastOpening >= 0 && item.tag->GetStart() == lastOpening) {
            const NQEditRange pair{lastOpening, position};
            RemoveRange(text, pair);
            for (NQEditCtrlCursor* cursor : {&m_selection.anchor, &m_selection.caret}) {
                if (cursor->token == kMarkupToken)
                    cursor->OnRangeRemoved(pair);
            }
            position = lastOpening;
            changed = true;
        } else {
            lastOpening = -1;
        }
    }
    return changed;
}

void NQEditCtrlData::TidyMarkup() {
    if (!m_options.markup || m_tokens.IsEmpty())
        return;
    NQString text = m_tokens[kMarkupToken]->GetText();
    if (!RemoveEmptyTags(text))
        return;
    m_tokens[kMarkupToken]->SetText(text);
    NotifyTextChanged(NQEditEnd::KeepEditing);
}

void NQEditCtrlData::GetTagsAtSelectionStart(NQEditCtrlMarkupScanner& scanner) const {
    const int32_t start = std::min(m_selection.anchor.offset, m_selection.caret.offset);
    scanner.ScanTo(GetStoredText(), start - 1);
}
