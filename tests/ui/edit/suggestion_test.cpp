/*
 * Runs word lists through searching, caching, the popup and its keys, and checks what the user
 * would get. Tests of the popup call ShowAndWait, which pumps messages until the categories are
 * ready and the popup no longer says it is searching, and only then read the rows. The count of
 * searches tells an answer from the cache from a new one, because each run of Search adds one to
 * it.
 */
#include "ui/edit/suggestion_fixture.h"

using RowList = std::vector<std::wstring>;

TEST(SuggestionResults, TopThreeRanksByScoreThenCloseScoresByText) {
    struct Case {
        std::vector<std::pair<const wchar_t*, float>> results;
        NQSuggestionResultArray::TopThree expected;
    };
    // Expected values are indices in the order of adding, with -1 for a place left unfilled; a
    // score of zero or less fills none. Zebra at 1.1, apple at 1.0 and mango at 0.95 are close
    // enough to be ranked by text, which gives 1, 2, 0.
    const Case cases[] = {
        {{}, {-1, -1, -1}},
        {{{L"a", 0.0F}, {L"b", -1.0F}}, {-1, -1, -1}},
        {{{L"c", 1.0F}, {L"d", 3.0F}, {L"e", 2.0F}, {L"f", 0.5F}}, {1, 2, 0}},
        {{{L"x", 1.0F}, {L"y", 1.0F}}, {0, 1, -1}},  // Equal scores keep their order.
        {{{L"zebra", 1.1F}, {L"apple", 1.0F}, {L"mango", 0.95F}}, {1, 2, 0}},
        {{{L"zebra", 2.0F}, {L"apple", 1.0F}}, {0, 1, -1}},  // Far apart: the score decides.
    };
    for (const Case& test : cases) {
        NQSuggestionResultArray results;
        for (const auto& [text, score] : test.results) {
            auto result = std::make_unique<NQSuggestionResult>();
            result->text = text;
            result->score = score;
            results.Add(std::move(result));
        }
        EXPECT_EQ(results.GetTopThree(), test.expected);
    }
}

TEST_F(SuggestionTest, ScoresAMatchAtTheStartAboveOneInside) {
    ListCategory& category = suggestion.Add({});
    // The category has no words: StartSearch is called for the query it sets, against which
    // ScoreMatch measures each candidate.
    category.StartSearch(L"lo");
    EXPECT_GT(category.ScoreMatch(L"lost"), category.ScoreMatch(L"hello"));
    EXPECT_GT(category.ScoreMatch(L"hello"), 0.0F);
    EXPECT_EQ(category.ScoreMatch(L"help"), 0.0F);
    EXPECT_EQ(category.ScoreMatch(L""), 0.0F);

    // A single letter matches only at the start, in either case: "abc" contains a b and still
    // scores zero, whereas "lo" counted inside "hello".
    category.StartSearch(L"B");
    for (const auto& [candidate, expected] :
         std::vector<std::pair<const wchar_t*, float>>{{L"blue", 1.0F}, {L"Black", 1.0F}, {L"abc", 0.0F}})
        EXPECT_EQ(category.ScoreMatch(candidate), expected) << candidate;
}

TEST_F(SuggestionTest, ListsTheBestThreeAndARowThatOpensToAll) {
    // Four of these contain "red": red, bored, redo and tired. That is one more than the three
    // listed, so a fourth, collapsed row appears.
    suggestion.Add({L"red", L"reed", L"bored", L"redo", L"tired", L"blue"});
    ShowAndWait(L"red");

    ASSERT_TRUE(suggestion.IsPopupVisible());
    const RowList rows = ListedRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], L"red");
    EXPECT_EQ(rows[3], L"See all 4 results (+)");

    EXPECT_FALSE(suggestion.HasChosenRow()) << "nothing is chosen until the user moves into the list";
    EXPECT_TRUE(suggestion.OnKeyDown(VK_DOWN));
    EXPECT_TRUE(suggestion.HasChosenRow());
}

TEST_F(SuggestionTest, SaysWhenASearchWasCutShort) {
    ListCategory& category = suggestion.Add({L"ab1", L"ab2", L"ab3", L"ab4", L"ab5"});
    category.cutsAtThree = true;
    ShowAndWait(L"ab");
    EXPECT_EQ(ListedRows(), (RowList{L"ab1", L"ab2", L"ab3"})) << "three or fewer: no row for all of them";

    // A fresh search would now find all five words. The count staying at one shows that even a
    // result marked incomplete is reused.
    category.cutsAtThree = false;
    ShowAndWait(L"ab");  // From the cache.
    EXPECT_EQ(category.searches, 1);
}

