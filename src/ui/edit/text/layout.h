#pragma once

#include <optional>
#include <span>
#include <vector>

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
    // The next pass lays out all of the text: what measured it has changed.
    void ForgetMeasures() { m_inputs.reset(); }

    // For the tokens. A piece without a format gets the default one; it is measured and appended.
    void NewPiece(const Piece& piece);
    // A piece for each character of plain text in [start, end), a surrogate pair making one.
    void AddPlainPieces(NQEditCtrlToken& token, const NQString& text, int32_t start, int32_t end);
    [[nodiscard]] const Format* NewFormat(Format format);

    [[nodiscard]] int32_t GetPassCount() const { return m_passCount; }
    [[nodiscard]] Pieces GetPieces() const { return {m_pieces.begin(), m_pieces.end()}; }
    // Those on the lines that reach into the band of heights.
    [[nodiscard]] Pieces GetPiecesBetween(int32_t top, int32_t bottom) const;
    // Those of them that reach into the area across too, in the order of the text.
    [[nodiscard]] std::vector<Piece*> GetPiecesAcross(const NQRect& area) const;
    // Null and empty for an index out of range.
    [[nodiscard]] const Piece* GetPiece(int32_t index) const {
        return m_pieces.IsValidIndex(index) ? m_pieces[index] : nullptr;
    }
    [[nodiscard]] NQRect GetLine(int32_t index) const {
        return m_lines.IsValidIndex(index) ? m_lines[index] : NQRect{};
    }
    [[nodiscard]] int32_t GetLineCount() const { return m_lines.GetCount(); }
    [[nodiscard]] NQRect GetPieceRect(const Piece& piece) const;
    // The index of the piece whose centre is nearest the point, among those of the line under it or else among all;
    // the first of equals, and -1 when none may be chosen. Field labels count only with `anyPiece`.
    [[nodiscard]] int32_t FindNearestPiece(const NQPoint& point, bool anyPiece) const;
    // The same, by trying every candidate.
    [[nodiscard]] int32_t FindNearestAmong(Pieces candidates, const NQPoint& point, bool anyPiece) const;
    [[nodiscard]] double GetDistanceToCentre(const NQPoint& point, const Piece& piece) const;

private:
    // Where the next piece goes.
    struct Pen {
        NQRect area;
        int32_t lineHeight = 0;
        int32_t usedWidth = 0;  // Of the last line.
    };

    // What else shapes the pieces and lines; a pass with other inputs lays out all of the text.
    struct Inputs {
        friend bool operator==(const Inputs&, const Inputs&) = default;

        NQRect area;
        int32_t lineHeight = 0;
        const INQFont* font = nullptr;
        bool multiLine = false;
        bool rightToLeft = false;
        bool markup = false;
        bool password = false;
        bool showsFieldLabels = false;
        bool centred = false;
        bool checksSpelling = false;
    };

    // A token as the last pass laid it out.
    struct LaidOutToken {
        const NQEditCtrlToken* token;
        NQString text;
        int32_t firstPiece;
    };

    [[nodiscard]] Inputs ReadInputs(const NQRect& area) const;
    void LayOutAll(const Inputs& inputs);
    // Keeps the pieces of a token's unchanged start and end, when only one token of plain text changed.
    [[nodiscard]] bool LayOutChangedToken(const Inputs& inputs);
    void PlaceTokensAfter(int32_t changed, int32_t shift, Pen& pen);
    [[nodiscard]] int32_t FindChangedToken() const;
    [[nodiscard]] int32_t FindRestart(int32_t changed, int32_t firstOfToken) const;
    [[nodiscard]] bool BrokeWordAt(int32_t piece, int32_t changed) const;
    void ResumePen(Pen& pen, int32_t restart, int32_t changed, int32_t firstOfToken);
    void ReservePieces(int64_t count);
    void Finish(const NQRect& area, const Pen& pen, bool hasTokens);
    [[nodiscard]] int32_t GetTokenCountLaidOut() const { return static_cast<int32_t>(m_laidOut.size()); }

    void AddLine(Pen& pen);
    // From `first`, with no word pending there, to the token's last piece before `end`.
    void PlaceToken(int32_t first, int32_t end, NQEditCtrlToken& token, Pen& pen);
    void PlacePieces(Pieces pieces, NQEditCtrlToken& token, Pen& pen);
    void CenterSingleLine(const Pen& pen);

    [[nodiscard]] Pieces GetHoveredLink(const NQPoint& mouse) const;

    NQEditCtrlData& m_owner;
    int32_t m_passCount = 0;
    CBlockDataContainer m_piecePool{sizeof(Piece)};
    NQPointerArray<Piece> m_pieces;     // In the order of the text.
    NQOwnedPtrArray<Format> m_formats;  // The first is the default one.
    NQArray<NQRect> m_lines;

    std::optional<Inputs> m_inputs;  // Of the last pass, while its pieces stand.
    std::vector<LaidOutToken> m_laidOut;
    bool m_hasPlaceholder = false;  // The empty piece of a control without characters.
    int32_t m_tallestPiece = 0;     // Since the pool was last emptied.
    int32_t m_unusedPieces = 0;     // Left in the pool by changes since then.
    int32_t m_lineShift = 0;        // Of a lone single line, moved down into the middle.
    int32_t m_carved = 0;           // Pieces taken from the pool since it was last emptied,
    int32_t m_carvedMost = 0;       // and the most that its blocks have held.
};
