/*
 * Expands page templates with made-up track fields and compares the whole resulting text. Each
 * case goes through the Expand helpers, which remove the custom tokens, fill in the rest and take
 * field values from a callback or a map. Other cases read the minimum size that a page asks for,
 * and turn characters into numeric references for a given code page.
 */
#include "web/trackinfo/placeholders.h"

#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "support/application.h"
#include "support/scripted_tools.h"
#include "web/trackinfo/page_text.h"

namespace {

using Fields = std::map<std::wstring, std::wstring>;
using Cases = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// The custom tokens are removed before any value is inserted, so the same text inside a tag is
// left alone. The ampersand in the image path is there to show that paths are escaped as well.
std::wstring Expand(const NQString& text, const HostValueSource& getHostValue) {
    CPageText page(text);
    RemoveCustomTokens(page);
    FillPlaceholders(page, LR"(C:\A&B\image_1.jpg)", getHostValue);
    return std::wstring(page.GetText());
}

// The map is taken by value because looking up an unknown name adds an empty entry to it. A field
// that is not listed therefore reads as empty.
std::wstring Expand(const NQString& text, Fields fields = {}) {
    return Expand(text, [&](const wchar_t* name) { return NQString(fields[name]); });
}

}  // namespace

TEST(Placeholders, EachFieldTokenAsksThePlayerForItsFieldAlone) {
    for (const auto& [ending, field] : Cases{{L"FILENAME", L"Filename"},
                                             {L"TRACKPATH", L"Filename (path)"},
                                             {L"ARTIST", L"Artist"},
                                             {L"ALBUM", L"Album"},
                                             {L"TITLE", L"Name"},
                                             {L"FORMAT", L"File Type"},
                                             {L"BITRATE", L"Bitrate"},
                                             {L"DURATION", L"Duration"},
                                             {L"NUMBERPLAYED", L"Number Plays"},
                                             {L"TRACKNUMBER", L"Track #"},
                                             {L"GENRE", L"Genre"},
                                             {L"YEAR", L"Date (year)"},
                                             {L"COMMENT", L"Comment"},
                                             {L"DATE", L"Date Created"},
                                             {L"LAST_PLAYED", L"Last Played"},
                                             {L"RATING", L"Rating"},
                                             {L"NOTES", L"Notes"},
                                             {L"LYRICS", L"Lyrics"},
                                             {L"PLAYLISTS", L"File Playlists"}}) {
        std::vector<std::wstring> asked;
        const NQString token = NQString(L"TRACKINFO_INSERT_") + ending;
        // The token stands in the text twice, yet the field is asked for once. The callback notes
        // the name and then answers x through the comma operator.
        EXPECT_EQ(Expand(token + L"/" + token, [&](const wchar_t* name) { return asked.emplace_back(name), L"x"; }),
                  L"x/x");
        // The position and the file count are asked for after the field, even though the text has
        // no token for them.
        EXPECT_THAT(asked, testing::ElementsAre(field, L"Playing Now Position", L"Playing Now File Count"));
    }
}

