#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/containers/array.h"
#include "ui/edit/text/piece.h"

// The tokens as measured pieces on lines. Its content coordinates are the control's, before scrolling.
class NQEditCtrlLayout {
public:
    using Piece = NQEditCtrlTextDrawPiece;
    using Format = NQEditCtrlTextDrawFormat;
    using Pieces = std::span<const Piece>;

    explicit NQEditCtrlLayout(NQEditCtrlData& owner) : m_owner(owner) {}

    void Layout(const NQRect& area);
    // Paints what lies inside the surface's clip.
    void Paint(INQImage& surface, const NQPoint& mouse);
    // Pieces belong to their tokens, so they must go whenever one does.
    void DropPieces();
    // The next pass lays out all of the text: what measured it has changed.
    void ForgetMeasures() { m_inputs.reset(); }

    // For the token whose pieces a pass is building: the piece is measured in the format, or in the default one, and
    // appended. A field's label knows where the field's tag starts.
    void NewPiece(const Piece& piece, const Format* format = nullptr, int32_t fieldStart = Piece::kNoOffset);
    // A piece for each character of plain text in [start, end), a surrogate pair making one.
    void AddPlainPieces(const NQString& text, int32_t start, int32_t end);
    [[nodiscard]] const Format* NewFormat(Format format);

    [[nodiscard]] int32_t GetPassCount() const { return m_passCount; }
    [[nodiscard]] Pieces GetPieces() const { return m_pieces; }
    // Those on the lines that reach into the band of heights.
    [[nodiscard]] Pieces GetPiecesBetween(int32_t top, int32_t bottom) const;
    // The indexes of those of them that reach into the area across too, in the order of the text.
    [[nodiscard]] std::vector<int32_t> GetPiecesAcross(const NQRect& area) const;
    // Null for an index out of range.
    [[nodiscard]] const Piece* GetPiece(int32_t index) const {
        return index >= 0 && index < GetPieceCount() ? &m_pieces[index] : nullptr;
    }
    [[nodiscard]] int32_t GetPieceCount() const { return static_cast<int32_t>(m_pieces.size()); }
    // Of the piece at a valid index: the index of its token among the owner's, the token, its format, and where in
    // the markup the tags that apply to it are open.
    [[nodiscard]] int32_t GetTokenIndex(int32_t piece) const;
    [[nodiscard]] NQEditCtrlToken& GetToken(int32_t piece) const { return *m_laidOut[GetTokenIndex(piece)].token; }
    [[nodiscard]] const Format& GetFormat(int32_t piece) const { return *RunOf(piece).format; }
    [[nodiscard]] int32_t GetMarkupPosition(int32_t piece) const;
    // The index of the token's piece that starts at the offset, or else of the last one before it; -1 for none.
    [[nodiscard]] int32_t FindPieceAt(int32_t token, int32_t offset) const;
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

    static constexpr int32_t kNeverSettles = -1;

    // A token as the last pass laid it out.
    struct LaidOutToken {
        NQEditCtrlToken* token;
        NQString text;
        int32_t firstPiece;
    };

    // Pieces from the first on, up to the next run, share a format and, a label's, a field.
    struct Run {
        int32_t firstPiece;
        const Format* format;
        int32_t fieldStart;
    };

    // A half-open range of pieces.
    struct PieceRange {
        [[nodiscard]] bool Contains(int32_t piece) const { return piece >= first && piece < end; }

        int32_t first = 0;
        int32_t end = 0;
    };

    [[nodiscard]] Inputs ReadInputs(const NQRect& area) const;
    void LayOutAll(const Inputs& inputs);
    // Keeps the pieces of a token's unchanged start and end, when only one token of plain text changed.
    [[nodiscard]] bool LayOutChangedToken(const Inputs& inputs);
    // Makes room for `added` pieces in place of the removed ones, which the runs after move by.
    void ReplacePieces(PieceRange removed, int32_t added);
    void MoveTokensAfter(int32_t changed, int32_t shift);
    void PlaceTokensAfter(int32_t changed, int32_t shift, Pen& pen);
    [[nodiscard]] int32_t FindChangedToken() const;
    [[nodiscard]] int32_t FindRestart(int32_t changed, int32_t firstOfToken) const;
    [[nodiscard]] bool BrokeWordAt(int32_t piece, int32_t changed) const;
    void ResumePen(Pen& pen, int32_t restart, int32_t changed, int32_t firstOfToken);
    // Measures the plain text's pieces into those from `first` on, which are one for each of its characters.
    void MeasurePlainPieces(const NQString& text, int32_t start, int32_t end, int32_t first);
    void ReservePieces(int64_t count);
    // A text that has become much shorter gives its room back.
    void ReleaseUnusedRoom(int64_t characters);
    void Finish(const NQRect& area, const Pen& pen, bool hasTokens);
    [[nodiscard]] int32_t GetTokenCountLaidOut() const { return static_cast<int32_t>(m_laidOut.size()); }
    [[nodiscard]] PieceRange GetPiecesOf(int32_t token) const;
    // The pieces appended next share the format and the field.
    void OpenRun(const Format& format, int32_t fieldStart);
    [[nodiscard]] const Run& RunOf(int32_t piece) const;

    void AddLine(Pen& pen);
    // From `first`, with no word pending there, to the token's last piece before `end`. Pieces from `unchangedFrom` on
    // stand where a pass placed them before; placing stops, answering true, where it would place the rest alike.
    bool PlaceToken(int32_t first, int32_t end, Pen& pen, int32_t unchangedFrom = kNeverSettles);
    // Of an unchanged piece that follows another of its token: the last pass ended a word before it.
    [[nodiscard]] bool EndedWordBefore(int32_t piece) const;
    // Of the line, when the piece was placed last on it.
    [[nodiscard]] int32_t UsedWidthAfter(const Piece& piece, const Pen& pen) const;
    void PlacePieces(PieceRange pieces, Pen& pen);
    void CenterSingleLine(const Pen& pen);

    [[nodiscard]] PieceRange GetHoveredLink(const NQPoint& mouse) const;
    [[nodiscard]] double GetDistanceToCentre(const NQPoint& point, const Piece& piece) const;

    NQEditCtrlData& m_owner;
    int32_t m_passCount = 0;
    std::vector<Piece> m_pieces;        // In the order of the text.
    std::vector<Run> m_runs;            // In the order of the pieces, the first starting at the first piece.
    NQOwnedPtrArray<Format> m_formats;  // The first is the default one.
    NQArray<NQRect> m_lines;

    std::optional<Inputs> m_inputs;  // Of the last pass, while its pieces stand.
    std::vector<LaidOutToken> m_laidOut;
    bool m_hasPlaceholder = false;  // The empty piece of a control without characters.
    int32_t m_tallestPiece = 0;     // Since all of the text was last laid out.
    int32_t m_lineShift = 0;        // Of a lone single line, moved down into the middle.
};
