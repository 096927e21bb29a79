#pragma once

#include <span>

#include "core/containers/block_data_container.h"
#include "ui/edit/text/piece.h"

// The tokens as measured pieces on lines. Its content coordinates are the control's, before scrolling.
class NQEditCtrlLayout {
public:
    using Piece = NQEditCtrlTextDrawPiece;
    using Format = NQEditCtrlTextDrawFormat;
    using Pieces = std::span<Piece* const>;

    explicit NQEditCtrlLayout(NQEditCtrlData& owner) : m_owner(owner) {}

    void Layout(const NQRect& area);
    // Paints what lies inside the surface's clip.
    void Paint(INQImage& surface, const NQPoint& mouse);
    // Pieces point at their tokens, so they must go whenever one does.
    void DropPieces();

    // For the tokens. A piece without a format gets the default one; it is measured and appended.
    void NewPiece(const Piece& piece);
    [[nodiscard]] const Format* NewFormat(Format format);

    [[nodiscard]] int32_t GetPassCount() const { return m_passCount; }
    [[nodiscard]] Pieces GetPieces() const { return {m_pieces.begin(), m_pieces.end()}; }
    // Those on the lines that reach into the band of heights.
    [[nodiscard]] Pieces GetPiecesBetween(int32_t top, int32_t bottom) const;
    // Null and empty for an index out of range.
    [[nodiscard]] const Piece* GetPiece(int32_t index) const {
        return m_pieces.IsValidIndex(index) ? m_pieces[index] : nullptr;
    }
    [[nodiscard]] NQRect GetLine(int32_t index) const {
        return m_lines.IsValidIndex(index) ? m_lines[index] : NQRect{};
    }
    [[nodiscard]] int32_t GetLineCount() const { return m_lines.GetCount(); }
    [[nodiscard]] NQRect GetPieceRect(const Piece& piece) const;

private:
    // Where the next piece goes.
    struct Pen {
        NQRect area;
        int32_t lineHeight = 0;
        int32_t usedWidth = 0;  // Of the last line.
    };

    void AddLine(Pen& pen);
    void PlaceToken(int32_t firstPiece, NQEditCtrlToken& token, Pen& pen);
    void PlacePieces(Pieces pieces, NQEditCtrlToken& token, Pen& pen);
    void CenterSingleLine(const Pen& pen);

    [[nodiscard]] Pieces GetHoveredLink(const NQPoint& mouse) const;

    NQEditCtrlData& m_owner;
    int32_t m_passCount = 0;
    CBlockDataContainer m_piecePool{sizeof(Piece)};
    NQPointerArray<Piece> m_pieces;     // In the order of the text.
    NQOwnedPtrArray<Format> m_formats;  // The first is the default one.
    NQArray<NQRect> m_lines;
};
