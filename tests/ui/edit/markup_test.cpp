/*
 * Checks the markup scanner and the tag parser on literal strings, without a control or a window.
 * Parsing goes unit by unit, a unit being a tag, an entity or a piece of text: each call reads at
 * a position passed by reference and moves it past what was read. The scanner also remembers the
 * open tags between calls, so a test that reads several units in a row has to keep using the same
 * scanner.
 */
#include <gtest/gtest.h>

#include "ui/edit/markup/scanner.h"

namespace {

using Kind = NQEditCtrlMarkupItem::Kind;

// What the units stand for, in order.
NQString Characters(const wchar_t* markup) {
    return NQEditCtrlMarkupScanner::GetPlainText(markup);
}

// The markup must begin with the tag, since parsing starts at position 0; where the tag ended is
// dropped.
NQEditCtrlTag ParseTag(const wchar_t* markup) {
    NQEditCtrlTag tag;
    int32_t position = 0;
    tag.Parse(markup, position);
    return tag;
}

}  // namespace

// Entity names match in either case, while a bare ampersand and a numeric entity stay as written.
// A raw line break in the markup gives no character, so x\r\ny reads as xy.
TEST(Markup, ReadsFourEntitiesAndLeavesOthersAsWritten) {
    const struct {
        const wchar_t* markup;
        const wchar_t* characters;
    } cases[] = {
        {L"a&lt;b&AMP;c", L"a<b&c"}, {L"a&b", L"a&b"},   {L"&#65;", L"&#65;"},
        {L"&QUOT;&gt;", L"\">"},     {L"x\r\ny", L"xy"}, {L"<b>ab</b>&amp;", L"ab&"},
    };
    for (const auto& [markup, characters] : cases)
        EXPECT_EQ(Characters(markup), characters) << markup;
}

TEST(Markup, LineBreaksEndAtTheirOwnBracket) {
    const struct {
        const wchar_t* markup;
        const wchar_t* characters;
    } cases[] = {
        {L"a<br />b", L"a\nb"}, {L"a<BR />b", L"a\nb"}, {L"a<br>b", L"a\nb"}, {L"a<br/>b", L"a\nb"}, {L"a<br", L"a\n"},
    };
    for (const auto& [markup, characters] : cases)
        EXPECT_EQ(Characters(markup), characters) << markup;
}

// Keys are positions in the markup and values are indexes into the plain text. The tag <b> fills 0
// to 2, so a is at 3 and b at 4; </b> fills 5 to 8, and the entity starts at 9. The fourth entry
// maps the end of the markup, 14, to the text length, 3. Tags get no entry.
TEST(Markup, MapsEachCharacterToWhereItsUnitStarts) {
    NQEditCtrlMarkupScanner::PositionMap map;
    EXPECT_EQ(NQEditCtrlMarkupScanner::GetPlainText(L"<b>ab</b>&amp;", &map), L"ab&");
    EXPECT_EQ(map.GetCount(), 4);
    for (const auto& [unit, index] : {std::pair{3, 0}, {4, 1}, {9, 2}, {14, 3}}) {
        ASSERT_NE(map.Find(unit), nullptr) << unit;
        EXPECT_EQ(*map.Find(unit), index) << unit;
    }
}

TEST(Markup, ReadsAttributesAsWrittenAndWritesThemQuoted) {
    const NQEditCtrlTag font = ParseTag(L"<font size=75% color=FF0000>");
    EXPECT_EQ(font.GetName(), L"font");
    EXPECT_EQ(font.GetAttribute(L"SIZE"), L"75%");
    EXPECT_EQ(font.GetAttribute(L"color"), L"FF0000");
    EXPECT_EQ(font.WriteOpenTag(), L"<font size=\"75%\" color=\"FF0000\">");
    EXPECT_EQ(font.WriteCloseTag(), L"</font>");

    // The name runs up to the equals sign and so keeps its trailing space, and the value ends at
    // the space right after the sign. That leaves "size " with an empty value.
    const NQEditCtrlTag spaced = ParseTag(L"<font size = 75%>");
    EXPECT_EQ(spaced.WriteOpenTag(), L"<font size =\"\">");

    // When an attribute is repeated the last value counts, and a missing one reads as empty.
    NQEditCtrlTag twice = ParseTag(L"<a href=one title=\"a b\" href=two>");
    EXPECT_EQ(twice.GetAttribute(L"href"), L"two");
    EXPECT_EQ(twice.GetAttribute(L"title"), L"a b");
    EXPECT_EQ(twice.GetAttribute(L"missing"), L"");

    EXPECT_EQ(NQEditCtrlTag().WriteOpenTag(), L"");
    EXPECT_EQ(NQEditCtrlTag().WriteCloseTag(), L"");
}

