/*
 * Checks where cursors and selections come to rest in an edit control's text and what a deletion
 * takes away. A test builds a TestEditData, sets its text silently, places a cursor with At or
 * sets the selection, then moves or deletes and compares offsets and stored text. Offsets count
 * code units of the stored string, so the characters of tags count too. Texts with tags go in as
 * Raw. The EditCursor tests work on a cursor of their own, while the EditSelection tests go
 * through the anchor and caret that the control holds.
 */
#include <gtest/gtest.h>

#include "ui/edit/edit_data_fixture.h"

namespace {

// The cursor is placed in token 0 and is an object apart from the control's anchor and caret.
NQEditCtrlCursor At(NQEditCtrlData& edit, int32_t offset) {
    return NQEditCtrlCursor(edit, 0, offset);
}

// The offsets at which a cursor comes to rest, stepping from one end of the text to the other.
std::vector<int32_t> Stops(NQEditCtrlData& edit, NQEditDirection direction, uint32_t flags = 0) {
    // Starts at the end that lies opposite to the direction, so that the walk covers the whole
    // text.
    NQEditCtrlCursor cursor =
        direction == NQEditDirection::Forward ? NQEditCtrlCursor::AtStart(edit) : NQEditCtrlCursor::AtEnd(edit);
    // The starting offset counts as a stop, so a walk of n steps gives n + 1 entries.
    std::vector<int32_t> stops{cursor.offset};
    // The walk ends when MoveBy returns false; a MoveBy that still reported success at the end of
    // the text would keep this loop running.
    while (cursor.MoveBy(direction, flags))
        stops.push_back(cursor.offset);
    return stops;
}

}  // namespace

TEST(EditCursor, StepsPassTheTagsBeforeACharacter) {
    TestEditData edit({.markup = true});
    // The opening tag takes offsets 0 to 2, "a" is at 3, "b" at 4, the closing tag at 5 to 8 and
    // "c" at 9, which puts the end at 10.
    edit.SetText(L"<b>ab</b>c", NQEditNotify::Silently, NQEditInput::Raw);
    // The step from 0 passes the opening tag alone, and the step from 4 passes "b" together with
    // the closing tag.
    EXPECT_EQ(Stops(edit, NQEditDirection::Forward), (std::vector{0, 3, 4, 9, 10}));
    // Going back rests at the same offsets, so 5, between "b" and the closing tag, is no stop in
    // either direction.
    EXPECT_EQ(Stops(edit, NQEditDirection::Back), (std::vector{10, 9, 4, 3, 0}));
    // By code unit the tags get no special treatment: ten steps of one unit, plus the start, make
    // 11 stops.
    EXPECT_EQ(Stops(edit, NQEditDirection::Forward, kMoveByCodeUnit).size(), 11u);
}

TEST(EditCursor, StepsStopBeforeTheEndOfAFieldUnlessTold) {
    TestEditData edit({.markup = true});
    // The opening tag is 10 units long, so "a" is at 10, "b" at 11, the closing tag at 12 to 15
    // and the end at 16.
    edit.SetText(L"<f name=x>ab</f>", NQEditNotify::Silently, NQEditInput::Raw);
    NQEditCtrlCursor cursor = At(edit, 11);
    // The step over "b" stops at 12, which is still inside the field, instead of going on over the
    // closing tag as it does after the "b" of "<b>ab</b>c".
    EXPECT_TRUE(cursor.MoveBy(NQEditDirection::Forward));
    EXPECT_EQ(cursor.offset, 12);
    cursor = At(edit, 11);
    // With the flag the same step takes "b" and the closing tag together, from 11 to 16.
    cursor.MoveBy(NQEditDirection::Forward, kMovePastFieldEnd);
    EXPECT_EQ(cursor.offset, 16);
}

