#include "ui/edit/text/layout.h"

#include <algorithm>

#include "ui/edit/data/edit_data.h"

void NQEditCtrlLayout::Layout(const NQRect& area) {
    ++m_passCount;
    m_lines.RemoveAt(0, m_lines.GetCount());
    DropPieces();
    m_formats.RemoveAll();
    m_formats.Add(std::make_unique<Format>());

    Pen pen{.area = area, .lineHeight = m_owner.GetFontHeight()};
    AddLine(pen);
    const bool hasTokens = m_owner.GetTokenCount() > 0;
    for (int32_t i = 0; i < m_owner.GetTokenCount(); ++i) {
        NQEditCtrlToken& token = *m_owner.GetToken(i);
        const int32_t firstPiece = m_pieces.GetCount();
        token.BuildDrawFormat(*this);
        // So that an empty control has a place for the caret and for hit tests.
        if (m_pieces.IsEmpty())
            NewPiece({.token = &token});
        PlaceToken(firstPiece, token, pen);
    }

    const NQEditOptions& options = m_owner.GetOptions();
    if (options.multiLine) {
        const NQRect& last = m_lines.GetLast();
        m_lines.Add({area.left, last.bottom, area.right, last.bottom + pen.lineHeight});
        return;
    }
    if (hasTokens && m_owner.IsTextCentred())
        CenterSingleLine(pen);
    if (const int32_t free = area.Height() - pen.lineHeight; m_lines.GetCount() == 1 && free >= 1)
        m_lines[0] = m_lines[0].Moved({0, free / 2});
}

void NQEditCtrlLayout::DropPieces() {
    m_pieces.RemoveAt(0, m_pieces.GetCount());
    m_piecePool.Reset(false);
}

void NQEditCtrlLayout::NewPiece(const Piece& piece) {
    Piece* added = new (m_piecePool.Allocate(sizeof(Piece))) Piece(piece);
    if (!added->format && !m_formats.IsEmpty())
        added->format = m_formats[0];
    added->Measure(m_owner);
    m_pieces.Add(added);
}

const NQEditCtrlTextDrawFormat* NQEditCtrlLayout::NewFormat(Format format) {
    auto added = std::make_unique<Format>(std::move(format));
    const Format* result = added.get();
    m_formats.Add(std::move(added));
    return result;
}

void NQEditCtrlLayout::AddLine(Pen& pen) {
    if (!m_lines.IsEmpty())
        pen.area.top += m_lines.GetLast().Height();
    m_lines.Add({pen.area.left, pen.area.top, pen.area.right, pen.area.top + pen.lineHeight});
    pen.usedWidth = 0;
}

// Words go whole to the next line when they do not fit, unless they start the line: those break where they overflow.
// Widths are measured from the edge where the lines start, so right-to-left lines wrap alike.
void NQEditCtrlLayout::PlaceToken(int32_t firstPiece, NQEditCtrlToken& token, Pen& pen) {
    const int32_t count = m_pieces.GetCount();
    const bool wraps = m_owner.GetOptions().multiLine;
    int32_t wordStart = firstPiece;
    int32_t wordWidth = 0;
    const auto placeWord = [&](int32_t end) {
        PlacePieces({m_pieces.begin() + wordStart, m_pieces.begin() + end}, token, pen);
        wordStart = end;
        wordWidth = 0;
    };

    for (int32_t i = firstPiece; i < count; ++i) {
        const Piece& piece = *m_pieces[i];
        const bool lineHasContent = pen.usedWidth > 0 || i > wordStart;
        if (wraps && lineHasContent && pen.usedWidth + wordWidth + piece.width > pen.area.Width()) {
            if (i > wordStart && pen.usedWidth <= 0)
                placeWord(i);
            AddLine(pen);
        }
        wordWidth += piece.width;
        if (piece.character == L' ') {
            placeWord(i + 1);
        } else if (piece.character == L'\n') {
            placeWord(i + 1);
            AddLine(pen);
        } else if (i == count - 1) {
            placeWord(i + 1);
        }
    }
    if (count > firstPiece)
        m_pieces[count - 1]->flags |= Piece::kLastOfToken;
}

void NQEditCtrlLayout::PlacePieces(Pieces pieces, NQEditCtrlToken& token, Pen& pen) {
    const bool rightToLeft = m_owner.GetOptions().rightToLeft;
    NQRect& line = m_lines.GetLast();
    for (Piece* piece : pieces) {
        piece->line = m_lines.GetCount() - 1;
        piece->token = &token;
        piece->x = rightToLeft ? pen.area.right - pen.usedWidth - piece->width : pen.area.left + pen.usedWidth;
        pen.usedWidth += piece->width;
        line.bottom = std::max(line.bottom, line.top + piece->height);
    }
}

void NQEditCtrlLayout::CenterSingleLine(const Pen& pen) {
    const int32_t shift = (pen.area.Width() - pen.usedWidth) / 2;
    if (shift < 1)
        return;
    const int32_t dx = m_owner.GetOptions().rightToLeft ? -shift : shift;
    for (Piece* piece : m_pieces)
        piece->x += dx;
}

NQEditCtrlLayout::Pieces NQEditCtrlLayout::GetPiecesBetween(int32_t top, int32_t bottom) const {
    const auto isAbove = [&](const Piece* piece) { return GetLine(piece->line).bottom <= top; };
    const auto isInBand = [&](const Piece* piece) { return GetLine(piece->line).top < bottom; };
    Piece* const* first = std::partition_point(m_pieces.begin(), m_pieces.end(), isAbove);
    Piece* const* last = std::partition_point(first, m_pieces.end(), isInBand);
    return {first, last};
}

NQRect NQEditCtrlLayout::GetPieceRect(const Piece& piece) const {
    const NQRect line = GetLine(piece.line);
    return {piece.x, line.top, piece.GetRight(), line.bottom};
}
