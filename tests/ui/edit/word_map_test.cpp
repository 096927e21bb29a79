/*
 * Compares word moves in a map built around one offset with those in a map of the whole text, over
 * random strings of words, blanks, punctuation and surrogate pairs. The generator has a fixed
 * seed, so a failure comes back on the next run.
 */
#include <random>

#include "ui/edit/edit_data_fixture.h"
#include "ui/edit/text/token.h"
#include "ui/edit/text/word_map.h"

// Plain text is mapped only around the offset of a move; every move must land where a map of all the text sends it.
TEST(EditWordMap, APartAroundTheOffsetMovesAsTheWholeText) {
    const std::wstring pieces[] = {
        L"word", L" ", L"  ", L"\t",         L"co-op",         L"don't",  L"'", L"-",
        L"42",   L",", L".",  L"\U0001F600", L"\x00E9t\x00E9", L"\x2013", L"x", std::wstring(1, L'\0')};
    // The NUL is built by count, as a plain literal would end before it and give an empty string.
    TestEditData owner;
    std::mt19937 random(5);
    for (int round = 0; round < 60; ++round) {
        std::wstring text;
        for (uint32_t i = 0, count = random() % 30; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        const NQEditCtrlTextToken token(owner, NQString(std::wstring_view(text)));
        const NQEditWordMap whole(token, false);
        // Offsets run through the end of the text and also fall between the halves of a surrogate
        // pair.
        for (int32_t offset = 0; offset <= static_cast<int32_t>(text.size()); ++offset) {
            const NQEditWordMap part(token, false, offset);
            const int32_t start = whole.WordStartBefore(offset);
            ASSERT_EQ(part.WordStartBefore(offset), start) << testing::PrintToString(text) << " at " << offset;
            ASSERT_EQ(part.GetCharacterAt(start), whole.GetCharacterAt(start));
            // The part must reach far enough for a second move back from where the first one
            // landed.
            ASSERT_EQ(part.WordStartBefore(start), whole.WordStartBefore(start));
            const int32_t end = whole.WordEndAfter(offset);
            ASSERT_EQ(part.WordEndAfter(offset), end) << testing::PrintToString(text) << " at " << offset;
            ASSERT_EQ(part.GetCharacterAt(end), whole.GetCharacterAt(end));
        }
    }
}
