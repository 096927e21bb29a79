#include <gtest/gtest.h>

#include <random>
#include <span>

#include "ui/edit/edit_data_fixture.h"

namespace {

using Piece = NQEditCtrlTextDrawPiece;

const Piece& PieceAt(const NQEditCtrlData& edit, int32_t index) {
    return *edit.GetLayout().GetPiece(index);
}

std::vector<int32_t> Lines(const NQEditCtrlData& edit) {
    std::vector<int32_t> lines;
    for (const Piece& piece : edit.GetLayout().GetPieces())
        lines.push_back(piece.line);
    return lines;
}

}  // namespace

TEST(EditLayout, TheFontIsFixedWidth) {
    TestEditData edit;
    edit.SetText(L"iW", NQEditNotify::Silently);
    EXPECT_GT(edit.CharWidth(), 0);
    EXPECT_EQ(PieceAt(edit, 0).width, edit.CharWidth());
    EXPECT_EQ(PieceAt(edit, 1).width, edit.CharWidth());

    // A piece measured on its own takes the control's font, as one of plain text does.
    Piece alone{.character = L'W'};
    alone.Measure(edit);
    EXPECT_EQ(alone.width, PieceAt(edit, 1).width);
    EXPECT_EQ(alone.height, PieceAt(edit, 1).height);
}