TEST(Markup, ABracketEndsATagEvenInsideQuotes) {
    const wchar_t markup[] = L"<a title=\"x>y\">z";
    NQEditCtrlMarkupScanner scanner;
    int32_t position = 0;
    const NQEditCtrlMarkupItem item = scanner.ParseMarkupAt(markup, position);
    ASSERT_EQ(item.kind, Kind::OpeningTag);
    EXPECT_EQ(item.tag->GetAttribute(L"title"), L"x");
    // The bracket inside the quotes is at index 11, so the tag ends there and scanning goes on at
    // 12.
    EXPECT_EQ(position, 12);
    EXPECT_EQ(Characters(markup), L"y\">z");
}

// </B> closes b, ignoring case, although i was opened after it, and i stays open. By the time </b
// > is read no b is left, so it is reported as stray.
TEST(Markup, ClosingTagsCloseOnlyTheTagNamed) {
    NQEditCtrlMarkupScanner scanner;
    const wchar_t markup[] = L"<b><i>x</B>y</b >";
    int32_t position = 0;
    std::vector<Kind> kinds;
    while (markup[position])
        kinds.push_back(scanner.ParseMarkupAt(markup, position).kind);
    EXPECT_EQ(kinds, (std::vector{Kind::OpeningTag, Kind::OpeningTag, Kind::Text, Kind::ClosingTag, Kind::Text,
                                  Kind::StrayClosingTag}));
    ASSERT_EQ(scanner.GetOpenTags().GetCount(), 1);
    EXPECT_EQ(scanner.GetOpenTags()[0]->GetName(), L"i");
    EXPECT_EQ(scanner.FindOpenTag(L"B"), nullptr);
}

TEST(Markup, ALoneBracketAtTheEndOpensANamelessTag) {
    NQEditCtrlMarkupScanner scanner;
    int32_t position = 1;
    const NQEditCtrlMarkupItem item = scanner.ParseMarkupAt(L"a<", position);
    EXPECT_EQ(item.kind, Kind::OpeningTag);
    EXPECT_EQ(item.name, L"");
    EXPECT_EQ(position, 2);
}

// The limit is inclusive and compared with where a unit starts: -1 reads nothing, 0 reads the
// whole opening tag at 0, and 100 stops at the end of the string, by which time a has been closed
// and b is open.
TEST(Markup, ScanningStopsAfterTheUnitsThatStartByTheLimit) {
    const wchar_t markup[] = L"<a href=x>link</a><b>";
    NQEditCtrlMarkupScanner before;
    before.ScanTo(markup, -1);
    EXPECT_TRUE(before.GetOpenTags().IsEmpty());

    NQEditCtrlMarkupScanner atTag;
    atTag.ScanTo(markup, 0);
    EXPECT_NE(atTag.FindOpenTag(L"a"), nullptr);

    NQEditCtrlMarkupScanner all;
    all.ScanTo(markup, 100);
    EXPECT_EQ(all.FindOpenTag(L"a"), nullptr);
    EXPECT_NE(all.FindOpenTag(L"b"), nullptr);
}

// Tags open at the start are written before the range and those still open at its end are closed
// after it. Range 10 to 13 starts within </b>, where b still counts as open, which gives an empty
// pair before the space and the p. An end past the string, such as 100, is cut to its length.
TEST(Markup, ARangeBringsTheTagsOpenAroundIt) {
    const wchar_t markup[] = L"<b>bold</b> plain";
    const struct {
        int32_t start;
        int32_t end;
        const wchar_t* range;
    } cases[] = {
        {4, 6, L"<b>ol</b>"}, {0, 7, L"<b>bold</b>"}, {3, 11, L"<b>bold</b>"},
        {12, 100, L"plain"},  {10, 13, L"<b></b> p"},
    };
    for (const auto& [start, end, range] : cases)
        EXPECT_EQ(NQEditCtrlMarkupScanner::GetRangeMarkup(markup, start, end), range) << start << " to " << end;
}
