/*
 * Checks how strings own their characters: copies share a counted block until one of them changes,
 * and freed blocks go back to a pool. HeaderOf, SharesBlock and RoomOf look at the block behind a
 * string, so a test can tell an untouched block from an equal copy. Tests that depend on block
 * sizes hold a DrainedPool first, since a pooled block may be larger than the request. The later
 * tests cover comparing, cutting, trimming and joining.
 */
#include <functional>
#include <thread>
#include <vector>

#include "core/text_support.h"

namespace {

// Keeps the pool empty while it lives, so that new blocks have exactly the size that was asked for.
class DrainedPool {
public:
    DrainedPool() {
        // Room for 0 characters fits any block, so these calls take what the pool holds. The array
        // must have at least as many places as the pool.
        for (NQStringHeader*& block : m_blocks)
            block = NQStringGlobals::Get().Allocate(0, true);
    }
    ~DrainedPool() {
        for (NQStringHeader* block : m_blocks)
            NQStringGlobals::Get().Free(block);
    }

private:
    NQStringHeader* m_blocks[16];
};

int RoomOf(const NQString& text) {
    // The allocated size includes the terminating zero, which is not room for text.
    return HeaderOf(text).allocated - 1;
}

TEST(String, CopiesShareABlockUntilOneChanges) {
    const NQString original = L"text";
    NQString copy = original;
    NQString appended;
    // Appending to an empty string takes over the other block instead of copying it, so three
    // strings share one.
    appended += original;
    EXPECT_EQ(HeaderOf(original).references, 3);

    copy.SetAt(0, L'n');
    appended.AppendChar(L's');
    EXPECT_EQ(original, L"text");
    EXPECT_EQ(copy, L"next");
    EXPECT_EQ(appended, L"texts");
    EXPECT_EQ(HeaderOf(original).references, 1);
}

TEST(String, AnOperationThatChangesNothingKeepsTheBlockShared) {
    const NQString original = L"123";
    // The text has nothing to convert, trim, escape or replace, and the positions 3, 4 and -1 lie
    // outside what SetAt, InsertChar and Insert accept. An operation that separated the block
    // before finding out that it had no work would fail here, even with the right text.
    const std::function<void(NQString&)> operations[] = {
        &NQString::MakeUpper,
        &NQString::MakeLower,
        &NQString::Trim,
        &NQString::XMLUnescape,
        &NQString::URLEncode,
        &NQString::URLDecode,
        [](NQString& text) { text.XMLEscape(); },
        [](NQString& text) { text.Replace(L"x", L"y"); },
        [](NQString& text) { text.ReplaceChar(L'x', L'y'); },
        [](NQString& text) { text.ReplaceLineEnds(L" "); },
        [](NQString& text) { text.SetAt(3, L'x'); },
        [](NQString& text) { text.InsertChar(4, L'x'); },
        [](NQString& text) { text.Insert(-1, L"x"); },
        [](NQString& text) { text.AppendBuffer(nullptr, 3); },
        [](NQString& text) { text = text.Left(3) + L""; },
    };
    for (const auto& operation : operations) {
        NQString copy = original;
        operation(copy);
        EXPECT_TRUE(SharesBlock(copy, original)) << "operation " << &operation - operations;
    }
}

TEST(String, ALockedBlockIsNeverShared) {
    NQString text = L"abc";
    // GetBuffer hands out a pointer for writing, so until ReleaseBuffer a copy must take its own
    // block. Otherwise the zero written below would show up in the copies as well.
    wchar_t* characters = text.GetBuffer(-1);
    const NQString copied = text;
    NQString assigned;
    assigned = text;
    characters[1] = 0;
    // The length is measured again up to the first zero, which leaves "a", and the block may be
    // shared from here on.
    text.ReleaseBuffer();
    EXPECT_EQ(text, NQString(L"a"));
    EXPECT_EQ(copied, L"abc");
    EXPECT_EQ(assigned, L"abc");
    EXPECT_TRUE(SharesBlock(NQString(text), text));

    text.GetBuffer(-1);
    // Assigning to a locked string copies the characters into it; sharing would swap the block
    // from under the pointer that was handed out.
    text = copied;
    EXPECT_FALSE(SharesBlock(text, copied));
    EXPECT_EQ(HeaderOf(text).references, NQStringHeader::kLocked);
}

TEST(String, EmptyingKeepsAnOwnedBlockAndLetsGoOfASharedOne) {
    NQString owner = L"abc";
    NQString sharer = owner;
    const wchar_t* block = owner;
    // The empty string shares one permanent block that is not counted, and the assignment leaves
    // owner as the sole user of the old one.
    sharer = NQString();
    owner.Empty();
    EXPECT_TRUE(SharesBlock(sharer, NQString(L"")));
    EXPECT_EQ(HeaderOf(sharer).references, NQStringHeader::kPermanent);
    // An equal pointer means that Empty kept the block, so text added later can use its room.
    EXPECT_EQ(owner.GetString(), block);
    EXPECT_EQ(owner, L"");
}

TEST(String, BlocksDoubleUpToAMebicharacterAndThenGrowInSteps) {
    struct Case {
        int asked;
        bool exact;
        int room;
    };
    // Ten characters fit the block as it is. A request of 100 gets 128, and one of 128 already
    // gets 256. Beyond the doubling, sizes are rounded up to multiples of 0x100000, so 0x200001
    // gets 0x300000 and a request of exactly 0x300000 stays as it is. An exact request is not
    // rounded.
    for (const auto [asked, exact, room] : {Case{10, false, 10},
                                            {100, false, 128},
                                            {128, false, 256},
                                            {100, true, 100},
                                            {0x100000, false, 0x200000},
                                            {0x200001, false, 0x300000},
                                            {0x300000, false, 0x300000}}) {
        const DrainedPool pool;
        NQString text = L"0123456789";
        text.GetBuffer(asked, exact);
        EXPECT_EQ(RoomOf(text), room) << asked;
        EXPECT_EQ(text, L"0123456789");
    }

    const DrainedPool pool;
    const NQString original = L"0123456789";
    NQString shared = original;
    // A smaller request on a shared string copies just the first five characters, so text and room
    // are cut while original keeps its own.
    shared.GetBuffer(5);
    EXPECT_EQ(shared, L"01234");
    EXPECT_EQ(RoomOf(shared), 5);
    NQString chain;
    chain.AppendToken(L"a");
    // The first token already reserves room for 1024 characters, for the tokens that usually
    // follow.
    EXPECT_EQ(RoomOf(chain), 1024);
}

TEST(String, AnArgumentMayPointIntoTheStringItself) {
    const NQString half = Repeated(L"ab", 1000);  // Too long for the pool, so a freed block is really gone.
    const auto changed = [&](auto change) {
        // Building from a view gives a block of its own. A plain copy would share with half, which
        // would keep the old characters alive and hide a read from a freed block.
        NQString text(half.View());
        change(text);
        return text;
    };
    EXPECT_EQ(changed([](NQString& text) { text += text; }), half + half);
    EXPECT_EQ(changed([](NQString& text) { text.Insert(1, text); }), L"a" + half + half.Mid(1));
    EXPECT_EQ(changed([](NQString& text) { text = text.GetString() + 1; }), half.Mid(1));
    EXPECT_EQ(changed([](NQString& text) { text.AppendToken(text); }), half + L"(2000:" + half + L")");
    EXPECT_EQ(changed([](NQString& text) { text.AppendFolder(text); }), half.WithBackslash() + half.WithBackslash());
}

TEST(String, ALengthThatOverflowsFailsAndLeavesTheText) {
    NQString text = L"abc";
    // 3 + INT32_MAX does not fit an int, so the sum must be checked before anything is allocated
    // or copied.
    EXPECT_THROW(text.AppendBuffer(L"x", INT32_MAX), std::bad_alloc);
    // Cut to 32 bits this size would be 0 and the call would seem to succeed.
    EXPECT_THROW(text.Reserve(size_t{1} << 32), std::bad_alloc);
    EXPECT_EQ(text, L"abc");
}

TEST(String, ThreadsMayCopyAndChangeStringsThatShareABlock) {
    const NQString original = L"shared";
    std::vector<std::jthread> threads;
    for (const wchar_t mark : {L'1', L'2', L'3'}) {
        threads.emplace_back([&original, mark] {
            for (int i = 0; i < 20000; ++i) {
                NQString copy = original;
                copy += mark;
                // A failed assertion leaves just this lambda, and thus ends one thread. The mark
                // lands at index 6 because "shared" has six letters.
                ASSERT_TRUE(copy.StartsWith(original) && copy[6] == mark);
            }
        });
    }
    // Destroying a jthread joins it, so the count is read after the last copy is gone.
    threads.clear();
    EXPECT_EQ(HeaderOf(original).references, 1);
}

TEST(StringManager, ThePoolServesTheFirstGoodFitElseTheBest) {
    NQStringGlobals& manager = NQStringGlobals::Get();
    const DrainedPool pool;
    // With false the blocks are made anew; taken from the pool, the request for 64 slots could get
    // the 1031 just freed. The block of 1032 slots is too large to be kept and does not come back
    // below.
    for (const int slots : {1032, 1031, 64, 30, 22})
        manager.Free(manager.Allocate(slots - 1, false));

    std::vector<NQStringHeader*> blocks;
    // A length of 20 needs 21 slots. The 30 is met before the 22 and is close enough to be taken,
    // then the 22 follows. Of the two large blocks left the 64 fits better than the 1031, and once
    // the pool is empty a new block has exactly 21.
    for (const auto& [length, slots] : {std::pair{20, 30}, {20, 22}, {20, 64}, {20, 1031}, {20, 21}}) {
        blocks.push_back(manager.Allocate(length, true));
        EXPECT_EQ(blocks.back()->allocated, slots);
    }
    for (NQStringHeader* block : blocks)
        manager.Free(block);
}

TEST(StringManager, WidensBytesWithoutACodePage) {
    NQStringGlobals& manager = NQStringGlobals::Get();
    wchar_t* text = manager.CloneFromBytes("a\x80");
    // The byte 0x80 becomes U+0080; a code page such as 1252 would turn it into the euro sign.
    EXPECT_STREQ(text, L"a\x80");
    manager.Free(NQStringHeader::Of(text));
    EXPECT_EQ(manager.CloneFromBytes(nullptr), manager.GetNilString());
}

TEST(String, ComparesAndHashesWithAndWithoutCase) {
    const NQString text = L"\u00C4bc\u0416";
    EXPECT_TRUE(text.Equals(L"\u00E4BC\u0436", NQCase::Ignore));
    EXPECT_FALSE(text.Equals(L"\u00E4BC\u0436", NQCase::Match));
    EXPECT_EQ(NQStringHashNoCase(text), NQStringHashNoCase(L"\u00E4BC\u0436"));
    // The hash starts at 0 and for each lowercase character multiplies by 65599 and adds it. The
    // fixed number pins the formula, not just its consistency.
    EXPECT_EQ(NQStringHashNoCase(L"ABC"), (97ull * 65599 + 98) * 65599 + 99);
    // The result is the difference of the first unequal lowercase characters: a - c is -2. Where
    // one text ends, its terminating zero takes part, so the next check gives 0 - b.
    EXPECT_EQ(NQString(L"a").CompareNoCase(L"C"), -2);
    EXPECT_EQ(NQString(L"a").CompareNoCase(L"Ab"), -L'b');
    EXPECT_TRUE(NQString().Equals(nullptr, NQCase::Match));
    EXPECT_EQ(text.ComparePrefix(L"\u00E4B", NQCase::Ignore), 0);
    EXPECT_NE(text.ComparePrefix(L"\u00E4B", NQCase::Match), 0);
    // A null prefix cannot be compared, so the last argument is returned instead.
    EXPECT_EQ(text.ComparePrefix(nullptr, NQCase::Match, 7), 7);
    EXPECT_TRUE(text.EndsWith(L"C\u0436", NQCase::Ignore));
    EXPECT_EQ(After(text, &NQString::MakeLower), L"\u00E4bc\u0436");
    EXPECT_EQ(After(text, &NQString::MakeUpper), L"\u00C4BC\u0416");
}

TEST(String, PiecesAreCutToTheText) {
    const NQString text = L"a/b.c";
    // A negative start counts as 0 without shortening the length, so Mid(-1, 2) gives a/. Adding
    // INT32_MAX to the start 4 would overflow, so the length has to be cut first. When the
    // character is not found, AfterLastChar returns the whole text.
    for (const auto& [expected, piece] : Cases<NQString>{{L"", text.Left(0)},
                                                         {L"a/", text.Left(2)},
                                                         {L"", text.Right(-1)},
                                                         {L".c", text.Right(2)},
                                                         {L"a/b.c", text.Right(9)},
                                                         {L"", text.Mid(5)},
                                                         {L"a/b.c", text.Mid(-2)},
                                                         {L"a/", text.Mid(-1, 2)},
                                                         {L"c", text.Mid(4, INT32_MAX)},
                                                         {L"a", text.SpanExcluding(L"./")},
                                                         {L"a/b.c", text.SpanExcluding(L"")},
                                                         {L"c", text.AfterLastOf(L"./")},
                                                         {L"a/b.c", text.AfterLastChar(L'x')}})
        EXPECT_EQ(piece, expected);
}

TEST(String, DeletesAndTrims) {
    EXPECT_EQ(After(L"abcde", &NQString::DeleteLeftRight, 1, 2), L"bc");
    // The sum of both counts overflows an int, so they cannot simply be added and compared with
    // the length.
    EXPECT_EQ(After(L"abcde", &NQString::DeleteLeftRight, INT32_MAX, INT32_MAX), L"");
    EXPECT_EQ(After(L"a-b--", &NQString::RemoveChar, L'-'), L"ab");
    EXPECT_EQ(After(L" \ta b\r\n", &NQString::Trim), L"a b");
    EXPECT_EQ(After(L"   ", &NQString::Trim), L"");
    EXPECT_EQ(After(L"[a]b]", &NQString::TrimChars, L"[]"), L"a]b");
    EXPECT_EQ(After(L"[a]", &NQString::TrimRightChars, L"[]"), L"[a");
    // A carriage return followed by a line feed is one line end; in the opposite order they are
    // two.
    EXPECT_EQ(After(L"a\rb\nc\r\nd\n\r", &NQString::ReplaceLineEnds, NQString(L"<>")), L"a<>b<>c<>d<><>");

    // Pairs of start and exclusive end, sorted by start. 1 to 5 and 4 to 6 overlap and remove 1 to
    // 5 together, the pair 2 to 3 adds nothing, and 8 to 99 is cut at the end, which leaves 0, 6
    // and 7.
    const int32_t nestedOverlappingAndOverlong[] = {1, 5, 2, 3, 4, 6, 8, 99};
    EXPECT_EQ(After(L"0123456789", &NQString::DeleteRanges, nestedOverlappingAndOverlong, 4), L"067");
}

TEST(String, CountsUpANameThatIsTaken) {
    // Numbers from 1 to 9999 in closing brackets are counted up, with or without a blank before
    // them. Anything else, such as 0, 10000 or 3a, is part of the name and gets a new suffix.
    for (const auto& [name, next] : TextCases{{L"Name", L"Name (1)"},
                                              {L"Name (3)", L"Name (4)"},
                                              {L"Name(3)", L"Name(4)"},
                                              {L"(5)", L"(6)"},
                                              {L"Name (0)", L"Name (0) (1)"},
                                              {L"Name (9999)", L"Name (10000)"},
                                              {L"Name (10000)", L"Name (10000) (1)"},
                                              {L"(3a)", L"(3a) (1)"},
                                              {L"()", L"() (1)"}})
        EXPECT_EQ(After(name, &NQString::IncrementNumberSuffix), next);
}

TEST(String, JoinsFoldersWithOneBackslash) {
    // Several backslashes at the end shrink to one, but a base of just two is the start of a
    // network path and stays. An empty base gets no backslash in front, since that would turn a
    // relative folder into a rooted one.
    for (const auto& [base, joined] : TextCases{
             {LR"(C:\a)", LR"(C:\a\b\)"}, {LR"(C:\a\\\)", LR"(C:\a\b\)"}, {L"", LR"(b\)"}, {LR"(\\)", LR"(\\b\)"}}) {
        EXPECT_EQ(After(base, &NQString::AppendFolder, NQString(L"b")), joined);
        EXPECT_EQ(After(base, &NQString::AppendFolder, NQString(L"b\\")), joined);
    }
    // A folder of just a backslash adds no name, and the base ends with a single backslash.
    EXPECT_EQ(After(L"a", &NQString::AppendFolder, NQString(L"\\")), L"a\\");
}

}  // namespace
