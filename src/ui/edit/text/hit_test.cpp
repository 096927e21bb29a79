/*
 * Turns a point into a cursor and a cursor into a caret place, both through the pieces of the last
 * layout. Neither way lays anything out, so the layout must already match the text. A point is
 * first brought into content coordinates, then checked against the ends of the text, matched to a
 * piece and rounded to one of its sides. The way back finds the piece for the offset and takes one
 * of its edges.
 */
#include "ui/edit/data/edit_data.h"

namespace {

using Piece = NQEditCtrlTextDrawPiece;

// A click on the right half of a piece means the position after it, unless the piece ends a wrapped line: the start
// of the next line stands for that position.
[[nodiscard]] bool StepsPastOnRightHalf(const NQEditCtrlLayout& layout, int32_t index) {
    const NQEditCtrlLayout::Pieces pieces = layout.GetPieces();
    const Piece& winner = pieces[index];
    for (int32_t later = index + 1; later < layout.GetPieceCount(); ++later) {
        if (pieces[later].width <= 0)
            continue;
        // At the end of a token the step is still right: it stays in the token, so it cannot land
        // on the next line.
        return pieces[later].line == winner.line || &layout.GetToken(later) != &layout.GetToken(index);
    }
    return true;
}

}  // namespace

NQEditCtrlCursor NQEditCtrlData::PositionFromPoint(NQPoint point, uint32_t flags) {
    NQEditCtrlCursor cursor(*this);
    if (flags & kHitAddScroll)
        point = point + m_scroll;
    const bool clamp = (flags & kHitClamp) != 0;
    const NQEditCtrlLayout::Pieces pieces = m_layout.GetPieces();
    // Even a clamping call gets the unset cursor here, as no token exists to point into.
    if (m_tokens.IsEmpty())
        return cursor;
    if (pieces.empty())
        return clamp ? NQEditCtrlCursor::AtEnd(*this) : cursor;

    const Piece& firstPiece = pieces.front();
    const Piece& lastPiece = pieces.back();
    if (clamp && point.y >= m_layout.GetLine(lastPiece.line).bottom)
        return NQEditCtrlCursor::AtEnd(*this);
    if (clamp && point.y < m_layout.GetLine(firstPiece.line).top)
        return NQEditCtrlCursor::AtStart(*this);
    // Right-to-left text ends at the left.
    const bool rightToLeft = m_options.rightToLeft;
    if (!m_options.multiLine) {
        const bool beyondLast = rightToLeft ? point.x < lastPiece.x : point.x >= lastPiece.GetRight();
        // A line feed opens a new line in this mode too, so a point beside an earlier line is not
        // past the end.
        const bool pastEnd = beyondLast && point.y >= m_layout.GetLine(lastPiece.line).top;
        const bool beforeStart = rightToLeft ? point.x >= m_textArea.right : point.x < m_textArea.left;
        if (pastEnd || beforeStart)
            return clamp ? (pastEnd ? NQEditCtrlCursor::AtEnd(*this) : NQEditCtrlCursor::AtStart(*this)) : cursor;
    }

    // Only a piece of the line under the point can be under it; looking for the nearest of all would be in vain.
    if (!clamp && m_layout.GetPiecesBetween(point.y, point.y + 1).empty())
        return cursor;
    const int32_t winnerIndex = m_layout.FindNearestPiece(point, (flags & kHitAnyPiece) != 0);
    if (winnerIndex < 0)
        return clamp ? NQEditCtrlCursor::AtEnd(*this) : cursor;
    const Piece* winner = &pieces[winnerIndex];
    const NQRect winnerRect = m_layout.GetPieceRect(*winner);
    // The winner is the piece with the nearest centre, which need not contain the point.
    if (!clamp && !winnerRect.Contains(point))
        return cursor;

    cursor.piece = winnerIndex;
    cursor.token = m_layout.GetTokenIndex(winnerIndex);
    cursor.offset = winner->offset;
    // Halves round down: with x 10 and width 5 the centre is 12, so left to right 12 stays before
    // the piece and 13 steps past it.
    const int32_t centre = (2 * winner->x + winner->width) / 2;
    const bool pastCentre = rightToLeft ? point.x < centre : point.x > centre;
    if (pastCentre && winner->width > 0 && winner->character != L'\n' && winner->offset >= 0 &&
        StepsPastOnRightHalf(m_layout, cursor.piece))
        cursor.MoveBy(NQEditDirection::Forward);
    if (clamp && !cursor.IsValid())
        return NQEditCtrlCursor::AtEnd(*this);
    return cursor;
}

NQEditCaretPosition NQEditCtrlCursor::GetCaretPosition() const {
    const NQEditCtrlLayout& layout = m_owner->GetLayout();
    const NQEditCaretPosition lineStart{layout.GetLine(0).left, 0};
    const NQEditCtrlToken* ownToken = GetToken();
    if (!ownToken)
        return lineStart;

    const Piece* found = layout.GetPiece(layout.FindPieceAt(token, offset));
    if (!found)
        return lineStart;

    const bool rightToLeft = m_owner->GetOptions().rightToLeft;
    if (found->character == L'\n' && offset > found->offset) {
        // Placing a line feed adds a line after it, so this one exists even when the text ends
        // there.
        const NQRect next = layout.GetLine(found->line + 1);
        return {rightToLeft ? next.right : next.left, found->line + 1};
    }
    const bool after = offset > found->offset;
    // Left to right, a piece from 10 to 18 gives 10 before it and 18 after it; right to left swaps
    // them.
    return {after != rightToLeft ? found->GetRight() : found->x, found->line};
}
