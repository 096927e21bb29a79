#pragma once

#include "ui/edit/text/cursor.h"

enum class NQSelectionEnds { Anchor = 1, Caret = 2, Both = 3 };

// The two cursors of an edit control. The anchor is the end that moves: typing inserts there, and the blinking bar is
// drawn there. The caret stays put while Shift is held. A cursor that an operation places is brought into view.
class NQEditCtrlSelection {
public:
    explicit NQEditCtrlSelection(NQEditCtrlData& owner) : anchor(owner), caret(owner), m_owner(&owner) {}

    [[nodiscard]] bool HasSelection() const { return anchor != caret && (anchor.IsValid() || caret.IsValid()); }
    [[nodiscard]] bool IsAllSelected() const;
    [[nodiscard]] const NQEditCtrlCursor& GetFirst() const { return std::min(anchor, caret); }
    [[nodiscard]] const NQEditCtrlCursor& GetLast() const { return std::max(anchor, caret); }

    void Set(const NQEditCtrlCursor& position, NQSelectionEnds ends);
    void SetFromPoint(const NQPoint& point, NQSelectionEnds ends);
    // Moving both ends collapses the selection at the anchor.
    void Step(NQEditDirection direction, NQSelectionEnds ends, uint32_t flags = 0);
    void MoveBy(int32_t count, NQSelectionEnds ends, uint32_t flags = 0);
    // Each end moves from where it is.
    void MoveToStart(NQEditSpan span, NQSelectionEnds ends);
    void MoveToEnd(NQEditSpan span, NQSelectionEnds ends);
    void MakeValid();

    // Deletes what is selected, or else one character in the direction.
    void Delete(NQEditDirection direction);

    NQEditCtrlCursor anchor;
    NQEditCtrlCursor caret;

private:
    template <class Move>
    void MoveEnds(NQSelectionEnds ends, Move move);
    void DeleteSelectedPart();

    NQEditCtrlData* m_owner;
};