TEST(EditCursor, StepsPassBothHalvesOfASurrogatePair) {
    for (const bool markup : {false, true}) {
        TestEditData edit({.markup = markup});
        // A wchar_t has 16 bits here, so the character outside the basic plane fills offsets 1 and
        // 2; "b" is at 3, the end at 4, and 2 must not turn up as a stop.
        edit.SetText(L"a\U0001F600b", NQEditNotify::Silently, NQEditInput::Raw);
        EXPECT_EQ(Stops(edit, NQEditDirection::Forward), (std::vector{0, 1, 3, 4})) << markup;
        EXPECT_EQ(Stops(edit, NQEditDirection::Back), (std::vector{4, 3, 1, 0})) << markup;

        // Starts right behind the pair. Taking a single code unit here would leave half a
        // character in the text.
        NQEditCtrlCursor cursor = At(edit, 3);
        EXPECT_TRUE(cursor.DeleteChar(NQEditDirection::Back)) << markup;
        EXPECT_EQ(edit.GetStoredText(), L"ab") << markup;
        EXPECT_EQ(cursor.offset, 1) << markup;
    }
}

TEST(EditCursor, WordMovesFindWordsAndBlanks) {
    const struct {
        bool markup;
        const wchar_t* text;
        int32_t from;
        // WordWithBlank takes the blank after the word along: from 0 in "one two" it ends at 4,
        // where Word ends at 3. Moving to the start from 4, already the start of a word, goes on
        // to the word before, at 0.
        NQEditSpan span;
        bool toEnd;
        // In "<b>one</b> two" the word "one" is at 3 to 5, the closing tag at 6 to 9, the blank at
        // 10 and "two" at 11. The end of the first word is thus 10, behind its closing tag, and
        // its start is 3, behind the opening one. Starting at 8, inside the closing tag, still
        // finds 3.
        int32_t to;
    } cases[] = {
        {false, L"one two", 7, NQEditSpan::WordWithBlank, false, 4},
        {false, L"one two", 4, NQEditSpan::WordWithBlank, false, 0},
        {false, L"one two", 0, NQEditSpan::WordWithBlank, true, 4},
        {false, L"one two", 0, NQEditSpan::Word, true, 3},
        {false, L"one two", 5, NQEditSpan::Word, false, 4},
        // A "<" in plain text is a character, not the start of a tag.
        {false, L"a<b c", 5, NQEditSpan::WordWithBlank, false, 4},
        {false, L"x<y z", 0, NQEditSpan::Word, true, 1},
        {true, L"<b>one</b> two", 3, NQEditSpan::Word, true, 10},
        {true, L"<b>one</b> two", 14, NQEditSpan::WordWithBlank, false, 11},
        {true, L"<b>one</b> two", 11, NQEditSpan::WordWithBlank, false, 3},
        {true, L"<b>one</b> two", 8, NQEditSpan::Word, false, 3},
    };
    for (const auto& [markup, text, from, span, toEnd, to] : cases) {
        TestEditData edit({.markup = markup});
        edit.SetText(text, NQEditNotify::Silently, NQEditInput::Raw);
        NQEditCtrlCursor cursor = At(edit, from);
        if (toEnd)
            cursor.MoveToEnd(span);
        else
            cursor.MoveToStart(span);
        EXPECT_EQ(cursor.offset, to) << text << " from " << from;
    }
}

TEST(EditCursor, DeletingTheLastCharacterLeavesAnEmptyToken) {
    TestEditData edit;
    edit.SetText(L"a", NQEditNotify::Silently);
    NQEditCtrlCursor cursor = At(edit, 0);
    // Nothing lies before offset 0, so the call reports false and has to leave the "a" for the
    // next one.
    EXPECT_FALSE(cursor.DeleteChar(NQEditDirection::Back));
    EXPECT_TRUE(cursor.DeleteChar(NQEditDirection::Forward));
    // The token outlives its text; the cursor goes on pointing into token 0, so that token must
    // not vanish with the last character.
    EXPECT_EQ(edit.GetTokenCount(), 1);
    EXPECT_TRUE(edit.GetToken(0)->IsEmpty());
    EXPECT_EQ(cursor.offset, 0);
    // An empty token offers nothing to take, and the result says so.
    EXPECT_FALSE(cursor.DeleteChar(NQEditDirection::Forward));
}

