/*
 * Checks how track data is filled into a text and how the text component shows the result. The
 * TrackText tests call FillTrackFields directly. The Text tests build a small script, render
 * frames of 400 x 300 under a clock that the test moves by hand, and judge by the bounds of the
 * lit pixels, so they depend on where glyphs have ink rather than on exact font shapes.
 */
#include <gmock/gmock.h>

#include <chrono>

#include "vis2d/components/track_text.h"
#include "vis2d/script_fixture.h"

using namespace std::chrono_literals;

namespace {

// Placeholders are matched by case and replaced in a fixed order, and what a tag brings in is
// searched for those still to come. The album "of YEAR" therefore ends as "of 1999", while the
// name "ARTIST" stays, as artists were already replaced. Of 3675 seconds 75 have passed, which
// leaves 3600, shown as 1:00:00. A string that is not set becomes empty.
TEST(TrackText, FillsEveryPlaceholder) {
    using enum LegacyString;
    FakeLegacyData data;
    data.strings = {{Artist, L"ar"}, {Album, L"of YEAR"}, {Name, L"ARTIST"}, {Year, L"1999"},
                    {Lyrics, L"la"}, {Notes, L"no"},      {Custom1, L"c1"},  {Custom3, L"c3"}};
    data.track = {{}, 3, 12, 3675, 75, 320, 2, 44100};
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"ARTIST artist ARTIST", L"ar artist ar"},
        {L"ALBUM, NAME", L"of 1999, ARTIST"},
        {L"PN_POSITION/PN_TRACKS SAMPLE_RATE CHANNELS BITRATE", L"3/12 44100 2 320"},
        {L"ELAPSED_TIME REMAINING_TIME TOTAL_TIME", L"1:15 1:00:00 1:01:15"},
        {L"LYRICS NOTES CUSTOM_1-CUSTOM_2-CUSTOM_3", L"la no c1--c3"},
    };
    for (const auto& [text, filled] : cases)
        EXPECT_STREQ(FillTrackFields(text, data), filled);

    for (const auto& [bitrate, text] : {std::pair(0, L"???"), {10000, L"Analog (CD)"}, {10001, L"Digital (CD)"}}) {
        data.track.bitrate = bitrate;
        EXPECT_STREQ(FillTrackFields(L"BITRATE", data), text);
    }
}

// A track's tags come from its file. Tags that each name the next many times must not fill memory.
TEST(TrackText, TagsThatNameEachOtherStayBounded) {
    using enum LegacyString;
    constexpr int kRepeats = 40;
    FakeLegacyData data;
    const auto repeated = [](const wchar_t* word) {
        std::wstring text;
        for (int i = 0; i < kRepeats; ++i)
            text += word;
        return text;
    };
    // Eight tags repeat the next one 40 times, so a full expansion would hold 40^8, about 6.5 *
    // 10^12, letters. The result must stay within kLongestTrackText and still begin with a text
    // resolved to its end.
    data.strings = {{Artist, repeated(L"ALBUM")},     {Album, repeated(L"NAME")},       {Name, repeated(L"YEAR")},
                    {Year, repeated(L"LYRICS")},      {Lyrics, repeated(L"NOTES")},     {Notes, repeated(L"CUSTOM_1")},
                    {Custom1, repeated(L"CUSTOM_2")}, {Custom2, repeated(L"CUSTOM_3")}, {Custom3, L"x"}};
    const NQString filled = FillTrackFields(L"ARTIST", data);
    EXPECT_LE(filled.GetLength(), kLongestTrackText);
    EXPECT_TRUE(filled.StartsWith(L"x"));
}

class Text : public ScriptTest {
protected:
    Text() { m_area = {0, 0, 400, 300}; }

    void Start(PropertyValues values) {
        m_script.Clear();
        AddComponent(Root(), L"Flush");
        AddComponent(Root(), L"Text", values);
    }

    NQRect Draw() {
        RenderFrame();
        return LitBounds(Frame());
    }
};

// A page begins 5 s after the one before and shows through its third second inclusive: "i" at 0 to
// 3, the empty second page from 5, the W's at 10 to 13, and "i" again from 15. The width of 20
// pixels only tells the two texts apart.
TEST_F(Text, PagesShowForTheirDurationAndPauseUntilTheDelay) {
    Start(
        {{L"Text", L"i\r\n|\r\n\r\n|\r\nWWWWWW"}, {L"RenderDuration", L"3000"}, {L"RenderDelayMilliseconds", L"5000"}});
    std::string seen;
    for (int second = 0; second < 17; ++second) {
        const int width = Draw().Width();
        seen += width == 0 ? '.' : width < 20 ? 'i' : 'W';
        m_clock.Advance(1s);
    }
    EXPECT_EQ(seen, "iiii......WWWW.ii");
}

// The equations get the text's measured width and height, so 1-width-.01 puts the right edge at
// 396 of 400 pixels. The bounds asked for are looser because glyphs do not fill their measured
// box. Red is not assigned and keeps its full value.
TEST_F(Text, EquationsPlaceAndColorTheMeasuredText) {
    Start({{L"Text", L"MM"}, {L"FontSize", L"0.05"}});
    const NQRect centered = Draw();
    EXPECT_NEAR(centered.Center().x, 200, 3);
    EXPECT_NEAR(centered.Center().y, 150, 6);

    Start({{L"Text", L"MM"},
           {L"FontSize", L"0.05"},
           {L"TextAlignment", L"Left/Top"},
           {L"TextLocationEquation", L"x1=1-width-.01;y1=1-height;x2=1;y2=1"},
           {L"TextColorEquation", L"g=0;b=0"}});
    const NQRect cornered = Draw();
    EXPECT_EQ(cornered.Size(), centered.Size());
    EXPECT_GT(cornered.right, 385);
    EXPECT_GT(cornered.bottom, 280);
    EXPECT_THAT(CopyPixels(Frame()), testing::Contains(0xFF0000u));
}

TEST_F(Text, OffersTheDefaultFontAndThoseOfTheSystem) {
    CVisPropertyList list;
    AddComponent(Root(), L"Text").GetComponent()->GetProperties(list);
    // The font is found by its place in the list of properties, so a property put before it breaks
    // this test.
    const CVisPropertyRecord& font = list.GetRecords()[4];
    EXPECT_EQ(font.type, CVisPropertyType::FixedChoice);
    EXPECT_TRUE(font.choices.StartsWith(L"DEFAULT|"));
    EXPECT_GT(SplitText(font.choices, L"|").GetCount(), 2);
}

}  // namespace