TEST(Placeholders, TheDisplayTokensFollowTheThemeTheFontAndTheScale) {
    ScriptedTools tools;
    // Pages want red first, whereas GetRValue takes red from the lowest byte: 0x332211 gives
    // 112233. The buffer holds six digits and the terminating null.
    const auto hex = [](NQThemeColor id) {
        const NQColor color = GetThemeColor(id);
        wchar_t text[7];
        std::swprintf(text, std::size(text), L"%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
        return std::wstring(text);
    };
    EXPECT_EQ(Expand(L"TRACKINFO_INSERT_BACK_COLOR"), hex(NQThemeColor::Background));
    EXPECT_EQ(Expand(L"TRACKINFO_INSERT_TEXT_COLOR"), hex(NQThemeColor::Text));
    EXPECT_EQ(Expand(L"TRACKINFO_INSERT_FONT_NAME"), GetDefaultFont()->GetDescriptor().typeName);
    tools.SetScaleFactor(1.375);
    // 1.375 is 137.5 percent, so this tells rounding from cutting off, which would give 137%.
    EXPECT_EQ(Expand(L"TRACKINFO_INSERT_SIZE"), L"138%");
}

TEST(Placeholders, CallsAndTheRemainingTokens) {
    // Genre holds the name of another field, Mood, for the nested calls below. The position counts
    // from zero, so 4 is shown as 5. Of the two spellings of n/a, only the lower-case one counts
    // as empty.
    const Fields fields{{L"Artist", L"A <b> & \"B's\""},
                        {L"Lyrics", L"1\r\n2\r3\n4"},
                        {L"Date (year)", L"1999"},
                        {L"Genre", L"Mood"},
                        {L"Mood", L"calm"},
                        {L"Notes", L"n/a"},
                        {L"Comment", L"N/A"},
                        {L"Playing Now Position", L"4"},
                        {L"Playing Now File Count", L"12"}};
    // Each kind of line break gives one br, and the pair \r\n gives one as well. Parentheses
    // inside a field name are matched, so Date (year) needs two closing ones, and a call without
    // its last one stays as it is. A token inside a call is expanded first: GENRE becomes Mood and
    // then calm, while YEAR becomes 1999, which names no field and leaves nothing.
    for (const auto& [text, expected] : Cases{
             {L"TRACKINFO_INSERT_ARTIST", L"A &lt;b&gt; &amp; &quot;B's&quot;"},
             {L"TRACKINFO_INSERT_LYRICS", L"1<br />2<br />3<br />4"},
             {L"trackinfo_insert_artist trackinfo_insert(Artist)", L"trackinfo_insert_artist trackinfo_insert(Artist)"},
             {L"TRACKINFO_INSERT_IMAGE", LR"(C:\A&amp;B\image_1.jpg)"},
             {L"[CUSTOMNAME1:TRACKINFO_INSERT_CUSTOM1CUSTOMNAME3:TRACKINFO_INSERT_CUSTOM2]", L"[]"},
             {L"TRACKINFO_INSERT_PN_POSITION of TRACKINFO_INSERT_PN_TRACKS", L"5 of 12"},
             {L"(TrackInfo_Insert(Date (year)))", L"(1999)"},
             {L"TrackInfo_Insert(Mood", L"TrackInfo_Insert(Mood"},
             {L"TrackInfo_Insert(Date (year)", L"TrackInfo_Insert(Date (year)"},
             {L"TrackInfo_Insert(Unknown)TrackInfo_Insert(Mood)", L"calm"},
             {L"TrackInfo_Insert(TRACKINFO_INSERT_GENRE) TrackInfo_Insert(TRACKINFO_INSERT_YEAR).", L"calm ."},
             {L"TrackInfo_InsertURL(Artist)", L"A%20%3Cb%3E%20%26%20%22B%27s%22"},
             {L"TrackInfo_IsEmpty(Notes) TrackInfo_IsEmpty(Comment) TrackInfo_IsEmpty(Unknown)", L"true false true"},
         })
        EXPECT_EQ(Expand(text, fields), expected) << text;
}

TEST(Placeholders, WhatATagHoldsIsNeverExpanded) {
    for (const wchar_t* tag : {L"TRACKINFO_INSERT_ALBUM", L"TrackInfo_Insert(Artist)", L"TrackInfo_IsEmpty(",
                               L"TRACKINFO_INSERT_PN_TRACKS", L"TRACKINFO_INSERT_"}) {
        // The text ALBUM) follows the inserted value, so a tag that ends in TRACKINFO_INSERT_ or
        // in an open call would form a complete placeholder together with it. Scanning the result
        // again would expand it.
        for (const wchar_t* placeholder : {L"TRACKINFO_INSERT_ARTIST", L"TrackInfo_Insert(Artist)"})
            EXPECT_EQ(Expand(placeholder + NQString(L"ALBUM)"), {{L"Artist", tag}}), tag + std::wstring(L"ALBUM)"));
    }
    // The parenthesis that came from the genre must not close the call, or the field a would be
    // asked for instead of a)b.
    EXPECT_EQ(Expand(L"TrackInfo_Insert(TRACKINFO_INSERT_GENRE)", {{L"Genre", L"a)b"}, {L"a)b", L"whole"}}), L"whole");
}

TEST(Placeholders, WithoutTheToolsModuleTheTableTokensAreLeft) {
    const WithoutSiblings alone;
    // The call still works, and so does the position: no value was given for it, which counts as 0
    // and is shown as 1.
    EXPECT_EQ(
        Expand(L"TRACKINFO_INSERT_ARTIST TrackInfo_Insert(Artist) TRACKINFO_INSERT_PN_POSITION", {{L"Artist", L"A"}}),
        L"TRACKINFO_INSERT_ARTIST A 1");
}

TEST(Placeholders, OnlyTheFirstCompleteSizeMarkerOfEachKindCounts) {
    // The size starts as width 1 and height 2. A marker without a number gives 0 when it holds
    // text, as x does, but changes nothing when it is empty. The empty one still counts as the
    // first, so the 9 after it is ignored, and a marker without its bracket is no marker.
    const std::pair<const wchar_t*, NQSize> cases[] = {
        {L"[MinHeight: 300][minwidth:-5px] [MinHeight:1]", {-5, 300}},
        {L"[MinWidth:x]", {0, 2}},
        {L"[MinHeight:] [MinHeight:9] [MinWidth:9", {1, 2}},
    };
    for (const auto& [text, expected] : cases) {
        NQSize size{1, 2};
        ReadSizeMarkers(CPageText(text), size);
        EXPECT_EQ(size, expected) << text;
    }
}

TEST(CharacterReferences, StandForWhatTheCodePageCannotHold) {
    constexpr wchar_t kText[] = L"a\u00A9\u00E9\u20AC\U0001F3B5\xD83C";
    EXPECT_STREQ(WithCharacterReferences(kText, 1252), L"a\u00A9\u00E9&#8364;&#127925;&#55356;");
    EXPECT_STREQ(WithCharacterReferences(kText, CP_UTF8), L"a\u00A9\u00E9&#8364;&#127925;&#55356;");
    EXPECT_STREQ(WithCharacterReferences(kText, 1251), L"a\u00A9&#233;&#8364;&#127925;&#55356;");
}
