/*
 * Moves a cursor, held as a token's index and an offset within that token, by character, word,
 * line or the whole text. In plain text it steps over offsets and keeps out of surrogate pairs. In
 * markup it follows the stops a scanner finds reading forwards, so a move to the left replays
 * moves to the right. Word moves ask a word map and cross into the neighbouring token at an edge;
 * line moves go through the layout and a hit test.
 */
#include "ui/edit/text/cursor.h"

#include <algorithm>

#include "ui/edit/data/edit_data.h"
#include "ui/edit/markup/scanner.h"
#include "ui/edit/text/word_map.h"

namespace {

// How far back a move to the left in markup starts reading: markup cannot be read backwards.
constexpr int32_t kMarkupLookBack = 256;

// Where a move to the right in markup comes to rest: after the tags that precede a character, and before the closing
// tag of a field. Both halves of a surrogate pair are passed together.
[[nodiscard]] int32_t NextMarkupStop(const NQString& text, int32_t offset, uint32_t flags) {
    NQEditCtrlMarkupScanner scanner;
    const int32_t length = text.GetLength();
    int32_t position = std::clamp(offset, 0, length);
    if (position >= length)
        return length;
    const wchar_t first = scanner.ParseMarkupAt(text, position).character;
    if (IS_HIGH_SURROGATE(first) && !(flags & kMoveByCodeUnit) && IS_LOW_SURROGATE(text.GetAt(position)))
        ++position;
    while (position < length) {
        // Reads ahead with a second offset and takes it over only when the item is no stop. With a
        // letter, a tag of three characters and another letter, a move from 0 reads the first
        // letter to 1, passes the tag to 4 and rests there.
        int32_t next = position;
        const NQEditCtrlMarkupItem item = scanner.ParseMarkupAt(text, next);
        if (item.character || (!(flags & kMovePastFieldEnd) && item.Closes(kTagField)))
            break;
        position = next;
    }
    return position;
}

// Replays the stops to the right from up to 256 characters back and answers the last one before
// the offset. With stops at 0, 4 and 5, a move from 5 gives 4 and one from 4 gives 0.
[[nodiscard]] int32_t PreviousMarkupStop(const NQString& text, int32_t offset, uint32_t flags) {
    int32_t position = std::max(offset - kMarkupLookBack, 0);
    int32_t previous = position;
    while (position < offset) {
        const int32_t next = NextMarkupStop(text, position, flags);
        if (next <= position || next >= offset)
            break;
        previous = position = next;
    }
    return position < offset ? position : previous;
}

}  // namespace

NQEditCtrlCursor NQEditCtrlCursor::AtEnd(NQEditCtrlData& owner) {
    NQEditCtrlCursor cursor(owner);
    cursor.MoveToStart(NQEditSpan::Text);
    cursor.MoveToEnd(NQEditSpan::Text);
    return cursor;
}

NQEditCtrlToken* NQEditCtrlCursor::GetToken() const {
    return m_owner ? m_owner->GetToken(token) : nullptr;
}

int32_t NQEditCtrlCursor::GetTokenLength() const {
    const NQEditCtrlToken* own = GetToken();
    return own ? own->GetLength() : 0;
}

NQString NQEditCtrlCursor::GetTokenText() const {
    const NQEditCtrlToken* own = GetToken();
    return own ? own->GetText() : NQString();
}

bool NQEditCtrlCursor::IsMarkup() const {
    return m_owner->GetOptions().markup;
}

bool NQEditCtrlCursor::MoveBy(NQEditDirection direction, uint32_t flags) {
    if (direction == NQEditDirection::None || !IsValid())
        return false;
    const NQString text = GetTokenText();
    const int32_t length = text.GetLength();
    const int32_t old = offset;
    // A move by code unit steps through tags as if they were text, so it takes this path in markup
    // too.
    if (!IsMarkup() || (flags & kMoveByCodeUnit)) {
        offset = std::clamp(offset + static_cast<int32_t>(direction), 0, length);
        // Landing between the halves of a pair goes one further the same way: with a pair at 1 and
        // 2, a move right from 1 lands on 2 and goes on to 3.
        if (!(flags & kMoveByCodeUnit) && NQIsInsideSurrogatePair(text, offset))
            offset += static_cast<int32_t>(direction);
    } else if (direction == NQEditDirection::Forward) {
        offset = NextMarkupStop(text, offset, flags);
    } else {
        offset = PreviousMarkupStop(text, std::clamp(offset, 0, length), flags);
    }
    return offset != old;
}

