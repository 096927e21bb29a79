#include "ui/edit/text/selection.h"

#include "ui/edit/data/edit_data.h"

namespace {

[[nodiscard]] bool Includes(NQSelectionEnds ends, NQSelectionEnds end) {
    return (static_cast<int32_t>(ends) & static_cast<int32_t>(end)) != 0;
}

[[nodiscard]] bool IsAtStart(const NQEditCtrlCursor& cursor) {
    return cursor.token == 0 && cursor.offset == 0;
}

[[nodiscard]] bool IsAtEnd(const NQEditCtrlCursor& cursor, const NQEditCtrlCursor& end) {
    return cursor.token > end.token || (cursor.token == end.token && cursor.offset >= end.offset);
}

}  // namespace

bool NQEditCtrlSelection::IsAllSelected() const {
    if (!HasSelection())
        return false;
    const NQEditCtrlCursor end = NQEditCtrlCursor::AtEnd(*m_owner);
    return (IsAtStart(anchor) && IsAtEnd(caret, end)) || (IsAtEnd(anchor, end) && IsAtStart(caret));
}

template <class Move>
void NQEditCtrlSelection::MoveEnds(NQSelectionEnds ends, Move move) {
    for (auto [end, cursor] :
         {std::pair{NQSelectionEnds::Anchor, &anchor}, std::pair{NQSelectionEnds::Caret, &caret}}) {
        if (Includes(ends, end)) {
            move(*cursor);
            m_owner->BringIntoView(*cursor);
        }
    }
}

void NQEditCtrlSelection::Set(const NQEditCtrlCursor& position, NQSelectionEnds ends) {
    MoveEnds(ends, [&](NQEditCtrlCursor& cursor) { cursor = position; });
}

void NQEditCtrlSelection::SetFromPoint(const NQPoint& point, NQSelectionEnds ends) {
    Set(m_owner->PositionFromPoint(point, kHitNearestPosition), ends);
}

void NQEditCtrlSelection::Step(NQEditDirection direction, NQSelectionEnds ends, uint32_t flags) {
    MoveBy(static_cast<int32_t>(direction), ends, flags);
}

void NQEditCtrlSelection::MoveBy(int32_t count, NQSelectionEnds ends, uint32_t flags) {
    const NQEditDirection direction = count < 0 ? NQEditDirection::Back : NQEditDirection::Forward;
    const auto move = [&](NQEditCtrlCursor& cursor) {
        // Steps of one code unit add up within the token: the caret passes a long paste at once.
        if ((flags & kMoveByCodeUnit) && cursor.IsValid() && cursor.offset >= 0 &&
            cursor.offset <= cursor.GetTokenLength()) {
            cursor.offset =
                static_cast<int32_t>(std::clamp<int64_t>(int64_t{cursor.offset} + count, 0, cursor.GetTokenLength()));
            return;
        }
        for (int32_t step = 0; step < std::abs(count) && cursor.MoveBy(direction, flags); ++step) {
        }
    };
    if (ends == NQSelectionEnds::Both) {
        move(anchor);
        caret = anchor;
        m_owner->BringIntoView(anchor);
        return;
    }
    MoveEnds(ends, move);
}

void NQEditCtrlSelection::MoveToStart(NQEditSpan span, NQSelectionEnds ends) {
    MoveEnds(ends, [&](NQEditCtrlCursor& cursor) { cursor.MoveToStart(span); });
}

void NQEditCtrlSelection::MoveToEnd(NQEditSpan span, NQSelectionEnds ends) {
    MoveEnds(ends, [&](NQEditCtrlCursor& cursor) { cursor.MoveToEnd(span); });
}

void NQEditCtrlSelection::MakeValid() {
    anchor.MakeValid();
    caret.MakeValid();
}

void NQEditCtrlSelection::Delete(NQEditDirection direction) {
    MakeValid();
    if (HasSelection()) {
        if (IsAllSelected())
            m_owner->ClearText();
        else
            DeleteSelectedPart();
    } else if (direction != NQEditDirection::None) {
        if (!anchor.DeleteChar(direction))
            anchor.MoveBy(direction);
        caret = anchor;
    }
    MakeValid();
    m_owner->BringIntoView(anchor);
}

// Plain text inside one token goes in one piece; otherwise unit by unit from the end, as the units may be tags.
void NQEditCtrlSelection::DeleteSelectedPart() {
    const NQEditCtrlCursor first = GetFirst();
    NQEditCtrlCursor last = GetLast();
    last.piece = NQEditCtrlCursor::kUnset;
    NQEditCtrlToken* token = first.GetToken();
    if (!m_owner->GetOptions().markup && token && first.token == last.token) {
        NQString text = token->GetText();
        const int32_t range[] = {first.offset, last.offset};
        text.DeleteRanges(range, 1);
        token->SetText(text);
        last.offset = first.offset;
    } else {
        // A step that neither deletes nor moves would repeat for ever.
        while (last > first && (last.DeleteChar(NQEditDirection::Back) || last.MoveBy(NQEditDirection::Back))) {
        }
    }
    anchor = caret = last;
}
