/*
 * Cuts strings into pieces in three ways: tokens that carry their length, pieces between
 * separators, and runs of characters of one kind. The token methods share a position that moves
 * forward as tokens are read and stays at the damage when one fails. The tables give both the
 * pieces and the place where reading ended.
 */
#include "core/containers/string_array.h"
#include "core/text/character_runs.h"
#include "core/text/tokenizer.h"
#include "core/text_support.h"

namespace {

TEST(TokenChain, CarriesAnyText) {
    NQString chain;
    for (const wchar_t* text : {L"a)b:(c", L"", L"42"})
        chain.AppendToken(text);
    // The length in front makes escaping needless: six characters are taken as they are, whatever
    // brackets or colons they contain.
    EXPECT_EQ(chain, L"(6:a)b:(c)(0:)(2:42)");

    int position = 0;
    NQString text;
    EXPECT_TRUE(chain.ReadToken(&position, &text));
    EXPECT_EQ(text, L"a)b:(c");
    // The empty token gives the default, but the position still moves past it to the 42.
    EXPECT_EQ(chain.ReadIntToken(&position, 7), 7);
    EXPECT_EQ(chain.ReadIntToken(&position, 7), 42);
    EXPECT_EQ(position, chain.GetLength());
    EXPECT_FALSE(chain.ReadToken(&position, &text));
}

TEST(TokenChain, ADamagedTokenFailsWhereTheDamageIs) {
    // 4294967297 is 2 to the power of 32 plus 1; cut to 32 bits it would be 1 and the token would
    // pass. With 2147483647, adding the length to the position would overflow an int.
    for (const auto& [chain, stop] : Cases<int>{{L"x", 0},
                                                {L"(", 1},
                                                {L"(x:ab)", 1},
                                                {L"(:ab)", 1},
                                                {L"(3:ab)", 3},
                                                {L"(1:ab)", 3},
                                                {L"(4294967297:a)", 12},
                                                {L"(2147483647:a)", 12}}) {
        int position = 0;
        // A failed read must empty the text, so that no earlier token is mistaken for this one.
        NQString text = L"stale";
        EXPECT_FALSE(NQString(chain).ReadToken(&position, &text)) << chain;
        EXPECT_EQ(position, stop) << chain;
        EXPECT_EQ(text, L"") << chain;
    }
}

TEST(TokenChain, PoppingTrustsTheLength) {
    struct Case {
        const wchar_t* chain;
        const wchar_t* popped;
        const wchar_t* rest;
    };
    // Popping skips the character after the text without checking that it is a bracket: from
    // (1:abc it takes a, drops b and leaves c. A length beyond the end takes what is there.
    // Without digits or a colon the chain stays as it was.
    for (const Case& c : {Case{L"(3:abc)rest", L"abc", L"rest"},
                          {L"(1:abc", L"a", L"c"},
                          {L"(99999999999:ab", L"ab", L""},
                          {L"(:x", L"none", L"(:x"},
                          {L"(12", L"none", L"(12"}}) {
        NQString chain = c.chain;
        EXPECT_EQ(chain.PopToken(L"none"), c.popped);
        EXPECT_EQ(chain, c.rest);
    }
}

TEST(Tokenizer, SplitsAtASeparator) {
    struct Case {
        const wchar_t* text;
        const wchar_t* separator;
        bool trim;
        NQStringArray pieces;
    };
    // Trimming removes blanks before a separator and after it, but not those at the very start of
    // the text. An empty piece in the middle is kept and one at the end is dropped.
    for (const Case& c : {Case{L" a , b,c ", L",", true, {L" a", L"b", L"c"}},
                          {L"a,,b,", L",", false, {L"a", L"", L"b"}},
                          {L"a, ", L",", true, {L"a"}},
                          {L"a:: b", L"::", false, {L"a", L" b"}},
                          {L" a ", L";", true, {L" a "}},
                          {L"a,b", nullptr, false, {L"a,b"}},
                          {L"", L",", false, {}}}) {
        // The text to split is itself the first element of the array that receives the pieces, so
        // it must outlive the overwriting. The other elements check that leftovers are removed.
        NQStringArray pieces = {c.text, L"2", L"3", L"4"};
        NQStringTokenizer(pieces[0], c.separator, c.trim).SplitInto(&pieces);
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }

    // Next trims the end of a lone piece, while SplitInto above leaves a text without a separator
    // untouched.
    NQStringTokenizer lone(L" a ", L";", true);
    EXPECT_TRUE(lone.Next());
    EXPECT_EQ(lone.GetPiece(), L" a");
    EXPECT_FALSE(lone.Next());
}

TEST(CharacterRuns, AWordGrowsAroundAPositionButNotLeftOverAnApostrophe) {
    const wchar_t* text = L"I don't co-op";
    struct Case {
        int position;
        int start;
        const wchar_t* run;
    };
    // From the n at 4 the run grows left to 2 and right across the apostrophe. From the t at 6 it
    // stops at the apostrophe on its left. A hyphen is crossed in both directions, and a position
    // on a blank or an apostrophe gives no run and does not move.
    for (const Case& c : {Case{4, 2, L"don't"}, {6, 6, L"t"}, {12, 8, L"co-op"}, {1, 1, L""}, {5, 5, L""}}) {
        int position = c.position;
        NQString run;
        EXPECT_EQ(NQStringLeadingWordCharacters().GetRun(text, &position, &run), *c.run != 0);
        EXPECT_EQ(run, c.run);
        EXPECT_EQ(position, c.start);
    }
}

TEST(CharacterRuns, SplitWordsCoversTheWholeText) {
    NQStringArray runs = {L"stale"};
    NQNumberArray<NQRunKind> kinds = {NQRunKind::Other};
    NQString(L"'a\u2013b's  -42-x!").SplitWords(&runs, &kinds);
    // The runs join up to the whole text. An apostrophe at the front stands alone, and a hyphen
    // belongs to the word in -x but not to the digits in -42.
    EXPECT_EQ(runs.Join(L"|"), L"'|a\u2013b's|  |-|42|-x|!");
    using enum NQRunKind;
    EXPECT_EQ(kinds, (NQNumberArray<NQRunKind>{Other, Word, Space, Other, Digits, Word, Other}));
}

}  // namespace