TEST_F(SuggestionTest, AnswersFromTheCacheAndNarrowsNothingWithoutASearch) {
    ListCategory& category = suggestion.Add({L"alpha", L"beta"});
    ShowAndWait(L"al");
    ShowAndWait(L"be");
    ShowAndWait(L"al");
    EXPECT_EQ(category.searches, 2) << "a query seen before";

    // Nothing contains "xy", so nothing can contain "xyz" either, and the second query is answered
    // without a search.
    ShowAndWait(L"xy");
    ShowAndWait(L"xyz");
    EXPECT_EQ(category.searches, 3) << "what extends a query that found nothing";
    EXPECT_FALSE(suggestion.IsPopupVisible());

    // "q" also finds nothing, but one letter is looked for only at the start of a word. "qa" could
    // still stand inside one, so it has to be searched for.
    ShowAndWait(L"q");
    ShowAndWait(L"qa");
    EXPECT_EQ(category.searches, 5) << "a single letter is too short to narrow";
}

TEST_F(SuggestionTest, ClosesForAnEmptyQueryAndWhileAResultIsApplied) {
    suggestion.Add({L"alpha"});
    ShowAndWait(L"a");
    ASSERT_TRUE(suggestion.GetPopup());
    suggestion.Show(L"", &host);
    EXPECT_FALSE(suggestion.GetPopup());

    ShowAndWait(L"a");
    // The flag is static and would outlast this test, so it is put back at once. Show is called
    // without waiting because the popup must be gone when it returns.
    NQSuggestion::s_applying = true;
    suggestion.Show(L"al", &host);
    NQSuggestion::s_applying = false;
    EXPECT_FALSE(suggestion.GetPopup());
}

TEST_F(SuggestionTest, KeysStepThroughTheListAndAcceptTheChosenRow) {
    ListCategory& category = suggestion.Add({L"one", L"once", L"only"});
    ShowAndWait(L"on");

    // OnKeyDown returns whether the list used the key; false leaves it to the caller. Enter with
    // no chosen row does both: it closes the popup and is still passed on.
    EXPECT_FALSE(suggestion.OnKeyDown(VK_TAB)) << "nothing chosen yet";
    EXPECT_TRUE(suggestion.OnKeyDown(VK_DOWN));
    EXPECT_TRUE(suggestion.OnKeyDown(VK_DOWN));
    EXPECT_TRUE(suggestion.OnKeyDown(VK_RETURN));
    ASSERT_EQ(category.applied.size(), 1u);
    EXPECT_FALSE(suggestion.GetPopup()) << "accepting closes";

    // Each way of closing starts from a popup shown anew, since the one before has just closed it.
    ShowAndWait(L"on");
    EXPECT_TRUE(suggestion.OnKeyDown(VK_DOWN));
    EXPECT_TRUE(suggestion.OnKeyDown(VK_UP)) << "up from the first row";
    EXPECT_FALSE(suggestion.GetPopup());

    ShowAndWait(L"on");
    EXPECT_FALSE(suggestion.OnKeyDown(VK_RETURN)) << "Enter without a chosen row goes on";
    EXPECT_FALSE(suggestion.GetPopup());

    ShowAndWait(L"on");
    EXPECT_TRUE(suggestion.OnKeyDown(VK_ESCAPE));
    EXPECT_FALSE(suggestion.GetPopup());
}

TEST_F(SuggestionTest, ClosesOnceTheMouseAndTheFocusHaveGone) {
    suggestion.Add({L"alpha"});
    // The mouse starts over the host, so that moving it away later is a real change.
    MoveMouseTo(host.GetWindowRect().Center());
    ShowAndWait(L"a");
    ASSERT_TRUE(suggestion.IsPopupVisible());

    TestHostWnd elsewhere;
    elsewhere.Open({700, 500, 800, 600});
    // This point lies inside the second window and well away from the host. The popup closes while
    // messages are handled, hence the pumping instead of an immediate check.
    MoveMouseTo({790, 590});
    EXPECT_TRUE(PumpUntil([this] { return !suggestion.GetPopup(); }));
}

TEST_F(SuggestionTest, PicturesThePopup) {
    // Four of the five match "spe", so the picture includes the row for all results. The
    // category's name adds a heading as the first row; unnamed categories in the other tests have
    // none.
    suggestion.Add({L"Spectrum", L"Spectral", L"Special", L"Speed", L"Spiral"}, L"Presets");
    ShowAndWait(L"spe");
    ASSERT_TRUE(suggestion.IsPopupVisible());
    EXPECT_EQ(ListedRows()[0], L"Presets");
    Capture::OfWindow(suggestion.GetPopup()->GetHwnd()).Save(L"suggestion_popup");
}
