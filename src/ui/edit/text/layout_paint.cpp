#include "ui/edit/data/edit_data.h"
#include "ui/edit/text/layout.h"

void NQEditCtrlLayout::Paint(INQImage& surface, const NQPoint& mouse) {
    NQRect clip = surface.GetClip();
    if (clip.IsEmpty())
        clip = surface.GetBounds().Moved(-surface.GetOrigin());
    const NQPoint scroll = m_owner.GetScrollOffset();
    const NQRect contentClip = clip.Moved(scroll);

    const Pieces hovered = GetHoveredLink(mouse);
    const bool checksSpelling = m_owner.GetSpellChecker() != nullptr;
    const NQEditCtrlToken* paintedToken = nullptr;
    for (Piece* piece : GetPiecesBetween(contentClip.top, contentClip.bottom)) {
        if (piece->GetRight() < contentClip.left || piece->x >= contentClip.right)
            continue;
        if (piece->token && piece->token != paintedToken) {
            piece->token->BeginPaint();
            paintedToken = piece->token;
        }
        if (checksSpelling && !(piece->flags & Piece::kSpellingChecked)) {
            piece->flags |= Piece::kSpellingChecked;
            if (piece->token && piece->character && piece->token->IsMisspelledAt(piece->offset))
                piece->flags |= Piece::kMisspelled;
        }
        const bool inHoveredLink = std::ranges::find(hovered, piece) != hovered.end();
        piece->Paint(m_owner, surface, GetPieceRect(*piece).Moved(-scroll), inHoveredLink && piece->IsActiveLink());
    }
}

// The run of active link pieces around the one under the mouse, if that is one.
NQEditCtrlLayout::Pieces NQEditCtrlLayout::GetHoveredLink(const NQPoint& mouse) const {
    const int32_t index = m_owner.PositionFromPoint(mouse, kHitPieceUnderPoint).piece;
    const Piece* under = GetPiece(index);
    if (!under || !under->IsActiveLink())
        return {};
    int32_t first = index;
    int32_t last = index;
    while (first > 0 && m_pieces[first - 1]->IsActiveLink())
        --first;
    while (last + 1 < m_pieces.GetCount() && m_pieces[last + 1]->IsActiveLink())
        ++last;
    return {m_pieces.begin() + first, m_pieces.begin() + last + 1};
}
