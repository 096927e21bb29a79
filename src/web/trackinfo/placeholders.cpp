/*
 * Fills a page template from tables that tie a token to a track field or a function, and a call to
 * a way of presenting a field. FillPlaceholders runs the passes that insert values; removing the
 * custom tokens and reading the size markers are separate steps for the caller. The passes share
 * one CPageText, which remembers what was inserted. So a title that reads like the genre token is
 * not expanded by a later pass.
 */
#include "web/trackinfo/placeholders.h"

#include <cmath>

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "web/trackinfo/page_text.h"

namespace {

constexpr const wchar_t* kCustomTokens[] = {
    L"TRACKINFO_INSERT_CUSTOM1",
    L"TRACKINFO_INSERT_CUSTOM2",
    L"TRACKINFO_INSERT_CUSTOM3",
    L"CUSTOMNAME1:",
    L"CUSTOMNAME2:",
    L"CUSTOMNAME3:",
};

NQString FormatThemeColor(NQThemeColor id) {
    return NQFormat(L"%6X", NQSwapRedBlue(GetThemeColor(id)));
}

NQString GetBackColor() {
    return FormatThemeColor(NQThemeColor::Background);
}

NQString GetTextColor() {
    return FormatThemeColor(NQThemeColor::Text);
}

NQString GetFontName() {
    INQFont* font = GetDefaultFont();
    return font ? NQString(font->GetDescriptor().typeName) : NQString();
}

// A factor of 1.25 becomes "125%". Rounding keeps a product just below a whole number from losing
// one.
NQString GetDisplayScale() {
    return NQFormat(L"%d%%", std::lround(GetScaleFactor() * 100.0));
}

// Stands for a track field, or else for what `compute` answers.
struct Token {
    const wchar_t* text;
    const wchar_t* field;
    NQString (*compute)() = nullptr;
};

// No text here is the beginning of another, so the order does not matter to the result. A new
// token that breaks this must stand after the longer one: replaced first, TRACKINFO_INSERT_TRACK
// would leave "NUMBER" behind from TRACKINFO_INSERT_TRACKNUMBER.
constexpr Token kTokens[] = {
    {L"TRACKINFO_INSERT_FILENAME", L"Filename"},
    {L"TRACKINFO_INSERT_TRACKPATH", L"Filename (path)"},
    {L"TRACKINFO_INSERT_ARTIST", L"Artist"},
    {L"TRACKINFO_INSERT_ALBUM", L"Album"},
    {L"TRACKINFO_INSERT_TITLE", L"Name"},
    {L"TRACKINFO_INSERT_FORMAT", L"File Type"},
    {L"TRACKINFO_INSERT_SIZE", nullptr, GetDisplayScale},
    {L"TRACKINFO_INSERT_BITRATE", L"Bitrate"},
    {L"TRACKINFO_INSERT_DURATION", L"Duration"},
    {L"TRACKINFO_INSERT_NUMBERPLAYED", L"Number Plays"},
    {L"TRACKINFO_INSERT_TRACKNUMBER", L"Track #"},
    {L"TRACKINFO_INSERT_GENRE", L"Genre"},
    {L"TRACKINFO_INSERT_YEAR", L"Date (year)"},
    {L"TRACKINFO_INSERT_COMMENT", L"Comment"},
    {L"TRACKINFO_INSERT_DATE", L"Date Created"},
    {L"TRACKINFO_INSERT_LAST_PLAYED", L"Last Played"},
    {L"TRACKINFO_INSERT_RATING", L"Rating"},
    {L"TRACKINFO_INSERT_NOTES", L"Notes"},
    {L"TRACKINFO_INSERT_LYRICS", L"Lyrics"},
    {L"TRACKINFO_INSERT_PLAYLISTS", L"File Playlists"},
    {L"TRACKINFO_INSERT_BACK_COLOR", nullptr, GetBackColor},
    {L"TRACKINFO_INSERT_TEXT_COLOR", nullptr, GetTextColor},
    {L"TRACKINFO_INSERT_FONT_NAME", nullptr, GetFontName},
};

NQString AsItStands(const NQString& field) {
    return field;
}

NQString PercentEncoded(const NQString& field) {
    NQString encoded = field;
    encoded.URLEncode();
    return encoded;
}

// The word takes the place of the call in the page. A field that reads "n/a" counts as empty, like
// one without text.
NQString WhetherEmpty(const NQString& field) {
    return field.IsEmpty() || field == L"n/a" ? L"true" : L"false";
}

// Its argument names a field.
struct Call {
    const wchar_t* opening;
    NQString (*present)(const NQString& field);
};

// The parenthesis is part of the opening, which keeps the first entry from matching the start of
// TrackInfo_InsertURL.
constexpr Call kCalls[] = {
    {L"TrackInfo_Insert(", AsItStands},
    {L"TrackInfo_InsertURL(", PercentEncoded},
    {L"TrackInfo_IsEmpty(", WhetherEmpty},
};

// From "[MinHeight:300]" it takes 300. The caller's value stays when the marker is missing, is
// empty as in "[MinHeight:]", or has no closing bracket anywhere after it. FindText gets a bare
// pointer, so the marker must end in a null character, as a literal does.
void ReadSizeMarker(const wchar_t* text, std::wstring_view marker, int32_t& pixels) {
    const int32_t start = FindText(text, marker.data());
    if (start < 0)
        return;
    const wchar_t* number = text + start + marker.size();
    if (*number != L']' && std::wcschr(number, L']'))
        pixels = NQTextToInt(number);
}

void FillTokens(CPageText& page, const HostValueSource& getHostValue) {
    for (const Token& token : kTokens) {
        // The host is asked for a field only if the template's own text holds its token.
        if (FindText(page.GetOwnText(), token.text) >= 0)
            page.TextToHtml(token.text, token.field ? getHostValue(token.field) : token.compute());
    }
}

void FillCalls(CPageText& page, const HostValueSource& getHostValue) {
    for (const Call& call : kCalls)
        page.ReplaceCalls(call.opening, [&](const NQString& field) { return call.present(getHostValue(field)); });
}

void FillPlayingNow(CPageText& page, const HostValueSource& getHostValue) {
    const int64_t position = NQTextToInt(getHostValue(L"Playing Now Position"));
    // The host counts from zero and the page from one: position 0 is shown as 1.
    page.TextToHtml(L"TRACKINFO_INSERT_PN_POSITION", NQString(position + 1));
    page.TextToHtml(L"TRACKINFO_INSERT_PN_TRACKS", NQString(NQTextToInt(getHostValue(L"Playing Now File Count"))));
}

}  // namespace

void RemoveCustomTokens(CPageText& page) {
    for (const wchar_t* token : kCustomTokens)
        page.TextToHtml(token, {});
}

void ReadSizeMarkers(const CPageText& page, NQSize& minimumSize) {
    // Read from the blotted text, so a marker that came in with a track's tags cannot change the
    // size.
    ReadSizeMarker(page.GetOwnText(), L"[MinHeight:", minimumSize.cy);
    ReadSizeMarker(page.GetOwnText(), L"[MinWidth:", minimumSize.cx);
}

void FillPlaceholders(CPageText& page, const NQString& picturePath, const HostValueSource& getHostValue) {
    page.TextToHtml(L"TRACKINFO_INSERT_IMAGE", picturePath);
    FillTokens(page, getHostValue);
    FillCalls(page, getHostValue);
    FillPlayingNow(page, getHostValue);
}
