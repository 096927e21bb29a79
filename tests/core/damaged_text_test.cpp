#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/containers/string_array.h"
#include "core/convert/byte_buffer.h"
#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/text_support.h"
#include "core/xml/property_map.h"
#include "support/mutation.h"

namespace {

// Texts made of the pieces that the readers look for, in random order.
NQString Scrambled(std::mt19937& random, const std::vector<const wchar_t*>& pieces, int count) {
    NQString text;
    for (int i = 0; i < count; ++i)
        text += pieces[random() % pieces.size()];
    return text;
}

std::string RandomBytes(std::mt19937& random) {
    std::string bytes;
    for (auto count = random() % 12; count > 0; --count)
        bytes += static_cast<char>(random());
    return bytes;
}

// The run-time checks of the test build catch a read or write out of bounds; a hang ends at the time limit.
TEST(DamagedText, EveryReaderEndsWithoutACrash) {
    const std::vector<const wchar_t*> pieces = {
        L"(", L")",  L":",  L"1",    L"9",  L"0",  L"a",  L"&",      L";",      L"#",    L"x",    L"%",
        L"2", L"F",  L"e",  L"E",    L"-",  L"+",  L".",  L",",      L" ",      L"<!--", L"-->",  L"<",
        L">", L"\r", L"\n", L"%50d", L"%s", L"%f", L"%.", L"\uFF11", L"\u0662", L"l",    L"(10:", L"&#x1F6"};
    const wchar_t* searches[] = {L"1", L"(1", L"a", L"-->"};
    const wchar_t* replacements[] = {L"11", L"", L"(1", nullptr};
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        const NQString text = Scrambled(random, pieces, static_cast<int>(random() % 30));
        int end = 0;
        (void)NQTextToDouble(text, &end);
        (void)NQTextToInt64(text);
        (void)NQHexToInt(text);

        int position = 0;
        NQString token;
        while (text.ReadToken(&position, &token)) {
        }
        (void)After(text, &NQString::PopToken, nullptr);
        NQPropertyMap map;
        map.FromTokenString(text);

        (void)After(text, &NQString::XMLUnescape);
        (void)After(text, &NQString::URLDecode);
        (void)After(text, &NQString::RemoveComments);
        (void)After(text, &NQString::ReplaceLineEnds, NQString(L"\r\n"));
        (void)After(text, &NQString::IncrementNumberSuffix);
        NQString replaced = text;
        replaced.Replace(searches, replacements, 4, round % 2 ? NQCase::Ignore : NQCase::Match, round % 3 == 0, L"[",
                         L"]");
        int start = 0;
        int stop = 0;
        for (uint32_t flags = 0; flags < 8; ++flags)
            text.FindBetween(&start, &stop, L"(", L")", static_cast<int>(random() % 4), flags);
        (void)NQFormat(text, 1, L"s", 2.5, text);

        const std::string bytes = RandomBytes(random);
        NQByteBuffer buffer;
        buffer.Append(bytes.data(), std::ssize(bytes));
        NQString decoded;
        for (const int encoding : {0, 1, 2, 3, 4, 5, 6})
            decoded.DecodeBytes(&buffer, NQEncoding{encoding});
        decoded.SetUtf8(bytes.c_str());
    }
}

}  // namespace

namespace {

// A good chain with its lengths, brackets and colons damaged. What is read is written again and reads back the same.
TEST(DamagedText, DamagedTokenChainsReadBackAsTheyAreWrittenAgain) {
    constexpr int kChainCases = 50000;
    constexpr const wchar_t* kPieces[] = {L"(",       L")",         L":", L"(0:", L"(-1:", L"(2147483648:",
                                          L"(99999:", L"\U0001F600"};
    NQPropertyMap good;
    good.SetString(L"Caption", L"(2:ab)");
    good.SetString(L"Path", L"C:\\a:b");
    good.SetInt(L"Count", -12);
    good.SetString(L"Empty", L"");
    NQString chain;
    good.ToTokenString(&chain);

    TextMutator mutator(15, kPieces);
    for (int i = 0; i < BadInputCases(kChainCases); ++i) {
        RenewTimeLimitForCase();
        const std::wstring damaged = mutator.Mutate(chain.View());
        NQPropertyMap map;
        int position = 0;
        map.FromTokenString(NQString(damaged), &position);
        ASSERT_LE(position, std::ssize(damaged));
        NQString again;
        map.ToTokenString(&again);
        NQPropertyMap reread;
        reread.FromTokenString(again);
        ASSERT_TRUE(reread.Equals(map)) << testing::PrintToString(damaged);
    }
}

}  // namespace