void NQEditCtrlCursor::MakeValid() {
    if (!IsValid()) {
        token = 0;
        offset = 0;
        return;
    }
    const NQString text = GetTokenText();
    offset = std::clamp(offset, 0, text.GetLength());
    if (!IsMarkup() && NQIsInsideSurrogatePair(text, offset))
        --offset;
}

void NQEditCtrlCursor::MoveToEndOfToken(int32_t index) {
    token = index;
    const NQEditCtrlToken* own = GetToken();
    offset = own ? own->GetLength() : kUnset;
}

void NQEditCtrlCursor::MoveToStart(NQEditSpan span) {
    switch (span) {
    case NQEditSpan::Text:
        token = 0;
        offset = 0;
        break;
    case NQEditSpan::Word:
    case NQEditSpan::WordWithBlank:
        MoveToWordStart(span == NQEditSpan::WordWithBlank);
        break;
    case NQEditSpan::Line:
        MoveToLineEdge(&NQRect::left);
        break;
    }
}

void NQEditCtrlCursor::MoveToEnd(NQEditSpan span) {
    switch (span) {
    case NQEditSpan::Text: {
        const int32_t last = m_owner->GetTokenCount() - 1;
        MoveToEndOfToken(last);
        // Without tokens the index is -1 and there is no length to take, so the offset would be
        // left at kUnset; 0 replaces it.
        if (last < 0)
            offset = 0;
        break;
    }
    case NQEditSpan::Word:
    case NQEditSpan::WordWithBlank:
        MoveToWordEnd(span == NQEditSpan::WordWithBlank);
        break;
    case NQEditSpan::Line:
        MoveToLineEdge(&NQRect::right);
        break;
    }
}

// With `passBlank`, a blank before the word is passed too: Ctrl+Left goes from word to word.
void NQEditCtrlCursor::MoveToWordStart(bool passBlank) {
    const NQEditCtrlToken* own = GetToken();
    // An atomic token is not searched for words: from it, as from the start of a token, the cursor
    // goes to the end of the token before, or to offset 0 in the first.
    if (own && offset > 0 && !own->IsAtomic()) {
        const int32_t from = std::min(offset, own->GetLength());
        const NQEditWordMap words(*own, IsMarkup(), from);
        offset = words.WordStartBefore(from);
        // The first search may end on a blank; a second from there goes on to the word before it.
        if (passBlank && words.GetCharacterAt(offset) == L' ')
            offset = words.WordStartBefore(offset);
        if (!IsMarkup() && NQIsInsideSurrogatePair(own->GetText(), offset))
            --offset;
    } else if (own && token > 0) {
        MoveToEndOfToken(token - 1);
    } else {
        offset = 0;
    }
}

// With `passBlank`, one blank after the word is passed too.
void NQEditCtrlCursor::MoveToWordEnd(bool passBlank) {
    const NQEditCtrlToken* own = GetToken();
    if (!own) {
        offset = token < 0 ? 0 : GetTokenLength();
    } else if (offset >= own->GetLength() || own->IsAtomic()) {
        if (token + 1 < m_owner->GetTokenCount()) {
            ++token;
            offset = 0;
        }
    } else {
        const int32_t from = std::max(offset, 0);
        const NQEditWordMap words(*own, IsMarkup(), from);
        offset = words.WordEndAfter(from);
        // Goes forward where MoveToWordStart goes back, so that either way the whole pair is
        // passed.
        if (!IsMarkup() && NQIsInsideSurrogatePair(own->GetText(), offset))
            ++offset;
        if (passBlank && words.GetCharacterAt(offset) == L' ')
            MoveBy(NQEditDirection::Forward);
    }
}

void NQEditCtrlCursor::MoveToLineEdge(int32_t NQRect::*edge) {
    const NQEditCaretPosition caret = GetCaretPosition();
    const NQRect line = m_owner->GetLayout().GetLine(caret.line);
    // The middle of the line's height keeps the hit off the lines above and below: for a line from
    // 20 to 40 it is 30.
    NQPoint point{line.*edge, (line.top + line.bottom) / 2};
    // The layout's lines do not include scrolling, so the scroll offset is taken off before the
    // hit test.
    if (!line.IsEmpty())
        point = point - m_owner->GetScrollOffset();
    *this = m_owner->PositionFromPoint(point, kHitNearestPosition);
}
