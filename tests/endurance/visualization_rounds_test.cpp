// Rounds of what a listener does over weeks with the real DLL: each visualization is made, switched through its
// modes, resized from nothing to a large screen, and deleted; the 2D one has its script editor opened and closed on
// the way. Afterwards the process holds what it held before.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "endurance/rounds.h"
#include "image/face.h"
#include "player/audio/playback.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"
#include "support/demo_tracks.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/watchdog.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kEditorCommand = 1002;
constexpr wchar_t kTwoDimensional[] = L"Visualizations";
constexpr const wchar_t* kVisualizations[] = {kTwoDimensional, L"3D Visualizations", L"Track Info"};
constexpr SIZE kSizes[] = {{0, 0}, {1, 1}, {3, 7}, {17, 1}, {333, 187}, {641, 479}, {1279, 719}, {3840, 2160}};
constexpr SIZE kUsualSize{640, 360};
constexpr int kShortForm = 2;
constexpr int kRoundsPerProgressLine = 50;       // A long run shows that it is alive.
constexpr std::chrono::seconds kFrameWait{10};   // Two frames take under a second, unless the machine is very busy.
constexpr double kFirstUnusedFontHeight = 1000;  // Taller than any text of the visualizations.

bool IsEditorWindow(HWND window) {
    wchar_t className[64] = {};
    wchar_t title[64] = {};
    ::GetClassNameW(window, className, std::size(className));
    ::GetWindowTextW(window, title, std::size(title));
    return std::wstring_view(className) == L"Talvex Popup Class" && std::wstring_view(title).starts_with(L"Vis Kelmor");
}

HWND FindEditor() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (::IsWindowVisible(window) && IsEditorWindow(window))
                *reinterpret_cast<HWND*>(found) = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class VisualizationRounds : public testing::Test {
protected:
    void SetUp() override {
        std::wstring error;
        ASSERT_TRUE(m_modules.Load(error)) << testing::PrintToString(error);
        m_factory.emplace(m_playback, &m_modules.Images());
        FillTheCacheOfTypefaces();
    }

    // The image module keeps a number of typefaces that no font uses. Which ones the rounds ask for depends on sizes
    // and times (the render size that a resize settles on, the title that is playing), so a round far into the run may
    // ask for one that none did before. In a full cache that one takes an old one's place, and the level holds.
    void FillTheCacheOfTypefaces() {
        INQPaintingServices& services = *m_modules.Images().GetPaintingServices();
        for (size_t face = 0; face < FaceCache::kCapacity; ++face)
            services.CreateFontFromDescriptor({.height = kFirstUnusedFontHeight + face})->Release();
    }

    void RunRound(std::mt19937 random) {
        for (const wchar_t* name : kVisualizations) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
            RunVisualization(name, random);
            if (HasFatalFailure())
                return;
        }
    }

    void RunVisualization(const wchar_t* name, std::mt19937& random) {
        NQOwned<INQVisualization> visualization = m_modules.CreateVisualization(name, &*m_factory);
        ASSERT_TRUE(visualization);
        const HWND window = visualization->Create(m_parent.Get(), 0);
        ASSERT_TRUE(window);
        ::MoveWindow(window, 0, 0, kUsualSize.cx, kUsualSize.cy, TRUE);
        const std::vector<std::wstring> modes = ListModes(*visualization);
        ASSERT_FALSE(modes.empty());

        // Every size in each round, in an order of the round's own, with a switch of mode before about half of them.
        std::vector<SIZE> sizes(std::begin(kSizes), std::end(kSizes));
        std::ranges::shuffle(sizes, random);
        for (const SIZE size : sizes) {
            if (OneIn(random, 2)) {
                const std::wstring& mode = Pick(random, modes);
                EXPECT_TRUE(visualization->SetProperty(kPropertyCurrentMode, mode.c_str()));
                ExpectDrawing(name, window);
            }
            ::MoveWindow(window, 0, 0, size.cx, size.cy, TRUE);
            ExpectDrawing(name, window);
        }
        ::MoveWindow(window, 0, 0, kUsualSize.cx, kUsualSize.cy, TRUE);
        ExpectDrawing(name, window);

        // The editor is closed by the listener once, and then left open for the visualization's deletion to close.
        if (name == kTwoDimensional) {
            OpenEditor(*visualization);
            ::PostMessageW(FindEditor(), WM_CLOSE, 0, 0);
            EXPECT_TRUE(PumpUntil([] { return FindEditor() == nullptr; }));
            OpenEditor(*visualization);
        }
        visualization.reset();
        PumpMessages();
    }

    static void OpenEditor(INQVisualization& visualization) {
        NQMenuInfo command;
        command.id = kEditorCommand;
        EXPECT_TRUE(visualization.OnMenuCommand(&command));
        EXPECT_TRUE(PumpUntil([] { return FindEditor() != nullptr; }));
    }

    // The visualizations that count their frames still draw. A window without an area has nothing to draw.
    void ExpectDrawing(const wchar_t* name, HWND window) {
        RECT area{};
        ::GetClientRect(window, &area);
        if (name == std::wstring_view(L"Track Info") || ::IsRectEmpty(&area)) {
            PumpMessages();
            return;
        }
        const int64_t frames = m_factory->Frames().Count();
        EXPECT_TRUE(PumpUntil([&] { return m_factory->Frames().Count() >= frames + 2; }, kFrameWait))
            << "no frames at " << area.right << " x " << area.bottom;
    }

    Playback m_playback{InstalledDemoTracks()};
    InstalledModules m_modules;
    std::optional<HostFactory> m_factory;
    UniqueWindow m_parent{::CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 30,
                                          kUsualSize.cx, kUsualSize.cy, nullptr, nullptr, nullptr, nullptr)};
};

// The first round fills what the others find full, and sets the level.
TEST_F(VisualizationRounds, LeaveTheProcessAsTheyFoundIt) {
    const Rounds rounds(kShortForm);
    SetTestTimeLimit(rounds.TimeLimit(30s));
    ProcessLevels level;
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    int round = 0;
    for (; round <= rounds.Count(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round << " of seed " << rounds.Seed());
        ASSERT_NO_FATAL_FAILURE(RunRound(rounds.StartRound()));
        if (round == 0)
            level = MeasureProcessLevels();
        if (round > 0 && !ReturnsToLevel(level))
            break;
        if (round > 0 && round % kRoundsPerProgressLine == 0)
            std::cout << round << " rounds in " << seconds() << " s" << std::endl;
    }
    std::cout << std::min(round, rounds.Count()) << " rounds in " << seconds() << " s at " << level << "\n";
}

}  // namespace
