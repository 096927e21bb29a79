/*
 * Searches strings for fixed texts, marked sections, comments and regular expressions, and sorts
 * arrays of them. Several tests repeat a call while a WithoutSiblings object lives, which shows
 * the plainer result that remains when the service is not there. That object comes after the
 * normal checks, because its effect lasts to the end of the scope.
 */
#include "core/containers/string_array.h"
#include "core/text_support.h"
#include "support/application.h"

namespace {

TEST(Replace, TakesTheEarliestMatchAndOnATieTheEarlierSearch) {
    const wchar_t* searches[] = {L"ab", L"abc", L"ca", L"zz"};
    const wchar_t* replacements[] = {L"1", L"2", L"ab", nullptr};
    // In cabab the ca at 0 becomes ab, which is not searched again; the b is kept and the last ab
    // becomes 1, giving abb1. A null replacement deletes, so zzzzz loses two pairs.
    for (const auto& [text, expected] :
         TextCases{{L"xabcx", L"x1cx"}, {L"cabab", L"abb1"}, {L"zzzzz", L"z"}, {L"AB", L"AB"}}) {
        NQString replaced = text;
        replaced.Replace(searches, replacements, 4);
        EXPECT_EQ(replaced, expected);
    }
}

TEST(Replace, DeletesWithoutReplacementsAndRefusesAnEmptySearch) {
    const wchar_t* searches[] = {L"aa", L""};
    NQString text = L"aaaab";
    // One empty search refuses the whole call, including the valid aa before it. The next call
    // still finds both pairs, so the text was left alone.
    EXPECT_EQ(text.Replace(searches, nullptr, 2), 0);
    EXPECT_EQ(text.Replace(searches, nullptr, 1), 2);
    EXPECT_EQ(text, L"b");
}

TEST(Replace, WrapsMatchesOfAnyCaseOrWithoutTheServiceExactOnes) {
    const auto highlighted = [] {
        const wchar_t* word = L"CAT";
        NQString text = L"a cat, a CAT";
        // With true after the case argument the matched text stays as it was spelled and is put
        // between the two marks; no replacement is needed.
        text.Replace(&word, nullptr, 1, NQCase::Ignore, true, L"[", L"]");
        return text;
    };
    EXPECT_EQ(highlighted(), L"a [cat], a [CAT]");
    // Ignoring case needs the service; without it the exact CAT is still wrapped and cat is left.
    const WithoutSiblings stopped;
    EXPECT_EQ(highlighted(), L"a cat, a [CAT]");
}

TEST(FindBetween, FindsMarkedSections) {
    struct Case {
        const wchar_t* text;
        const wchar_t* open;
        const wchar_t* close;
        uint32_t flags;
        int start;
        int end;
    };
    // The end is exclusive. In ((a)b)c the plain search closes at the first bracket and gives 1 to
    // 3, while the nested one counts the inner pair and gives 1 to 5. Running on to the end makes
    // up for a missing closing marker, but not for a missing opening one. Markers are found in any
    // case.
    for (const Case& c : {Case{L"x<B>y</B>z", L"<b>", L"</b>", 0, 4, 5},
                          {L"x<b>y</b>z", L"<b>", L"</b>", kBetweenIncludeMarkers, 1, 9},
                          {L"((a)b)c", L"(", L")", 0, 1, 3},
                          {L"((a)b)c", L"(", L")", kBetweenNested, 1, 5},
                          {L"((a)b", L"(", L")", kBetweenNested, -1, -1},
                          {L"a(bc", L"(", L")", kBetweenToEndIfMissing, 2, 4},
                          {L"abc)", L"(", L")", kBetweenToEndIfMissing, -1, -1},
                          {L"a)", L"", L")", kBetweenNested, -1, -1}}) {
        // Both start at 0, so the -1 expected after a failure has to be written by the call.
        int start = 0;
        int end = 0;
        EXPECT_EQ(NQString(c.text).FindBetween(&start, &end, c.open, c.close, 0, c.flags), c.start >= 0) << c.text;
        EXPECT_EQ(std::pair(start, end), std::pair(c.start, c.end)) << c.text;
    }
    EXPECT_EQ(NQString(L"Name: value").ExtractBetween(L"name:", L"\n", true), L" value");
    EXPECT_EQ(NQString(L"Name: value").ExtractBetween(L"name:", L"\n"), L"");
}

TEST(RemoveComments, CountsNestedCommentsAndKeepsAnUnterminatedOne) {
    NQString text = L"a<!--x<!--y-->z-->b<!---->c<!--<!--d-->";
    // The first comment and the one nested in it count as two, the empty one as the third. The
    // last opening marker has no partner, so all that follows it stays, even the complete comment
    // inside.
    EXPECT_EQ(text.RemoveComments(), 3);
    EXPECT_EQ(text, L"abc<!--<!--d-->");

    const WithoutSiblings stopped;
    // Without the service the calls report nothing found and return, leaving the caller with 0 or
    // an empty text.
    EXPECT_EQ(NQString(L"<!---->").RemoveComments(), 0);
    EXPECT_EQ(NQString(L"(a)").ExtractBetween(L"(", L")"), L"");
}

TEST(StringArray, SortsByTheUsersCollationOrElseWithoutCase) {
    NQStringArray names = {L"Track 10", L"b", L"track 9", L"A"};
    names.Sort();
    // The user's collation compares digits by their value, so 9 comes before 10. The fallback
    // compares characters, and 1 comes before 9.
    EXPECT_EQ(names.Join(L","), L"A,b,track 9,Track 10");
    const WithoutSiblings stopped;
    names.Sort();
    EXPECT_EQ(names.Join(L","), L"A,b,Track 10,track 9");
}

TEST(Regex, GivesTheGroupsOfTheFirstMatch) {
    struct Case {
        const wchar_t* text;
        const wchar_t* pattern;
        bool found;
        NQStringArray groups;
    };
    // Matching ignores case, and the list holds the groups without the whole match. The pattern
    // needs two letters, so a drive letter is not taken for a scheme. A group that took no part
    // stays as an empty text, which keeps the numbering. An empty match at the start counts as
    // found, one at the end of the text does not, and an invalid pattern is simply not found.
    for (const Case& c : {Case{L"FTP:x", L"^([a-z]{2,}):", true, {L"FTP"}},
                          {L"C:\\a", L"^([a-z]{2,}):", false, {}},
                          {L"b", L"(a)|(b)", true, {L"", L"b"}},
                          {L"abc", L"x*", true, {}},
                          {L"abc", L"$", false, {}},
                          {L"(", L"(", false, {}}}) {
        NQStringArray groups = {L"stale"};
        EXPECT_EQ(NQString(c.text).FindRegexMatches(c.pattern, &groups), c.found) << c.pattern;
        EXPECT_EQ(groups, c.groups) << c.pattern;
    }
}

TEST(Regex, AZeroIsACharacterOfThePatternAndOfTheText) {
    // The length is given because a literal would end at the zero. Cut there, the pattern would be
    // (a) and would match ab, which the first check rules out.
    const NQString pattern(std::wstring_view(L"(a)\0b", 5));
    NQStringArray groups;
    EXPECT_FALSE(NQString(L"ab").FindRegexMatches(pattern, &groups));
    EXPECT_TRUE(NQString(std::wstring_view(L"xa\0b", 4)).FindRegexMatches(pattern, &groups));
    EXPECT_EQ(groups, NQStringArray{L"a"});
}

// Their usual narrowing would make U+2217 a "*", and U+FF08 an assertion of the library in the checked build.
TEST(Regex, LookAlikesOfOperatorsAreOrdinaryCharacters) {
    // Narrowed to a*, the first pattern would match b with no characters at all; narrowed to a{2},
    // the last would match aa.
    for (const auto& [text, pattern, found] : {std::tuple{L"b", L"a\u2217", false},
                                               {L"a\u2217", L"a\u2217", true},
                                               {L"x\uFF08", L"\uFF08", true},
                                               {L"\u301A", L"[\u301A\uFF3D]", true},
                                               {L"aa", L"a\uFF5B2}", false}}) {
        NQStringArray groups;
        EXPECT_EQ(NQString(text).FindRegexMatches(pattern, &groups), found) << testing::PrintToString(pattern);
    }
}

TEST(Regex, ALongTextDoesNotOverflowTheStack) {
    // A matcher that recurses once per character would run out of stack on 30000 letters. The
    // length check makes sure that the group took all of them.
    const NQString letters = Repeated(L"a", 30000);
    NQStringArray groups;
    EXPECT_TRUE((letters + L":").FindRegexMatches(L"^([a-z]{2,}):", &groups));
    EXPECT_EQ(groups.GetAt(0).GetLength(), letters.GetLength());
}

}  // namespace
