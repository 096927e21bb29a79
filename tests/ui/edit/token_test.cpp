/*
 * Lays out plain text and markup and checks the resulting pieces: characters, offsets, flags and
 * formats. Markup is set as raw input so that its tags take effect. Offsets count units of the
 * stored text, tags included, while piece indices count only what the layout made, so the two
 * drift apart as soon as a tag or a surrogate pair occurs.
 */
#include <gtest/gtest.h>

#include "ui/edit/edit_data_fixture.h"

namespace {

using Piece = NQEditCtrlTextDrawPiece;

NQEditOptions Markup(bool fieldLabels = false) {
    return {.markup = true, .showsFieldLabels = fieldLabels};
}

// The pieces as text: a character each, and "|" for an invisible one.
std::wstring Shown(const NQEditCtrlData& edit) {
    std::wstring shown;
    // Only the first unit of a surrogate pair is added, so an emoji reads as its high surrogate
    // alone.
    for (const Piece& piece : edit.GetLayout().GetPieces())
        shown += piece.character ? piece.character : L'|';
    return shown;
}

std::vector<int32_t> Offsets(const NQEditCtrlData& edit) {
    std::vector<int32_t> offsets;
    for (const Piece& piece : edit.GetLayout().GetPieces())
        offsets.push_back(piece.offset);
    return offsets;
}

const Piece& PieceAt(const NQEditCtrlData& edit, int32_t index) {
    // The pointer is dereferenced unchecked: the index must name an existing piece.
    return *edit.GetLayout().GetPiece(index);
}

}  // namespace

TEST(EditTokens, PlainTextIsOnePiecePerCharacter) {
    TestEditData edit;
    edit.SetText(L"a\U0001F600b", NQEditNotify::Silently);
    // The literal is in two parts because the b would otherwise be read as another digit of the
    // hexadecimal escape.
    EXPECT_EQ(Shown(edit),
              L"a\xD83D"
              L"b");
    // The emoji takes units 1 and 2, so b stands at 3. Plain text gets no invisible piece at its
    // end; its last character carries the flag instead.
    EXPECT_EQ(Offsets(edit), (std::vector{0, 1, 3}));
    EXPECT_EQ(PieceAt(edit, 1).secondUnit, 0xDE00);
    EXPECT_TRUE(PieceAt(edit, 2).flags & Piece::kLastOfToken);
}

TEST(EditTokens, AnEmptyControlStillHasOnePlaceForTheCaret) {
    TestEditData plain;
    plain.OnContentChanged();
    EXPECT_EQ(Shown(plain), L"|");
    EXPECT_EQ(plain.GetLayout().GetLineCount(), 1);

    TestEditData markup(Markup());
    markup.OnContentChanged();
    EXPECT_EQ(Shown(markup), L"|");
}

TEST(EditTokens, MarkupTagsBecomeFormats) {
    TestEditData edit(Markup());
    edit.SetText(L"<b>a</b>b", NQEditNotify::Silently, NQEditInput::Raw);
    EXPECT_EQ(Shown(edit), L"ab|");
    // "<b>" takes units 0 to 2, so a is at 3; "</b>" takes 4 to 7, so b is at 8 and the invisible
    // end piece at 9.
    EXPECT_EQ(Offsets(edit), (std::vector{3, 8, 9}));
    const NQFontSpec bold = edit.GetLayout().GetFormat(0).font->GetDescriptor();
    const NQFontSpec rebuilt = edit.GetLayout().GetFormat(1).font->GetDescriptor();
    EXPECT_GT(bold.weight, rebuilt.weight);
    EXPECT_EQ(rebuilt.weight, NQFontSpec::kNormalWeight);
}

