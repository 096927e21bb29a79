/*
 * Checks the text form of a list value: a run of tokens, each a length, a colon and that many
 * characters in brackets, holding a signature, a number, the flag and then a name and a state for
 * each entry.
 */
#include <gtest/gtest.h>

#include "support/application.h"
#include "ui/report/editing/list_edit_value.h"

namespace {

using Entries = std::vector<std::pair<std::wstring, int32_t>>;

[[nodiscard]] Entries EntriesOf(const NQListEditValue& value) {
    Entries entries;
    for (const NQListEditEntry& entry : value.entries)
        entries.emplace_back(entry.name.GetString(), entry.state);
    return entries;
}

}  // namespace

TEST(ListEditValue, WritesTokensThatReadBackTheSame) {
    NQListEditValue value;
    // The last name has brackets and a colon of its own, so it reads back only if the reader
    // counts its 5 characters instead of looking for a closing bracket.
    value.entries = {{L"a", 1}, {L"bc", 0}, {L"", 2}, {L"(x:y)", 7}};
    const NQString text = value.Write();
    EXPECT_STREQ(text, L"(4:NQLD)(1:1)(1:1)(1:a)(1:1)(2:bc)(1:0)(0:)(1:2)(5:(x:y))(1:7)");

    value.flag = false;
    NQListEditValue read;
    ASSERT_TRUE(read.Read(value.Write()));
    EXPECT_FALSE(read.flag);
    EXPECT_EQ(EntriesOf(read), (Entries{{L"a", 1}, {L"bc", 0}, {L"", 2}, {L"(x:y)", 7}}));
}

TEST(ListEditValue, ReadsWhatItCanOfOtherTexts) {
    struct Case {
        const wchar_t* text;
        bool read;
        bool flag;
        Entries entries;
    };
    // A state that isn't a number reads as 0, as with the x after a.
    const Case cases[] = {
        {L"(4:NQLD)(1:2)", false, true, {}},
        {L"(4:nqld)(1:1)", false, true, {}},
        {L"NQLD", false, true, {}},
        {L"", false, true, {}},
        {L"(4:NQLD)(1:1)", true, true, {}},
        {L"(4:NQLD)(1:1)(1:0)(1:a)", true, false, {}},  // A name without a state is dropped.
        {L"(4:NQLD)(1:1)(1:0)(1:a)(1:x)(1:b)(2:12)", true, false, {{L"a", 0}, {L"b", 12}}},
    };
    for (const auto& [text, read, flag, entries] : cases) {
        // Starting from an old entry and a cleared flag shows that even a refused text empties the
        // entries and sets the flag to true.
        NQListEditValue value;
        value.entries = {{L"old", 1}};
        value.flag = false;
        EXPECT_EQ(value.Read(text), read) << text;
        EXPECT_EQ(value.flag, flag) << text;
        EXPECT_EQ(EntriesOf(value), entries) << text;
    }
}
