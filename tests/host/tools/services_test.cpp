#include <gmock/gmock.h>

#include <future>

#include "core/convert/format.h"
#include "host/tools/started_tools.h"
#include "nq/string_service.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/scripted_tools.h"
#include "tools/logger.h"

namespace {

class Services : public testing::Test {
protected:
    StartedTools m_tools;
};

TEST_F(Services, TheyLastFromTheFirstStartToTheLastStop) {
    NQLogger* const logger = m_tools->GetLogger(NQCreate::No);
    { const StartedTools second; }
    EXPECT_TRUE(logger && m_tools->GetLogger(NQCreate::No) == logger);

    m_tools->Stop(false, nullptr);
    EXPECT_EQ(m_tools->GetLogger(NQCreate::No), nullptr);
    m_tools->Start(false, nullptr);
    EXPECT_EQ(FindExport<INQTools*(int32_t)>(::GetModuleHandleW(kToolsModuleName), "GetNQToolsDLL")(1), nullptr);
}

TEST_F(Services, TheLogIsFormattedAndAFullFileMakesRoom) {
    const ScriptedTools script;
    const std::filesystem::path file = InstallationFolder() / "Data" / "Log.txt";
    WriteWholeFile(file, std::string(Logger::kFullFileBytes - 1, '.'));
    const NQString name = L"caf\u00E9";
    const NQFormatArgList<2> args(name, 7);
    m_tools->GetLogger(NQCreate::No)->Log(kLogFramework, L"A::B", L"%s %3d", args.GetData(), 2);
    m_tools->GetLogger(NQCreate::No)->LogNarrow(kLogInstaller, "C::D", "100%%", nullptr, 0);

    EXPECT_TRUE(script.HasLogged(L"A::B: caf\u00E9 007"));
    EXPECT_EQ(script.Log().back().channels, kLogInstaller);
    EXPECT_TRUE(ReadWholeFile(file.native() + L".old").ends_with("A::B: caf\xC3\xA9 007\r\n"));
    EXPECT_THAT(ReadWholeFile(file),
                testing::AllOf(testing::EndsWith("C::D: 100%\r\n"), testing::SizeIs(testing::Lt(99))));
}

TEST_F(Services, FindObeysItsFlags) {
    const struct {
        const wchar_t *text, *pattern;
        uint32_t flags;
        int32_t offset;
    } cases[] = {
        {L"aAaB", L"aab", kFindIgnoreCase, 1},
        {L"aAaB", L"aab", kFindExact, -1},
        {L"ab", L"abc", kFindIgnoreCase, -1},
        {L"", L"a", kFindIgnoreCase, -1},
        {L"x\u00C9\u0416", L"\u00E9\u0436", kFindIgnoreCase, 1},
        {L"caf\u00C9", L"e", kFindIgnoreCase, -1},
        {L"caf\u00C9", L"e", kFindIgnoreCase | kFindIgnoreAccents, 3},
        {L"hello", L"lo", kFindIgnoreCase | kFindAtStart, -1},
        {L"low hello lo.", L"LO", kFindIgnoreCase | kFindWholeWord, 10},
    };
    for (const auto& [text, pattern, flags, offset] : cases)
        EXPECT_EQ(m_tools->GetStringService(NQCreate::No)->Find(text, pattern, flags), offset) << text << flags;
}

TEST_F(Services, CompareIsOneOrderInWhichNumbersCountByValue) {
    const std::vector<const wchar_t*> sorted{L"",       L"0",   L"02", L"2",   L"10",   L"99999999999999999999999",
                                             L"a",      L"A 1", L"a9", L"A10", L"a10b", L"e",
                                             L"\u00E9", L"ez",  L"F"};
    INQStringService& strings = *m_tools->GetStringService(NQCreate::No);
    for (size_t a = 0; a < sorted.size(); ++a) {
        for (size_t b = 0; b < sorted.size(); ++b)
            EXPECT_EQ(strings.Compare(sorted[a], sorted[b], NQCompareMode::Natural), (a > b) - (a < b))
                << a << " " << b;
    }
    EXPECT_EQ(strings.Compare(L"Track 7", L"TRACK 7", NQCompareMode::Values), 0);
}

TEST_F(Services, HttpDatesAreReadInAllThreeForms) {
    INQDateService& dates = *m_tools->GetDateService(NQCreate::No);
    for (const wchar_t* text :
         {L"Sun, 06 Nov 1994 18:00:00 GMT", L"Sunday, 06-Nov-94 18:00:00 GMT", L"Sun Nov  6 18:00:00 1994"})
        EXPECT_DOUBLE_EQ(dates.ParseDate(text), 34644.75) << text;
    for (const wchar_t* text : {L"", L"soon", L"Sun, 06 Foo 1994 18:00:00 GMT", L"Sun, 31 Feb 1994 18:00:00 GMT"})
        EXPECT_EQ(dates.ParseDate(text), 0.0) << text;
}

TEST_F(Services, APatternExistsWhereItsFolderDoes) {
    const TemporaryFolder folder;
    WriteWholeFile(folder / "file", "");
    const struct {
        const wchar_t* name;
        bool exists, isFile, canCreate;
    } cases[] = {{L"", true, false, true},          {L"file", true, true, true},
                 {L"*.wzv", true, false, false},    {L"missing", false, false, true},
                 {L"no\\*.*", false, false, false}, {L"file\\*.*", false, false, false}};
    INQFileSystemService& files = *m_tools->GetFileSystemService(NQCreate::No);
    for (const wchar_t* prefix : {L"", L"\\\\?\\"}) {
        for (const auto& [name, exists, isFile, canCreate] : cases) {
            const std::wstring path = prefix + (folder / name).native();
            EXPECT_EQ(files.Exists(path.c_str()), exists) << path;
            EXPECT_EQ(files.IsFile(path.c_str()), isFile) << path;
            EXPECT_EQ(files.CanCreate(path.c_str()), canCreate) << path;
        }
    }
}

TEST_F(Services, ALockExcludesOthersUntilItIsUnlockedOrItsHolderEnds) {
    INQToolsLocks& locks = *m_tools->GetLocks(NQCreate::No);
    const auto lockElsewhere = [&] {
        return std::async(std::launch::async, [&] { return locks.Lock(L"a\\b", 0); }).get();
    };
    ASSERT_TRUE(locks.Lock(L"a\\b", 0));
    EXPECT_FALSE(lockElsewhere());
    locks.Unlock(L"a\\b");
    EXPECT_TRUE(lockElsewhere());
    EXPECT_TRUE(locks.Lock(L"a\\b", kPatience.count()));
    locks.Unlock(L"a\\b");
}

TEST_F(Services, PostedCallsRunInOrderOnTheMainThreadUnlessDropped) {
    struct Callback final : IMainThreadMessageManagerCallback {
        bool OnMainThreadMessage(int32_t id, intptr_t parameter) override {
            EXPECT_EQ(::GetCurrentThreadId(), thread);
            EXPECT_EQ(parameter, -id);
            EXPECT_EQ(id, count++);
            if (id == 0) {  // A call that runs a loop of its own holds up no others.
                EXPECT_TRUE(PumpUntil([&] { return count > 1; }));
            }
            return true;
        }

        DWORD thread = ::GetCurrentThreadId();
        int32_t count = 0;
    } kept, dropped;
    constexpr int32_t kMoreThanAQueueHolds = 10'100;

    IMainThreadMessageManager& manager = *m_tools->GetMainThreadMessageManager(NQCreate::No);
    std::thread([&] {
        for (int32_t id = 0; id < kMoreThanAQueueHolds; ++id)
            ASSERT_TRUE(manager.Post(&kept, id, -id) && manager.Post(&dropped, id, -id));
    }).join();
    manager.DropPending(&dropped);
    EXPECT_TRUE(PumpUntil([&] { return kept.count == kMoreThanAQueueHolds; }));
    EXPECT_EQ(dropped.count, 0);
}

}  // namespace
