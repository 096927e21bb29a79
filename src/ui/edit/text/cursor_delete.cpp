#include "ui/edit/data/edit_data.h"
#include "ui/edit/markup/scanner.h"
#include "ui/edit/text/cursor.h"

namespace {

[[nodiscard]] NQEditRange PlainUnitBefore(const NQString& text, int32_t offset) {
    const int32_t start = NQIsInsideSurrogatePair(text, offset - 1) ? offset - 2 : offset - 1;
    return {start, offset};
}

// The unit of the character before the offset, with both halves of a surrogate pair; empty when only tags come
// before it. A step from the start passes the tags in front of the first character, and those are no character to
// delete: taking them would drop the formatting and keep the character.
[[nodiscard]] NQEditRange MarkupUnitBefore(const NQString& text, int32_t offset, NQEditCtrlCursor probe) {
    probe.MoveBy(NQEditDirection::Back, kMovePastFieldEnd);
    NQEditCtrlMarkupScanner scanner;
    for (int32_t start = probe.offset; start < offset;) {
        int32_t end = start;
        const wchar_t c = scanner.ParseMarkupAt(text, end).character;
        if (c) {
            if (IS_HIGH_SURROGATE(c) && IS_LOW_SURROGATE(text.GetAt(end)))
                ++end;
            return {start, end};
        }
        start = end;
    }
    return {offset, offset};
}

[[nodiscard]] bool HoldsCharacter(const NQString& text, const NQEditRange& range) {
    NQEditCtrlMarkupScanner scanner;
    for (int32_t position = range.start; position < range.end;) {
        if (scanner.ParseMarkupAt(text, position).character)
            return true;
    }
    return false;
}

}  // namespace

bool NQEditCtrlCursor::StepPastNextCharacter() {
    if (offset >= GetTokenLength()) {
        if (token + 1 >= m_owner->GetTokenCount())
            return false;
        ++token;
        offset = 0;
    }
    const int32_t from = offset;
    if (!MoveBy(NQEditDirection::Forward))
        return false;
    if (IsMarkup() && !HoldsCharacter(GetTokenText(), {from, offset}))
        MoveBy(NQEditDirection::Forward);
    return true;
}

// A forward delete steps past the next character and deletes the one before it.
bool NQEditCtrlCursor::DeleteChar(NQEditDirection direction) {
    if (direction == NQEditDirection::None || !IsValid())
        return false;
    if (direction == NQEditDirection::Forward && !StepPastNextCharacter())
        return false;

    if (offset <= 0 && token > 0)
        MoveToEndOfToken(token - 1);
    NQEditCtrlToken* own = GetToken();
    if (!own)
        return false;
    const NQString text = own->GetText();
    offset = std::clamp(offset, 0, text.GetLength());
    if (offset <= 0) {
        if (token > 0 && text.IsEmpty())
            return RemoveToken(direction);
        return false;
    }

    const NQEditRange unit = IsMarkup() ? MarkupUnitBefore(text, offset, *this) : PlainUnitBefore(text, offset);
    if (unit.start == unit.end)
        return false;
    NQString rest = text;
    const int32_t range[] = {unit.start, unit.end};
    rest.DeleteRanges(range, 1);
    if (rest.IsEmpty())
        return RemoveToken(direction);
    own->SetText(rest);
    offset = unit.start;
    return true;
}

bool NQEditCtrlCursor::RemoveToken(NQEditDirection direction) {
    if (!IsValid())
        return false;
    const int32_t removed = token;
    if (direction == NQEditDirection::Back && token > 0)
        MoveToEndOfToken(token - 1);
    else
        offset = 0;
    m_owner->RemoveTokens(removed, 1);
    if (m_owner->GetTokenCount() == 0) {
        m_owner->InsertToken(0, {});
        MoveToStart(NQEditSpan::Text);
    } else if (token >= m_owner->GetTokenCount()) {
        MoveToEnd(NQEditSpan::Text);
    }
    return true;
}

// Offsets inside the range go to its start; the rest shift with the text.
void NQEditCtrlCursor::OnRangeRemoved(const NQEditRange& range) {
    if (range.start >= offset)
        return;
    offset = offset >= range.end ? std::max(offset - (range.end - range.start), 0) : range.start;
}