TEST(EditTokens, InnerFontsOverrideOuterOnes) {
    // Markup writes red first, while NQColor keeps red in its lowest byte: FF0000 is expected as
    // 0x0000FF. In the last case the inner red wins; the outer blue would have given 0xFF0000.
    const struct {
        const wchar_t* markup;
        NQColor color;
    } cases[] = {
        {L"<font size=150% color=0xFF0000>x</font>", 0x0000FF},
        {L"<font size=75%><font color=00FF00>x</font></font>", 0x00FF00},
        {L"<font color=0000FF><font color=FF0000>x</font></font>", 0x0000FF},
    };
    for (const auto& [markup, color] : cases) {
        TestEditData edit(Markup());
        edit.SetText(markup, NQEditNotify::Silently, NQEditInput::Raw);
        const Piece& x = PieceAt(edit, 0);
        ASSERT_EQ(x.character, L'x') << markup;
        const NQEditCtrlTextDrawFormat& format = edit.GetLayout().GetFormat(0);
        ASSERT_TRUE(format.color) << markup;
        EXPECT_EQ(*format.color, color) << markup;
    }

    TestEditData sized(Markup());
    sized.SetText(L"n<font size=150%>x</font>", NQEditNotify::Silently, NQEditInput::Raw);
    EXPECT_GT(PieceAt(sized, 1).height, PieceAt(sized, 0).height);
}

TEST(EditTokens, FieldsShowTheirLabelsAndHiddenOnesNothing) {
    // A field's text is followed by an invisible piece, and the end of the markup by another,
    // hence "abc||". The value 1 hides the field and its label, whereas the text with "true" stays
    // visible. A label shows the type if there is one, otherwise the name, in lower case.
    const struct {
        const wchar_t* markup;
        bool labels;
        const wchar_t* shown;
    } cases[] = {
        {L"<f name=n hidden=1>abc</f>d", true, L"d|"},   {L"<f name=n hidden=true>abc</f>", false, L"abc||"},
        {L"<f name=Title>x</f>", true, L"x|   title |"}, {L"<f name=n type=Kind>x</f>", true, L"x|   kind |"},
        {L"<li>item</li>", false, L"   \x25CFitem\n|"},  {L"</li>x", false, L"x|"},
    };
    for (const auto& [markup, labels, shown] : cases) {
        TestEditData edit(Markup(labels));
        edit.SetText(markup, NQEditNotify::Silently, NQEditInput::Raw);
        EXPECT_EQ(Shown(edit), shown) << markup;
    }

    TestEditData labelled(Markup(true));
    labelled.SetText(L"<f name=Title>x</f>", NQEditNotify::Silently, NQEditInput::Raw);
    // In "x|   title |" the label fills pieces 2 to 10: three blanks, five letters at 5 to 9 and a
    // blank. None has an offset of its own; their markup position is 0, where the field's tag
    // begins. Only the letters act as a link.
    for (int32_t i = 2; i <= 10; ++i) {
        const Piece& piece = PieceAt(labelled, i);
        EXPECT_EQ(piece.offset, Piece::kNoOffset) << i;
        EXPECT_EQ(labelled.GetLayout().GetMarkupPosition(i), 0) << i;
        EXPECT_EQ((piece.flags & Piece::kLink) != 0, i >= 5 && i <= 9) << i;
    }
}

TEST(EditTokens, LinksAndWebsiteFieldsAreMarkedForTheMouse) {
    TestEditData edit(Markup());
    edit.SetText(L"<a href=x>l</a>m<f name=website>w</f>", NQEditNotify::Silently, NQEditInput::Raw);
    // Both flags are masked together, so each check also proves that the other flag is not set.
    EXPECT_EQ(PieceAt(edit, 0).flags & (Piece::kLink | Piece::kLinkWithControlKey), Piece::kLink);
    EXPECT_EQ(PieceAt(edit, 1).flags & (Piece::kLink | Piece::kLinkWithControlKey), 0u);
    EXPECT_EQ(PieceAt(edit, 2).flags & (Piece::kLink | Piece::kLinkWithControlKey), Piece::kLinkWithControlKey);
    // Piece 3 is the invisible one that ends the field; piece 4 ends the text and must not inherit
    // the field's flag.
    EXPECT_EQ(PieceAt(edit, 4).flags & Piece::kLinkWithControlKey, 0u);
}