TEST(EditLayout, WordsWrapWholeAndOverlongOnesBreak) {
    TestEditData probe;
    const int32_t w = probe.CharWidth();
    TestEditData edit({.multiLine = true}, {0, 0, 5 * w, 200});
    edit.SetText(L"aaa bbb", NQEditNotify::Silently);
    EXPECT_EQ(Lines(edit), (std::vector{0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(PieceAt(edit, 4).x, 0);

    edit.SetText(L"abcdefg", NQEditNotify::Silently);
    EXPECT_EQ(Lines(edit), (std::vector{0, 0, 0, 0, 0, 1, 1}));

    // The last line is followed by an empty one, for a caret after a final line break.
    edit.SetText(L"a\n", NQEditNotify::Silently);
    EXPECT_EQ(edit.GetLayout().GetLineCount(), 3);
    const NQEditCaretPosition end = NQEditCtrlCursor(edit, 0, 2).GetCaretPosition();
    EXPECT_EQ(end.line, 1);
    EXPECT_EQ(end.x, 0);
}

TEST(EditLayout, RightToLeftLinesStartAtTheRightAndWrapThere) {
    TestEditData probe;
    const int32_t w = probe.CharWidth();
    TestEditData edit({.multiLine = true, .rightToLeft = true}, {0, 0, 5 * w, 200});
    edit.SetText(L"aaa bbb", NQEditNotify::Silently);
    EXPECT_EQ(PieceAt(edit, 0).x, 4 * w);
    EXPECT_EQ(PieceAt(edit, 3).x, w);
    EXPECT_EQ(Lines(edit), (std::vector{0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(PieceAt(edit, 4).x, 4 * w);
    for (const Piece& piece : edit.GetLayout().GetPieces())
        EXPECT_GE(piece.x, 0);
}

TEST(EditLayout, ASingleLineCanBeCentredBothWays) {
    TestEditData edit({.centred = true}, {0, 0, 400, 60});
    edit.SetText(L"ab", NQEditNotify::Silently);
    const int32_t w = edit.CharWidth();
    EXPECT_EQ(PieceAt(edit, 0).x, (400 - 2 * w) / 2);
    const NQRect line = edit.GetLayout().GetLine(0);
    EXPECT_EQ(line.top, (60 - edit.GetFontHeight()) / 2);

    // Right-to-left text starts at the right, and so moves left.
    TestEditData mirrored({.centred = true, .rightToLeft = true}, {0, 0, 400, 60});
    mirrored.SetText(L"ab", NQEditNotify::Silently);
    EXPECT_EQ(PieceAt(mirrored, 1).x, (400 - 2 * w) / 2);
    EXPECT_EQ(PieceAt(mirrored, 0).GetRight(), (400 - 2 * w) / 2 + 2 * w);
}

TEST(EditLayout, PasswordsShowAndMeasureBullets) {
    TestEditData edit({.password = true});
    edit.SetText(L"iii", NQEditNotify::Silently);
    const int32_t bullet = NQMeasureText(L"\x25CF", edit.GetFont().Get()).cx;
    for (const Piece& piece : edit.GetLayout().GetPieces())
        EXPECT_EQ(piece.width, bullet);
}

TEST(EditLayout, APointNamesThePositionNearestIt) {
    TestEditData edit;
    edit.SetText(L"abcd", NQEditNotify::Silently);
    const int32_t w = edit.CharWidth();
    const int32_t y = edit.GetLayout().GetLine(0).Center().y;
    const struct {
        int32_t x;
        uint32_t flags;
        int32_t offset;
    } cases[] = {
        {w + 1, kHitNearestPosition, 1},
        {2 * w - 1, kHitNearestPosition, 2},
        {4 * w - 1, kHitNearestPosition, 4},
        {20 * w, kHitNearestPosition, 4},
        {20 * w, kHitAddScroll, NQEditCtrlCursor::kUnset},
        {-5, kHitNearestPosition, 0},
    };
    for (const auto& [x, flags, offset] : cases)
        EXPECT_EQ(edit.PositionFromPoint({x, y}, flags).offset, offset) << x;
    EXPECT_EQ(edit.PositionFromPoint({w, 500}, kHitNearestPosition).offset, 4);
}

TEST(EditLayout, TheEndOfAWrappedLineStaysBeforeItsLastCharacter) {
    TestEditData probe;
    const int32_t w = probe.CharWidth();
    TestEditData edit({.multiLine = true}, {0, 0, 5 * w, 200});
    edit.SetText(L"aaa bbb", NQEditNotify::Silently);
    const NQRect first = edit.GetLayout().GetLine(0);
    const NQRect second = edit.GetLayout().GetLine(1);
    EXPECT_EQ(edit.PositionFromPoint({4 * w - 1, first.Center().y}, kHitNearestPosition).offset, 3);
    EXPECT_EQ(edit.PositionFromPoint({3 * w - 1, second.Center().y}, kHitNearestPosition).offset, 7);
}

TEST(EditLayout, TheCaretStandsAfterItsCharacter) {
    TestEditData edit({.markup = true});
    edit.SetText(L"<b>ab</b>c", NQEditNotify::Silently, NQEditInput::Raw);
    const int32_t a = PieceAt(edit, 0).GetRight();
    const int32_t b = PieceAt(edit, 1).GetRight();
    const int32_t c = PieceAt(edit, 2).GetRight();
    const struct {
        int32_t offset;
        int32_t x;
    } cases[] = {{0, 0}, {3, 0}, {4, a}, {9, b}, {10, c}};
    for (const auto& [offset, x] : cases)
        EXPECT_EQ(NQEditCtrlCursor(edit, 0, offset).GetCaretPosition().x, x) << offset;
}

TEST(EditLayout, BringingTheCaretIntoViewScrollsNoFurtherThanTheText) {
    TestEditData probe;
    const int32_t w = probe.CharWidth();
    auto edit = std::make_unique<TestEditData>(NQEditOptions{}, NQRect{0, 0, 10 * w, 30});
    edit->SetText(L"0123456789abcdefghij", NQEditNotify::Silently);
    edit->BringIntoView(NQEditCtrlCursor(*edit, 0, 15));
    EXPECT_EQ(edit->Scroll().x, 5 * w);
    edit->BringIntoView(NQEditCtrlCursor(*edit, 0, 20));
    EXPECT_EQ(edit->Scroll().x, 10 * w);
    edit->BringIntoView(NQEditCtrlCursor(*edit, 0, 2));
    EXPECT_EQ(edit->Scroll().x, 2 * w);
    edit->BringIntoView(NQEditCtrlCursor(*edit, 0, 0));
    EXPECT_EQ(edit->Scroll().x, 0);
}

TEST(EditLayout, BringingALineIntoViewKeepsALineOfMarginAboveAndBelow) {
    TestEditData probe;
    const int32_t f = probe.GetFontHeight();
    const int32_t view = 3 * f;
    auto edit = std::make_unique<TestEditData>(NQEditOptions{.multiLine = true}, NQRect{0, 0, 400, view});
    edit->SetText(L"0\n1\n2\n3\n4\n5\n6\n7\n8\n9", NQEditNotify::Silently);
    const NQEditCtrlLayout& layout = edit->GetLayout();
    ASSERT_GE(layout.GetLineCount(), 10);

    edit->BringIntoView(NQEditCtrlCursor::AtEnd(*edit));
    EXPECT_EQ(edit->Scroll().y, layout.GetLine(9).bottom + f - view) << "the last line, one line above the bottom";
    edit->BringIntoView(NQEditCtrlCursor(*edit, 0, 8));  // On line 4.
    EXPECT_EQ(edit->Scroll().y, layout.GetLine(4).top - f) << "one line below the top";
    edit->BringIntoView(NQEditCtrlCursor::AtStart(*edit));
    EXPECT_EQ(edit->Scroll().y, 0);
    EXPECT_EQ(edit->Scroll().x, 0);
}

TEST(EditLayout, RightToLeftPositionsMirror) {
    TestEditData edit({.rightToLeft = true});
    edit.SetText(L"abcd", NQEditNotify::Silently);
    const int32_t w = edit.CharWidth();
    const int32_t right = TestEditData::kArea.right;
    const int32_t y = edit.GetLayout().GetLine(0).Center().y;
    const struct {
        int32_t x;
        int32_t offset;
    } cases[] = {{right - w + 1, 1}, {right - 1, 0}, {right - 4 * w - 5, 4}, {right + 5, 0}};
    for (const auto& [x, offset] : cases)
        EXPECT_EQ(edit.PositionFromPoint({x, y}, kHitNearestPosition).offset, offset) << x;
    EXPECT_EQ(NQEditCtrlCursor(edit, 0, 1).GetCaretPosition().x, right - w);
}

// Painting takes only the run of each line inside the clip; it must be what testing every piece of the band gives.
TEST(EditLayout, PiecesAcrossAnAreaAreThoseOfItsLinesThatReachIntoIt) {
    TestEditData probe;
    const int32_t w = probe.CharWidth();
    const NQEditOptions shapes[] = {
        {.multiLine = true}, {.multiLine = true, .rightToLeft = true}, {}, {.rightToLeft = true}};
    std::mt19937 random(7);
    for (const NQEditOptions& options : shapes) {
        TestEditData edit(options, {0, 0, 12 * w, 200});
        edit.SetText(L"one two\tthree \U0001F600 four fivesixseveneight\nnine ten eleven twelve",
                     NQEditNotify::Silently);
        for (int i = 0; i < 200; ++i) {
            const auto left = static_cast<int32_t>(random() % (14 * w)) - w;
            const auto top = static_cast<int32_t>(random() % 120) - 10;
            const NQRect area{left, top, left + static_cast<int32_t>(random() % (6 * w)),
                              top + static_cast<int32_t>(random() % 60)};
            std::vector<int32_t> expected;
            const NQEditCtrlLayout::Pieces band = edit.GetLayout().GetPiecesBetween(area.top, area.bottom);
            for (const Piece& piece : band) {
                if (piece.GetRight() >= area.left && piece.x < area.right)
                    expected.push_back(static_cast<int32_t>(&piece - edit.GetLayout().GetPieces().data()));
            }
            ASSERT_EQ(edit.GetLayout().GetPiecesAcross(area), expected) << area.left << " " << area.top;
        }
    }
}

// The nearest piece is found beside the point along its line; it must be the one that trying every candidate finds.
TEST(EditLayout, TheNearestPieceIsTheOneThatTryingEveryCandidateFinds) {
    TestEditData probe;
    const int32_t w = probe.CharWidth();
    struct Shape {
        NQEditOptions options;
        const wchar_t* text;
    };
    const Shape shapes[] = {
        {{.multiLine = true}, L"one two\tthree \U0001F600 four fivesixseveneight\nnine ten"},
        {{.multiLine = true, .rightToLeft = true}, L"one two three four five six"},
        {{}, L"a single line that runs well past the right edge of the area"},
        {{.rightToLeft = true}, L"right to left on one line, longer than the area"},
        {{.centred = true}, L"mid"},
        {{.markup = true, .showsFieldLabels = true}, L"<b>x</b><f name=Title>ab</f> <f type=Year>c</f>d"},
    };
    std::mt19937 random(11);
    for (const Shape& shape : shapes) {
        TestEditData edit(shape.options, {0, 0, 12 * w, 60});
        edit.SetText(shape.text, NQEditNotify::Silently, shape.options.markup ? NQEditInput::Raw : NQEditInput::Plain);
        const NQEditCtrlLayout& layout = edit.GetLayout();
        for (int i = 0; i < 400; ++i) {
            const NQPoint point{static_cast<int32_t>(random() % (80 * w)) - 4 * w,
                                static_cast<int32_t>(random() % 90) - 10};
            const bool anyPiece = random() % 2 == 0;
            const NQEditCtrlLayout::Pieces band = layout.GetPiecesBetween(point.y, point.y + 1);
            const int32_t expected = layout.FindNearestAmong(band.empty() ? layout.GetPieces() : band, point, anyPiece);
            ASSERT_EQ(layout.FindNearestPiece(point, anyPiece), expected) << point.x << ", " << point.y;
        }
    }
}

namespace {

// The token of each piece, from the pieces that each token makes when laid out alone. Only the first token holds
// the piece of an empty control.
std::vector<int32_t> OwnersOfPieces(const NQEditOptions& options, std::span<const wchar_t* const> tokens) {
    std::vector<int32_t> owners;
    for (int32_t token = 0; token < static_cast<int32_t>(tokens.size()); ++token) {
        TestEditData alone(options);
        alone.InsertToken(0, tokens[token]);
        alone.RequestLayout();
        int32_t count = alone.GetLayout().GetPieceCount();
        if (token > 0 && !options.markup && !*tokens[token])
            --count;
        owners.insert(owners.end(), count, token);
    }
    return owners;
}

// The piece of a caret as it is sought through all of the pieces: the first token's at its offset, when that piece
// holds it, and else the token's piece at the offset or the last one before.
int32_t SearchPieceAt(NQEditCtrlLayout::Pieces pieces, const std::vector<int32_t>& owners, int32_t token,
                      int32_t offset) {
    if (token == 0 && offset >= 0 && !pieces.empty()) {
        const auto guess = std::min<int32_t>(offset, static_cast<int32_t>(pieces.size()) - 1);
        const Piece& piece = pieces[guess];
        const bool holds = offset >= piece.offset &&
                           (offset < piece.offset + piece.GetUnitCount() || (piece.flags & Piece::kLastOfToken));
        if (owners[guess] == 0 && holds)
            return guess;
    }
    int32_t before = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(pieces.size()); ++i) {
        if (owners[i] != token)
            continue;
        if (pieces[i].offset == offset)
            return i;
        if (pieces[i].offset > offset)
            return before;
        if (pieces[i].offset >= 0)
            before = i;
    }
    return before;
}

}  // namespace

// Pieces keep their token by runs, and the piece at an offset is found within the token's run; both must be what
// going through every piece finds, with tokens that make no piece among them.
TEST(EditLayout, ThePieceAtAnOffsetIsTheOneThatSearchingEveryPieceFinds) {
    const struct {
        NQEditOptions options;
        std::vector<const wchar_t*> tokens;
    } cases[] = {
        {{}, {L"", L"ab", L"", L"c\U0001F600d", L""}},
        {{}, {L"", L""}},
        {{.multiLine = true}, {L"one two", L"three\nfour", L"x"}},
        {{.markup = true, .showsFieldLabels = true}, {L"<b>x</b><f name=Title>ab</f>", L"<li>it</li>y", L""}},
        {{.markup = true}, {L"", L"a<br />b&amp;c<li>d</li>"}},
    };
    for (const auto& [options, tokens] : cases) {
        TestEditData edit(options);
        for (const wchar_t* text : tokens)
            edit.InsertToken(edit.GetTokenCount(), text);
        edit.RequestLayout();
        const NQEditCtrlLayout& layout = edit.GetLayout();
        const std::vector<int32_t> owners = OwnersOfPieces(options, tokens);
        const std::string name = testing::PrintToString(std::vector<std::wstring>(tokens.begin(), tokens.end()));
        ASSERT_EQ(layout.GetPieceCount(), static_cast<int32_t>(owners.size())) << name;
        for (int32_t i = 0; i < layout.GetPieceCount(); ++i) {
            EXPECT_EQ(layout.GetTokenIndex(i), owners[i]) << name << ", piece " << i;
            EXPECT_EQ(&layout.GetToken(i), edit.GetToken(owners[i])) << name << ", piece " << i;
        }
        for (int32_t token = -1; token <= edit.GetTokenCount(); ++token) {
            const int32_t length = edit.GetToken(token) ? edit.GetToken(token)->GetLength() : 0;
            for (int32_t offset = -2; offset <= length + 2; ++offset) {
                EXPECT_EQ(layout.FindPieceAt(token, offset), SearchPieceAt(layout.GetPieces(), owners, token, offset))
                    << name << ", token " << token << " at " << offset;
            }
        }
    }
}
