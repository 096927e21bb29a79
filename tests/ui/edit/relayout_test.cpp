// A change is laid out from where it begins to tell; what that leaves must be what laying out all of the text gives.
#include <random>
#include <span>
#include <tuple>

#include "ui/edit/edit_data_fixture.h"

namespace {

using Piece = NQEditCtrlTextDrawPiece;
using namespace std::string_literals;

// How a piece looks: its font's height, weight and slant, its colour and its underline.
using FormatFacts = std::tuple<double, int32_t, bool, int64_t, bool>;

FormatFacts FormatOf(const NQEditCtrlTextDrawFormat& format) {
    const NQFontSpec font = format.font ? format.font->GetDescriptor() : NQFontSpec{};
    return {font.height, font.weight, font.italic, format.color ? int64_t{*format.color} : -1, format.underline};
}

// Everything a pass decides about a piece, and its token's place.
using PieceFacts =
    std::tuple<wchar_t, wchar_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t, FormatFacts>;

std::vector<PieceFacts> PiecesOf(const NQEditCtrlData& edit) {
    std::vector<PieceFacts> facts;
    const NQEditCtrlLayout& layout = edit.GetLayout();
    for (int32_t i = 0; i < layout.GetPieceCount(); ++i) {
        const Piece& piece = layout.GetPieces()[i];
        int32_t token = 0;
        while (token < edit.GetTokenCount() && edit.GetToken(token) != &layout.GetToken(i))
            ++token;
        facts.emplace_back(piece.character, piece.secondUnit, piece.offset, piece.line, piece.x, piece.width,
                           piece.height, piece.flags, token, layout.GetMarkupPosition(i),
                           FormatOf(layout.GetFormat(i)));
    }
    return facts;
}

std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> LinesOf(const NQEditCtrlData& edit) {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> lines;
    for (int32_t i = 0; i < edit.GetLayout().GetLineCount(); ++i) {
        const NQRect line = edit.GetLayout().GetLine(i);
        lines.emplace_back(line.left, line.top, line.right, line.bottom);
    }
    return lines;
}

// Carriage returns and NULs are as wide as nothing, tabs as four blanks.
const std::wstring kTypedPieces[] = {
    L"a",    L"W",   L" ",          L"  ",     L"\n",     L"x\ny",  L"\t",
    L"\r\n", L"\0"s, L"\U0001F600", L"\xD83D", L"\xDE00", L"word ", L"averylongwordthatwillnotfitonaline"};

// In markup, tags that change the format, make pieces of their own or make none.
const std::wstring kTypedMarkup[] = {
    L"a",       L"word ",          L"<b>",  L"</b>",       L"<i>x</i><br />",
    L"&amp;",   L"<f name=Title>", L"</f>", L"<li>i</li>", L"<font size=150% color=00A000>",
    L"</font>", L"<a href=x>l</a>"};

struct Shape {
    const char* name;
    NQEditOptions options;
    int32_t widthInCharacters;
    int32_t height;
};

// Random insertions, deletions, undos and redos anywhere, each compared with a control that lays out the whole text
// afresh.
void EditAtRandom(const Shape& shape, uint32_t seed, const NQString& start = L"some words to start\nwith") {
    constexpr int kSteps = 300;
    TestEditData probe;
    const NQRect area{0, 0, shape.widthInCharacters * probe.CharWidth(), shape.height};
    TestEditData edit(shape.options, area);
    edit.SetText(start, NQEditNotify::Silently, NQEditInput::Raw);
    std::mt19937 random(seed);
    for (int step = 0; step < kSteps; ++step) {
        const int32_t length = edit.GetToken(0) ? edit.GetToken(0)->GetLength() : 0;
        const auto at = static_cast<int32_t>(length ? random() % (length + 1) : 0);
        if (random() % 8 == 0) {
            edit.PressControl(random() % 2 ? 'Z' : 'Y');
        } else if (random() % 3 == 0 && length > 0) {
            const auto to = std::min<int32_t>(length, at + 1 + static_cast<int32_t>(random() % 12));
            edit.Select(at, to);
            edit.Press(VK_DELETE);
        } else {
            edit.Select(at, at);
            const std::span<const std::wstring> pieces = shape.options.markup
                                                             ? std::span<const std::wstring>(kTypedMarkup)
                                                             : std::span<const std::wstring>(kTypedPieces);
            NQString typed;
            for (uint32_t i = 0, count = 1 + random() % 3; i < count; ++i)
                typed += NQString(std::wstring_view(pieces[random() % pieces.size()]));
            edit.InsertText(typed, {.input = NQEditInput::Raw});
        }
        TestEditData whole(shape.options, area);
        whole.SetText(edit.GetStoredText(), NQEditNotify::Silently, NQEditInput::Raw);
        ASSERT_EQ(PiecesOf(edit), PiecesOf(whole)) << shape.name << ", step " << step;
        ASSERT_EQ(LinesOf(edit), LinesOf(whole)) << shape.name << ", step " << step;
    }
}

// Changes to any one of several tokens, each compared with a control that lays out the same tokens afresh.
void EditTokensAtRandom(const Shape& shape, uint32_t seed) {
    constexpr int kSteps = 200;
    TestEditData probe;
    const NQRect area{0, 0, shape.widthInCharacters * probe.CharWidth(), shape.height};
    TestEditData edit(shape.options, area);
    for (const wchar_t* text : {L"first", L"second token of words", L"third\nand last"})
        edit.InsertToken(edit.GetTokenCount(), text);
    edit.RequestLayout();
    std::mt19937 random(seed);
    for (int step = 0; step < kSteps; ++step) {
        NQEditCtrlToken& token = *edit.GetToken(static_cast<int32_t>(random() % edit.GetTokenCount()));
        const NQString text = token.GetText();
        const auto at = static_cast<int32_t>(random() % (text.GetLength() + 1));
        if (random() % 3 == 0)
            token.SetText(text.Left(at) + text.Mid(at + 1 + static_cast<int32_t>(random() % 6)));
        else
            token.SetText(text.Left(at) +
                          NQString(std::wstring_view(kTypedPieces[random() % std::size(kTypedPieces)])) + text.Mid(at));
        edit.RequestLayout();
        TestEditData whole(shape.options, area);
        for (int32_t i = 0; i < edit.GetTokenCount(); ++i)
            whole.InsertToken(i, edit.GetToken(i)->GetText());
        whole.RequestLayout();
        ASSERT_EQ(PiecesOf(edit), PiecesOf(whole)) << shape.name << ", step " << step;
        ASSERT_EQ(LinesOf(edit), LinesOf(whole)) << shape.name << ", step " << step;
    }
}

}  // namespace

