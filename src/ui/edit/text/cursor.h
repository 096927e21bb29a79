#pragma once

#include <compare>

#include "nq/geometry.h"
#include "ui/edit/text/token.h"

enum class NQEditDirection : int32_t { Back = -1, None = 0, Forward = 1 };

// What a cursor moves to the start or the end of.
enum class NQEditSpan { Text, Word, WordWithBlank, Line };

// Flags of NQEditCtrlCursor::MoveBy. Without them it moves by one character, with the tags around it.
enum NQEditMoveFlags : uint32_t {
    kMoveByCodeUnit = 1,
    kMovePastFieldEnd = 2,  // Do not stop before a field's closing tag.
};

// Flags of NQEditCtrlData::PositionFromPoint.
enum NQEditHitFlags : uint32_t {
    kHitAddScroll = 1,  // The point is in the control's coordinates, not the content's.
    kHitClamp = 2,      // A point beside the text takes the nearest position instead of none.
    kHitAnyPiece = 4,   // The labels of fields count too.
    kHitNearestPosition = kHitAddScroll | kHitClamp,
    kHitPieceUnderPoint = kHitAddScroll | kHitAnyPiece,
};

struct NQEditCaretPosition {
    friend bool operator==(const NQEditCaretPosition&, const NQEditCaretPosition&) = default;

    int32_t x = 0;  // In content coordinates.
    int32_t line = 0;
};

// A position in the content of an edit control. Cursors compare by token and offset.
class NQEditCtrlCursor {
public:
    static constexpr int32_t kUnset = -1;

    explicit NQEditCtrlCursor(NQEditCtrlData& owner, int32_t atToken = kUnset, int32_t atOffset = kUnset)
        : token(atToken), offset(atOffset), m_owner(&owner) {}
    [[nodiscard]] static NQEditCtrlCursor AtStart(NQEditCtrlData& owner) { return NQEditCtrlCursor(owner, 0, 0); }
    [[nodiscard]] static NQEditCtrlCursor AtEnd(NQEditCtrlData& owner);

    [[nodiscard]] bool IsValid() const { return GetToken() != nullptr; }
    [[nodiscard]] NQEditCtrlToken* GetToken() const;
    [[nodiscard]] int32_t GetTokenLength() const;
    [[nodiscard]] NQEditCaretPosition GetCaretPosition() const;

    // Answers whether it moved. It stays in its token.
    bool MoveBy(NQEditDirection direction, uint32_t flags = 0);
    void MoveToStart(NQEditSpan span);
    void MoveToEnd(NQEditSpan span);
    // Without a token it goes to the start of the text; otherwise to the nearest place inside its token's.
    void MakeValid();

    // Answers whether something was deleted.
    bool DeleteChar(NQEditDirection direction);
    // The last token of all is replaced by an empty one.
    bool RemoveToken(NQEditDirection direction);
    void OnRangeRemoved(const NQEditRange& range);

    friend bool operator==(const NQEditCtrlCursor& a, const NQEditCtrlCursor& b) { return std::is_eq(a <=> b); }
    friend std::strong_ordering operator<=>(const NQEditCtrlCursor& a, const NQEditCtrlCursor& b) {
        return a.token != b.token ? a.token <=> b.token : a.offset <=> b.offset;
    }

    int32_t token;
    int32_t offset;          // In markup mode, a position in the markup.
    int32_t piece = kUnset;  // Of the layout, when a hit test found it.

private:
    [[nodiscard]] NQString GetTokenText() const;
    [[nodiscard]] bool IsMarkup() const;
    void MoveToEndOfToken(int32_t index);
    // Into the next token when at the end of this one; answers whether there was a character to pass.
    bool StepPastNextCharacter();
    void MoveToWordStart(bool passBlank);
    void MoveToWordEnd(bool passBlank);
    void MoveToLineEdge(int32_t NQRect::*edge);

    NQEditCtrlData* m_owner;
};
