// Rounds of a player that loads the real DLL with its sibling modules, shows each visualization for a moment and frees
// them all again. A load may leave behind only the string manager of each module with its pool, and what the C++
// runtime keeps for itself.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include <tlhelp32.h>

#include "base/unique_handle.h"
#include "browser/browser.h"
#include "endurance/rounds.h"
#include "nq/browser.h"
#include "player/audio/playback.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"
#include "support/browser_window.h"
#include "support/demo_tracks.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/watchdog.h"

namespace {

using namespace std::chrono_literals;

// What each round shows, in order. The first thing that throws in a load, or takes a function's static, has the C++
// runtime's threading library keep handles of the calling thread: here the player's.
struct Shown {
    const wchar_t* visualization;
    const wchar_t* mode;  // Null for the one it chooses.
};
constexpr wchar_t kBrokenScript[] = L"Broken Equation";
constexpr Shown kShown[] = {
    {L"Visualizations", L"Cycle All"},
    {L"Visualizations", kBrokenScript},
    {L"3D Visualizations", nullptr},
    {L"Track Info", nullptr},
};
// A flush whose equation ends half way, as one does while it is typed.
constexpr char kBrokenScriptText[] =
    R"(<WZV Version="1.0"><Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E">)"
    "<Properties><Color>0xFF0000</Color><FlushEquation>f=(1+</FlushEquation></Properties></Component></WZV>";
constexpr SIZE kSize{480, 270};
constexpr int kShortForm = 5;
constexpr size_t kMostKeptLibraries = 512;

// The manager, its empty string and its pool, in each module that has one.
constexpr size_t kStringManagerBlocks = 2 + 16;

// Wine's own libraries leave a handle or two behind each time they are loaded and unloaded again, as a player never
// does with them. The round keeps those that the modules use loaded to the end.
void KeepSystemLibrariesLoaded() {
    wchar_t systemFolder[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(systemFolder, MAX_PATH);
    const UniqueHandle snapshot{::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0)};
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    static std::vector<HMODULE> kept;
    kept.reserve(kMostKeptLibraries);  // Once, so that the program's heap stays at its level.
    for (BOOL more = ::Module32FirstW(snapshot.Get(), &entry); more; more = ::Module32NextW(snapshot.Get(), &entry)) {
        if (::_wcsnicmp(entry.szExePath, systemFolder, length) == 0 && std::ranges::count(kept, entry.hModule) == 0)
            kept.push_back(::LoadLibraryW(entry.szExePath));
    }
}

// Each load of the module starts a browser of its own, which ends once it has had no page to show for a while.
int CountBrowserProcesses() {
    const UniqueHandle snapshot{::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry)) {
        count += entry.th32ParentProcessID == ::GetCurrentProcessId() &&
                 ::_wcsicmp(entry.szExeFile, kBrowserExecutableName) == 0;
    }
    return count;
}

class ModuleRounds : public testing::Test {
protected:
    void SetUp() override {
        WriteWholeFile(ScriptsFolder() / (std::wstring(kBrokenScript) + L".wzv"), kBrokenScriptText);
    }

    void RunRound() {
        InstalledModules modules;
        std::wstring error;
        ASSERT_TRUE(modules.Load(error)) << testing::PrintToString(error);
        HostFactory factory(m_playback, &modules.Images());
        for (const auto& [name, mode] : kShown) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(name) + L" " + (mode ? mode : L"")));
            NQOwned<INQVisualization> visualization = modules.CreateVisualization(name, &factory);
            ASSERT_TRUE(visualization);
            const HWND window = visualization->Create(m_parent.Get(), 0);
            ::MoveWindow(window, 0, 0, kSize.cx, kSize.cy, TRUE);
            if (mode) {
                ASSERT_TRUE(visualization->SetProperty(kPropertyCurrentMode, mode));
            }
            const int64_t frames = factory.Frames().Count();
            EXPECT_TRUE(PumpUntil(
                [&] { return factory.Frames().Count() >= frames + 2 || FindDescendant(window, kBrowserWindowClass); }));
            KeepSystemLibrariesLoaded();
        }
    }

    Playback m_playback{InstalledDemoTracks()};
    UniqueWindow m_parent{::CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 30, kSize.cx,
                                          kSize.cy, nullptr, nullptr, nullptr, nullptr)};
};

// Each module's string manager outlives the module, since static strings die later than any destructor.
void ExpectOnlyStringManagersLeft(const ProcessLevels& before, const ProcessLevels& after) {
    for (const ProcessLevels::Heap& heap : after.leftBehind) {
        EXPECT_LE(heap.blocks, before.BlocksLeftBehind(heap.Module()) + kStringManagerBlocks)
            << testing::PrintToString(std::wstring(heap.Module()));
    }
}

// The first round fills what the others find full, and sets the level.
TEST_F(ModuleRounds, LeaveOnlyTheStringManagersBehind) {
    const Rounds rounds(kShortForm);
    SetTestTimeLimit(rounds.TimeLimit(20s));
    ProcessLevels level;
    ProcessLevels previous = MeasureProcessLevels();
    for (int round = 0; round <= rounds.Count(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_NO_FATAL_FAILURE(RunRound());
        if (round == 0)
            level = MeasureProcessLevels();
        if (round > 0 && !ReturnsToLevel(level))
            break;
        const ProcessLevels now = MeasureProcessLevels();
        ExpectOnlyStringManagersLeft(previous, now);
        previous = now;
    }
    EXPECT_TRUE(WaitUntil([] { return CountBrowserProcesses() == 0; },
                          std::chrono::milliseconds(kBrowserIdleLifetimeMs) + kPatience));
}

}  // namespace
