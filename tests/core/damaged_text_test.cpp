#include <random>
#include <string>
#include <vector>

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