TEST(EditRelayout, LeavesWhatLayingOutAllOfTheTextGives) {
    const Shape shapes[] = {
        {"multi-line", {.multiLine = true}, 9, 200},
        {"multi-line, right to left", {.multiLine = true, .rightToLeft = true}, 7, 200},
        {"multi-line, wider", {.multiLine = true}, 30, 200},
        {"single line", {}, 20, 40},
        {"single line, right to left", {.rightToLeft = true}, 20, 10},
        {"multi-line markup with field labels", {.multiLine = true, .markup = true, .showsFieldLabels = true}, 9, 200},
    };
    uint32_t seed = 1;
    for (const Shape& shape : shapes)
        EditAtRandom(shape, seed++);
}

// In a long paragraph the placing of a change stops where the lines after it come out as they were.
TEST(EditRelayout, LeavesWhatLayingOutAllOfALongParagraphGives) {
    NQString paragraph;
    for (int i = 0; i < 60; ++i)
        paragraph += (i % 7 == 6 ? L"longerwords\n" : i % 3 == 0 ? L"a few " : L"words ");
    const Shape shapes[] = {
        {"multi-line", {.multiLine = true}, 9, 200},
        {"multi-line, right to left", {.multiLine = true, .rightToLeft = true}, 12, 200},
        {"multi-line, narrower than a word", {.multiLine = true}, 4, 200},
        {"multi-line, one character wide", {.multiLine = true}, 1, 200},
    };
    uint32_t seed = 21;
    for (const Shape& shape : shapes)
        EditAtRandom(shape, seed++, paragraph);
}

// A word that goes whole to the next line may not fit there either, and then breaks later than a word that starts
// that line: after a change that lets it start the line, the pieces after it no longer stand where they stood.
TEST(EditRelayout, LeavesWhatLayingOutAllOfTheTextGivesWhereAWordThatMovedBreaks) {
    struct Case {
        const char* name;
        NQEditOptions options;
        const wchar_t* before;
        const wchar_t* after;
        const wchar_t* nextToken = nullptr;
    };
    // Three characters and a half wide: "dd" and a character two wide fit on no line.
    const Case cases[] = {
        {"moved before, starts the line after", {.multiLine = true}, L" dd\U0001F600 x", L"x dd\U0001F600 x"},
        {"starts the line before, moved after", {.multiLine = true}, L"x dd\U0001F600 x", L" dd\U0001F600 x"},
        {"right to left", {.multiLine = true, .rightToLeft = true}, L" dd\U0001F600 x", L"x dd\U0001F600 x"},
        {"in the first of two tokens", {.multiLine = true}, L" dd\U0001F600 x", L"x dd\U0001F600 x", L" and more"},
    };
    TestEditData probe;
    const NQRect area{0, 0, probe.CharWidth() * 7 / 2, 200};
    for (const Case& test : cases) {
        TestEditData edit(test.options, area);
        edit.InsertToken(0, test.before);
        if (test.nextToken)
            edit.InsertToken(1, test.nextToken);
        edit.RequestLayout();
        edit.GetToken(0)->SetText(test.after);
        edit.RequestLayout();
        TestEditData whole(test.options, area);
        for (int32_t i = 0; i < edit.GetTokenCount(); ++i)
            whole.InsertToken(i, edit.GetToken(i)->GetText());
        whole.RequestLayout();
        EXPECT_EQ(PiecesOf(edit), PiecesOf(whole)) << test.name;
        EXPECT_EQ(LinesOf(edit), LinesOf(whole)) << test.name;
    }
}

TEST(EditRelayout, LeavesWhatLayingOutAllOfSeveralTokensGives) {
    const Shape shapes[] = {
        {"multi-line", {.multiLine = true}, 9, 200},
        {"multi-line, right to left", {.multiLine = true, .rightToLeft = true}, 7, 200},
        {"multi-line, password", {.multiLine = true, .password = true}, 9, 200},
        {"single line", {}, 20, 40},
        {"single line, password", {.password = true}, 20, 40},
    };
    uint32_t seed = 11;
    for (const Shape& shape : shapes)
        EditTokensAtRandom(shape, seed++);
}
