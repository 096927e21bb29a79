// The 2D visualization of the real DLL, with the player's music and the shipped scripts.

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "player/audio/playback.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"
#include "player/plugin/menu.h"
#include "support/capture.h"
#include "support/child_process.h"
#include "support/demo_tracks.h"
#include "support/installation.h"
#include "support/moving_picture.h"
#include "support/pump.h"

using namespace std::chrono_literals;

namespace {

constexpr wchar_t kName[] = L"Visualizations";
constexpr int kWidth = 800;
constexpr int kHeight = 450;

class Visualization2D : public testing::Test {
protected:
    ~Visualization2D() override {
        // Ends the visualization before its settings are deleted, so that nothing it may store
        // while closing is left for the next test. The factory is empty if loading failed, and
        // then the settings are not touched.
        m_visualization.reset();
        if (m_factory) {
            for (const wchar_t* setting : {L"Draw Method", L"Display Quality", L"Current Script"})
                Settings()->DeleteValue(setting);
        }
    }

    void LoadModules() {
        std::wstring error;
        ASSERT_TRUE(m_modules.Load(error)) << error;
        m_factory.emplace(m_playback, &m_modules.Images());
    }

    // Can be called again: the new visualization is created before the assignment ends the old
    // one, and m_window then refers to the new window.
    void Show() {
        m_visualization = m_modules.CreateVisualization(kName, &*m_factory);
        ASSERT_TRUE(m_visualization);
        m_window = m_visualization->Create(m_parent.Get(), 0);
        ::MoveWindow(m_window, 0, 0, kWidth, kHeight, TRUE);
    }

    NQOwned<INQSettingsKey> Settings() {
        const std::wstring path = std::wstring(kDisplayPluginsKey) + L"\\" + kName;
        return NQOwned<INQSettingsKey>(m_modules.Tools().OpenSettingsKey(path.c_str(), NQCreate::No));
    }

    void Choose(const std::wstring& mode) {
        ASSERT_TRUE(m_visualization->SetProperty(kPropertyCurrentMode, mode.c_str()));
    }
    std::wstring CurrentMode() { return TakeText(m_visualization->GetProperty(kPropertyCurrentMode)); }

    bool ShowsOnly(uint32_t color, std::chrono::milliseconds limit = kPatience) {
        // All 800 x 450 = 360000 pixels must have the color, so a single stray one keeps the wait
        // going until the limit.
        return PumpUntil([&] { return Capture::OfWindow(m_window).Count(color) == kWidth * kHeight; }, limit);
    }

    bool IsLitAndMoving() const {
        // The leading :: is needed, since this method hides the free function of the same name.
        return ::IsLitAndMoving([this] { return Capture::OfWindow(m_window); });
    }

    // Shared between the tests, unlike the modules and the factory, which each test sets up anew.
    Playback& m_playback = SharedDemoPlayback();
    InstalledModules m_modules;
    std::optional<HostFactory> m_factory;
    UniqueWindow m_parent{::CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 30, kWidth,
                                          kHeight, nullptr, nullptr, nullptr, nullptr)};
    NQOwned<INQVisualization> m_visualization;
    HWND m_window = nullptr;
};

TEST_F(Visualization2D, EveryModeIsLitAndMovingWithBothDrawMethods) {
    ASSERT_NO_FATAL_FAILURE(LoadModules());
    for (const int drawMethod : {1, 0}) {
        // Stored before Show, so that the new visualization starts with this method.
        Settings()->SetInt(L"Draw Method", drawMethod);
        ASSERT_NO_FATAL_FAILURE(Show());
        const std::vector<std::wstring> modes = ListModes(*m_visualization);
        EXPECT_GT(modes.size(), 12u);
        for (const std::wstring& mode : modes) {
            SCOPED_TRACE(testing::Message() << mode << " by method " << drawMethod);
            // An unknown script leaves the window black. Each mode must therefore light it up
            // itself and cannot pass on what the previous one drew.
            Choose(L"No such script");
            EXPECT_TRUE(ShowsOnly(0));
            Choose(mode);
            EXPECT_TRUE(IsLitAndMoving());
            EXPECT_EQ(CurrentMode(), mode);
        }
    }
    // A paint that is not acknowledged would leave about one frame a second.
    EXPECT_GT(m_factory->Frames().AverageRate(), 4);
}

TEST_F(Visualization2D, AScriptRewrittenOnDiskShowsByItself) {
    const auto file = ScriptsFolder() / L"Draft.wzv";
    const auto writeFill = [&](const std::string& color) {
        WriteWholeFile(file, R"(<WZV Version="1.0"><Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E">)"
                             "<Properties><Color>" +
                                 color + "</Color></Properties></Component></WZV>");
    };
    writeFill("0xFF0000");
    // Puts the first version an hour back, so the second write surely has a different time, even
    // if both happen within one tick of the file system's clock.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - 1h);
    ASSERT_NO_FATAL_FAILURE(LoadModules());
    ASSERT_NO_FATAL_FAILURE(Show());
    Choose(L"Draft");
    EXPECT_TRUE(ShowsOnly(0xFF0000));

    writeFill("0x0000FF");
    // No mode is chosen again here; the new color has to arrive without any call from the test.
    EXPECT_TRUE(ShowsOnly(0x0000FF, 3s));
    std::filesystem::remove(file);
}

TEST_F(Visualization2D, QualityAndScriptSurviveARestart) {
    // The same number as in the command line below; the two must change together.
    constexpr uint32_t kLowQuality = 1012;
    ChildProcess player(InstallationFolder() / L"player.exe", L"--vis 2d --mode Silk --command 1012 --seconds 0.5");
    // The other process has ended before anything is loaded here, so the script and the quality
    // can only come from what it stored.
    ASSERT_EQ(player.Wait(), 0u) << player.Output();

    ASSERT_NO_FATAL_FAILURE(LoadModules());
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_TRUE(IsLitAndMoving());
    EXPECT_EQ(CurrentMode(), L"Silk");
    PlayerMenu menu;
    m_visualization->AddMenuItems(&menu, 0);
    ASSERT_TRUE(menu.Find(kLowQuality));
    // Compares the flags as a whole, so the item must be checked and carry no other flag.
    EXPECT_EQ(menu.Find(kLowQuality)->flags, kMenuChecked);
}

}  // namespace