TEST(EditCursor, DeletingTakesACharacterAndLeavesTheTagsAroundIt) {
    const struct {
        // At 9, behind the closing tag, a deletion back reaches over the tag and takes the "b" at
        // 4, while one forward takes the "c" at 9.
        int32_t offset;
        NQEditDirection direction;
        const wchar_t* after;
    } cases[] = {
        {0, NQEditDirection::Forward, L"<b>b</b>c"},  // Not the tag in front of the first character.
        {3, NQEditDirection::Forward, L"<b>b</b>c"},
        {3, NQEditDirection::Back, L"<b>ab</b>c"},  // Only a tag comes before.
        {4, NQEditDirection::Back, L"<b>b</b>c"},
        {9, NQEditDirection::Back, L"<b>a</b>c"},
        {9, NQEditDirection::Forward, L"<b>ab</b>"},
    };
    for (const auto& [offset, direction, after] : cases) {
        // A new control for each row, since the deletion changes the text that the next row starts
        // from.
        TestEditData edit({.markup = true});
        edit.SetText(L"<b>ab</b>c", NQEditNotify::Silently, NQEditInput::Raw);
        NQEditCtrlCursor cursor = At(edit, offset);
        // The expected result comes from the table itself: a row whose text stays as it was wants
        // false, the others want true.
        EXPECT_EQ(cursor.DeleteChar(direction), NQString(after) != L"<b>ab</b>c") << offset;
        EXPECT_EQ(edit.GetStoredText(), after) << offset << " " << static_cast<int>(direction);
    }
}

TEST(EditCursor, RemovedRangesMoveTheCursorsBehindThem) {
    TestEditData edit;
    edit.SetText(L"0123456789", NQEditNotify::Silently);
    const struct {
        int32_t offset;
        int32_t moved;
    } cases[] = {{2, 2}, {3, 3}, {4, 3}, {6, 3}, {7, 4}};
    for (const auto& [offset, moved] : cases) {
        NQEditCtrlCursor cursor = At(edit, offset);
        // The range runs from 3 up to but not including 6, so three units go. Offsets up to 3
        // stay, 4 to 6 fall back to 3, and 7 becomes 7 - 3 = 4. The test itself takes nothing out
        // of the text; it only tells the cursor.
        cursor.OnRangeRemoved({3, 6});
        EXPECT_EQ(cursor.offset, moved) << offset;
    }
}

TEST(EditSelection, KnowsWhenAllIsSelectedEitherWay) {
    TestEditData edit;
    edit.SetText(L"abc", NQEditNotify::Silently);
    // Select takes the caret first, so here the caret is in front of the anchor; the next call
    // swaps them.
    edit.Select(0, 3);
    EXPECT_TRUE(edit.GetSelection().IsAllSelected());
    edit.Select(3, 0);
    EXPECT_TRUE(edit.GetSelection().IsAllSelected());
    // Reaching the end is not enough, as the "a" stays outside.
    edit.Select(1, 3);
    EXPECT_FALSE(edit.GetSelection().IsAllSelected());
    edit.Select(2, 2);
    EXPECT_FALSE(edit.GetSelection().HasSelection());
}

