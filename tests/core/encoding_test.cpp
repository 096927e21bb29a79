#include "core/convert/encoding.h"

#include "core/convert/byte_buffer.h"
#include "core/text_support.h"

namespace {

using namespace std::string_view_literals;

NQString Decoded(std::string_view bytes, NQEncoding encoding = NQEncoding::Detect) {
    NQByteBuffer buffer;
    buffer.Append(bytes.data(), std::ssize(bytes));
    NQString text = L"stale";
    EXPECT_TRUE(text.DecodeBytes(&buffer, encoding));
    EXPECT_EQ(buffer.GetSize(), std::ssize(bytes));
    return text;
}

TEST(Decoding, RecognisesTheEncoding) {
    for (const auto& [text, bytes] : Cases<std::string_view>{
             {L"", ""},
             {L"Z", "\xEF\xBB\xBFZ"},
             {L"Z", "\xFF\xFEZ\0"sv},
             {L"Z\u20AC", "\xFE\xFF\0Z\x20\xAC"sv},
             {L"Z", "\xFF\xFE\0\0Z\0\0\0"sv},
             {L"?Z", "\0\0\xFE\xFF\0\1\0\0\0\0\0Z"sv},
             {L"YZ", "Y\0Z"sv},  // No mark, and cut in the middle of a unit.
             {L"YZ", "Y\0\0\0Z\0\0\0"sv},
             {L"\u00E9", "\xC3\xA9\0\0"sv},
             {L"\u00E9", "\xC3\xA9\0Z"sv},
             {L"\u00C3\u00A9\u20AC", "\xC3\xA9\x80"},  // One stray byte makes it all ANSI.
         })
        EXPECT_EQ(Decoded(bytes), text) << testing::PrintToString(bytes);
}

TEST(Decoding, TakesAGivenEncodingAtItsWord) {
    const auto marked = "\xEF\xBB\xBFZ"sv;
    EXPECT_EQ(Decoded(marked, NQEncoding::Utf8), L"\uFEFFZ");
    EXPECT_EQ(Decoded(marked, NQEncoding::Utf8SkipMark), L"Z");
    EXPECT_EQ(Decoded(marked, NQEncoding{4}), L"\u00EF\u00BB\u00BFZ");
    EXPECT_EQ(Decoded("\x01\x02", NQEncoding::Utf16), L"\u0201");
}

TEST(Utf8, EachCodeUnitIsASequenceOfItsOwn) {
    const wchar_t* text = L"\x7F\x80\u07FF\u0800\U0001F600";
    const NQNarrowText bytes = NQWideToUtf8(text);
    EXPECT_STREQ(bytes.get(), "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\xA0\xBD\xED\xB8\x80");
    EXPECT_EQ(After({}, &NQString::SetUtf8, bytes.get()), text);
    EXPECT_STREQ(NQWideToUtf8(text, 1).get(), "\x7F");
}

TEST(Utf8, DamagedBytesComeThroughAsLatin1) {
    for (const auto& [text, bytes] : Cases<const char*>{{L"?", "\xF0\x9F\x98\x80"},
                                                        {L"\x80Z", "\x80Z"},
                                                        {L"\u00E2\x82", "\xE2\x82"},
                                                        {L"\u00F8\x80", "\xF8\x80"},
                                                        {L"/", "\xC0\xAF"}})
        EXPECT_EQ(After({}, &NQString::SetUtf8, bytes), text);
}

TEST(Ansi, LookAlikesDoNotTurnIntoMarkup) {
    EXPECT_STREQ(NQWideToAnsi(L"\u00E9\uFF1C\uFF02").get(), "\xE9??");
}

TEST(Ansi, ACodePageHoldsWhatComesBackUnchanged) {
    struct Case {
        uint32_t codePage;
        wchar_t unit;
        bool held;
    };
    for (const auto& [codePage, unit, held] : {Case{1252, L'a', true},
                                               {1252, L'\u00E9', true},
                                               {1252, L'\u20AC', true},
                                               {1252, L'\u0416', false},
                                               {1251, L'\u0416', true},
                                               {1251, L'\u00E9', false},        // Not as its look-alike "e".
                                               {1252, L'\uFF1C', false},        // Nor as "<".
                                               {1252, wchar_t{0xD83C}, false},  // Half of a pair.
                                               {CP_UTF8, L'\u00E9', true},
                                               {CP_UTF8, wchar_t{0xD83C}, false}})
        EXPECT_EQ(NQCodePageHolds(codePage, unit), held) << codePage << " " << static_cast<int>(unit);
}

TEST(ByteBuffer, GrowsByWhatIsAddedAndSurvivesARefusal) {
    NQByteBuffer buffer;
    EXPECT_EQ(buffer.Reserve(10, true, 0, false)[9], 0);
    EXPECT_EQ(std::pair(buffer.GetSize(), buffer.GetCapacity()), std::pair(0ll, 10ll));
    buffer.Append("abcabd", 6);
    buffer.Append("-----", 5, 100);
    EXPECT_EQ(buffer.GetCapacity(), 110);
    EXPECT_EQ(buffer.Reserve(INT64_MAX), nullptr);
    EXPECT_EQ(buffer.Reserve(int64_t{1} << 60), nullptr);

    NQByteBuffer copy;
    EXPECT_TRUE(copy.Assign(buffer));
    const auto* pattern = reinterpret_cast<const uint8_t*>("abd------");
    EXPECT_EQ(copy.Find(pattern, 8), 3);
    EXPECT_EQ(copy.Find(pattern, 9), -1);
    EXPECT_FALSE(copy.Assign(NQByteBuffer()));
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(XmlEscape, EscapesWhatItsOptionsName) {
    const wchar_t* text = L"<&>'\"\t\x01\x1F";
    for (const auto& [escaped, options] : Cases<uint32_t>{
             {L"&lt;&amp;&gt;'\"\t\x01\x1F", 0},
             {L"&lt;&amp;&gt;&apos;\"\t&#x1;&#x1f;", kEscapeApostrophe | kEscapeControls},
             {L"&lt;&amp;&gt;'&quot;\t&#x1;?", kEscapeQuote | kEscapeControls | kEscapeControlsAsQuestionMark}})
        EXPECT_EQ(After(text, &NQString::XMLEscape, options), escaped);
}

TEST(XmlUnescape, ResolvesOneLevelOfKnownReferences) {
    for (const auto& [text, plain] : TextCases{
             {L"&lt;b&gt; &amp;amp;", L"<b> &amp;"},
             {L"&#65;&#x41;&#X0041;&#x1;&#x100;&#65535;", L"AAA\x01\u0100\uFFFF"},
             {L"&iexcl;&frac12;&Auml;&times;&szlig;&divide;&yuml;", L"\u00A1\u00BD\u00C4\u00D7\u00DF\u00F7\u00FF"},
             {L"&nbsp;&ndash;&mdash;&rsquo;&ldquo;&rdquo;&hellip;", L" --'\u201C\u201D\u2026"},
             {L"&&lt;", L"&<"}})
        EXPECT_EQ(After(text, &NQString::XMLUnescape), plain);

    const NQString unknown = L"&nosuch; &LT; &; &#; &#x; &#0; &#x00; &#-5; &#65536; &#000065; &#x00041; &lt";
    EXPECT_EQ(After(unknown, &NQString::XMLUnescape), unknown);
}

TEST(Url, EncodesUtf8AndDecodesEachEscapeOnce) {
    EXPECT_EQ(After(L"a-._~ /\u00E9\u20AC", &NQString::URLEncode), L"a-._~%20%2F%C3%A9%E2%82%AC");
    for (const auto& [url, text] : TextCases{{L"a%20b%2fc", L"a b/c"},
                                             {L"%C3%A9", L"\u00E9"},
                                             {L"%2541", L"%41"},
                                             {L"%g1%4%", L"%g1%4%"},
                                             {L"\u0416%20", L"\u0416 "}})
        EXPECT_EQ(After(url, &NQString::URLDecode), text);
}

}  // namespace