namespace {

constexpr const wchar_t* kSchemePattern = L"^([A-Za-z]{2,}):";  // The web view's test for an address.

// Two or more ASCII letters and a colon at the start: the scheme that the pattern should find.
std::optional<std::wstring_view> FindScheme(std::wstring_view address) {
    const auto isLetter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
    const size_t letters = std::find_if_not(address.begin(), address.end(), isLetter) - address.begin();
    if (letters >= 2 && letters < address.size() && address[letters] == L':')
        return address.substr(0, letters);
    return std::nullopt;
}

// Letters that other letters' cases turn into ASCII ones (long s, dotless i, the Kelvin sign) must not count.
TEST(DamagedText, TheSchemeTestFindsExactlyTwoOrMoreAsciiLettersAndAColon) {
    constexpr int kAddressCases = 20000;
    constexpr const wchar_t* kPieces[] = {L":",      L"a",      L"Z",      L"\\",     L"/",       L"1",
                                          L"\u017F", L"\u0131", L"\u212A", L"\u00E9", L"file://", L"C:"};
    const std::wstring longScheme = Repeated(std::wstring_view(L"x"), 600) + L":";
    const std::wstring addresses[] = {L"C:\\Music\\a.mp3", L"https://host/a?b=c:d", L"about:blank",
                                      L"\\\\server\\share", longScheme};

    TextMutator mutator(21, kPieces);
    for (int i = 0; i < BadInputCases(kAddressCases); ++i) {
        RenewTimeLimitForCase();
        const std::wstring address = mutator.Mutate(addresses[mutator.Pick(std::size(addresses))]);
        NQStringArray groups = {L"stale"};
        const std::optional<std::wstring_view> scheme = FindScheme(address);
        ASSERT_EQ(NQString(address).FindRegexMatches(kSchemePattern, &groups), scheme.has_value())
            << testing::PrintToString(address);
        ASSERT_EQ(groups, scheme ? NQStringArray{NQString(*scheme)} : NQStringArray{})
            << testing::PrintToString(address);
    }
}

// A pattern whose group repeats may backtrack for exponential time, which no caller risks: the one pattern that the
// system uses is fixed. Such patterns are left out.
bool RepeatsAGroup(std::wstring_view pattern) {
    for (size_t close = pattern.find(L')'); close != std::wstring_view::npos; close = pattern.find(L')', close + 1))
        if (close + 1 < pattern.size() &&
            std::wstring_view(L"*+?{").find(pattern[close + 1]) != std::wstring_view::npos)
            return true;
    return false;
}

// Invalid patterns answer false with no groups; the long text takes the library's other matcher.
TEST(DamagedText, DamagedPatternsAnswerWithoutACrash) {
    constexpr int kPatternCases = 5000;
    constexpr const wchar_t* kPieces[] = {L"(",    L")",   L"[",   L"]",   L"{2,}",  L"{",           L"}",   L"*",
                                          L"+",    L"?",   L"|",   L"^",   L"$",     L"\\",          L"\\1", L"(?:",
                                          L"(?=",  L"(?!", L"[^",  L"-",   L".",     L"\\b",         L"\\d", L"\\u00",
                                          L"\\x4", L"\\c", L"[[:", L":]]", L"{1,2}", L"{9999999999}"};
    const std::wstring patterns[] = {kSchemePattern, L"(a)|(b)", L"x*", L"$", L"(", L"([a-c]+)\\1:?"};
    const std::wstring texts[] = {L"ftp:x", L"C:\\a",  L"b",
                                  L"abc",   L"aAbB1:", Repeated(std::wstring_view(L"ab:"), 170)};

    TextMutator mutator(22, kPieces);
    for (int i = 0; i < BadInputCases(kPatternCases); ++i) {
        RenewTimeLimitForCase();
        const std::wstring pattern = mutator.Mutate(patterns[mutator.Pick(std::size(patterns))]);
        if (RepeatsAGroup(pattern))
            continue;
        const NQString text(mutator.Mutate(texts[mutator.Pick(std::size(texts))]).substr(0, 8 + i % 2 * 600));
        NQStringArray groups = {L"stale"};
        const bool found = text.FindRegexMatches(NQString(pattern), &groups);
        ASSERT_TRUE(found || groups.IsEmpty()) << testing::PrintToString(pattern);
        for (int group = 0; group < groups.GetCount(); ++group)
            ASSERT_GE(text.Find(groups[group]), 0) << testing::PrintToString(pattern);
    }
}

}  // namespace