// A move by many code units lands where as many single steps of the cursor would, in plain text and in markup, in
// any token, and from offsets that are unset or lie beyond the token's text.
TEST(EditSelection, AMoveByCodeUnitsIsTheSameAsItsSteps) {
    // The first token has 11 code units and the second has 2, so 40 runs past the end of either,
    // in both directions.
    const int32_t counts[] = {0, 1, -1, 3, -3, 8, -8, 40, -40};
    for (const bool markup : {false, true}) {
        TestEditData edit({.markup = markup});
        edit.SetText(L"a<b>\U0001F600</b>c", NQEditNotify::Silently, NQEditInput::Raw);
        edit.InsertToken(1, L"de");
        // Runs from the unset token to one index past the last, so cursors that belong to no token
        // are covered as well.
        for (int32_t token = NQEditCtrlCursor::kUnset; token <= edit.GetTokenCount(); ++token) {
            // Null for an index without a token; its length then counts as 0, and the offsets
            // tried go up to 2.
            const NQEditCtrlToken* own = edit.GetToken(token);
            const int32_t length = own ? own->GetLength() : 0;
            for (int32_t from = NQEditCtrlCursor::kUnset; from <= length + 2; ++from) {
                for (const int32_t count : counts) {
                    NQEditCtrlCursor stepped(edit, token, from);
                    const NQEditDirection direction = count < 0 ? NQEditDirection::Back : NQEditDirection::Forward;
                    // MoveBy does its work in the loop condition, so the body stays empty. The
                    // walk ends after the full count or at the first step that fails, as at an end
                    // of the text.
                    for (int32_t step = 0; step < std::abs(count) && stepped.MoveBy(direction, kMoveByCodeUnit);
                         ++step) {
                    }
                    NQEditCtrlSelection& selection = edit.GetSelection();
                    // Both ends start at the same place as the stepped cursor, so both must land
                    // where it did.
                    selection.anchor = selection.caret = NQEditCtrlCursor(edit, token, from);
                    selection.MoveBy(count, NQSelectionEnds::Both, kMoveByCodeUnit);
                    // The token is compared along with the offset, as equal offsets in different
                    // tokens are different places.
                    const auto where = std::pair(stepped.token, stepped.offset);
                    EXPECT_EQ(std::pair(selection.anchor.token, selection.anchor.offset), where)
                        << markup << " " << token << " " << from << " " << count;
                    EXPECT_EQ(std::pair(selection.caret.token, selection.caret.offset), where)
                        << markup << " " << token << " " << from << " " << count;
                }
            }
        }
    }
}

TEST(EditSelection, DeletingASelectionLeavesBothEndsAtItsStart) {
    for (const bool markup : {false, true}) {
        TestEditData edit({.markup = markup});
        edit.SetText(L"0123456789", NQEditNotify::Silently, NQEditInput::Raw);
        // The caret is at 2 and the anchor at 5, so the anchor is the end that has to move.
        edit.Select(2, 5);
        // With a selection there, the direction takes no further character: "234" goes and the "5"
        // behind it stays.
        edit.GetSelection().Delete(NQEditDirection::Forward);
        EXPECT_EQ(edit.GetStoredText(), L"0156789") << markup;
        EXPECT_EQ(edit.Anchor(), 2) << markup;
        EXPECT_EQ(edit.Caret(), 2) << markup;
    }
}

TEST(EditSelection, ADeletionThatStartsOnAFieldLabelEnds) {
    TestEditData edit({.markup = true, .showsFieldLabels = true});
    edit.SetText(L"ab<f name=x>c</f>", NQEditNotify::Silently, NQEditInput::Raw);
    // The caret has kNoOffset in place of a position in the text, while the anchor is at 2, right
    // behind "ab".
    edit.GetSelection().caret = NQEditCtrlCursor(edit, 0, NQEditCtrlTextDrawPiece::kNoOffset);
    edit.GetSelection().anchor = NQEditCtrlCursor(edit, 0, 2);
    // The deletion has to come to an end although one of its ends has no offset. It takes "ab" and
    // leaves the field with its content.
    edit.GetSelection().Delete(NQEditDirection::Back);
    EXPECT_EQ(edit.GetStoredText(), L"<f name=x>c</f>");
    EXPECT_EQ(edit.Anchor(), 0);
}
