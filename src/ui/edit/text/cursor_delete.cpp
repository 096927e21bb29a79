#include "ui/edit/data/edit_data.h"
#include "ui/edit/markup/scanner.h"
#include "ui/edit/text/cursor.h"

namespace {

// The unit before the offset, with both halves of a surrogate pair.
[[nodiscard]] NQEditRange UnitBefore(const NQString& text, int32_t offset, bool markup, NQEditCtrlCursor probe) {
    int32_t start = offset - 1;
    if (markup) {
        probe.MoveBy(NQEditDirection::Back, kMovePastFieldEnd);
        start = probe.offset;
    } else if (NQIsInsideSurrogatePair(text, start)) {
        --start;
    }
    if (!markup)
        return {start, offset};
    int32_t end = start;
    NQEditCtrlMarkupScanner scanner;
    const wchar_t c = scanner.ParseMarkupAt(text, end).character;
    if (IS_HIGH_SURROGATE(c) && IS_LOW_SURROGATE(text.GetAt(end)))
        ++end;
    return {start, end};
}

}  // namespace

bool NQEditCtrlCursor::DeleteChar(NQEditDirection direction) {
    if (direction == NQEditDirection::None || !IsValid())
        return false;
    if (direction == NQEditDirection::Forward) {
        if (offset >= GetTokenLength()) {
            if (token + 1 >= m_owner->GetTokenCount())
                return false;
            ++token;
            offset = 0;
        }
        if (!MoveBy(NQEditDirection::Forward))
            return false;
    }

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

    const NQEditRange unit = UnitBefore(text, offset, IsMarkup(), *this);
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
