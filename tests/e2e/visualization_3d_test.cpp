// The 3D visualization of the real DLL in the player's window, with the player's music and the shipped art.

#include <gmock/gmock.h>

#include "player/app/player_window.h"
#include "player/music/demo_tracks.h"
#include "player/plugin/host_factory.h"
#include "support/capture.h"
#include "support/installation.h"
#include "support/pump.h"

namespace {

constexpr wchar_t kName[] = L"3D Visualizations";
constexpr uint32_t kLookingInCommand = 1502;

// Which part of the picture is black.
struct Look {
    const wchar_t* mode;
    double leastBlack;
    double mostBlack;
};

// A full picture follows a dark one where it can, so that a switch that failed would show.
constexpr Look kLooks[] = {
    {L"Spectrum Analyzer", 0, 0.02},
    {L"Picture Terrain", 0.2, 0.9},
    {L"Particle Creation", 0, 0.02},
    {L"Ring Creation", 0.9, 0.9999},
    {L"Starscope", 0, 0.02},
    {L"Image Cube", 0.3, 0.85},
    {L"Tunnel", 0, 0.02},
    {L"Slideshow", 0.1, 0.5},
    {L"Oscilloscope", 0, 0.02},
    {L"3D Pong", 0.9, 0.999},
    {L"Dot Fountain", 0, 0.02},
};

class Visualization3D : public testing::Test {
protected:
    void SetUp() override {
        std::wstring error;
        ASSERT_TRUE(m_modules.Load(error)) << error;
        m_factory.emplace(m_playback, &m_modules.Images());
        m_player.emplace(m_modules, m_playback, *m_factory, SIZE{480, 270});
        ASSERT_TRUE(m_player->Show(kName));
    }

    [[nodiscard]] bool ShowsMoving(const Look& look) const {
        Capture previous;
        int changes = 0;
        return PumpUntil([&] {
            Capture now = Capture::OfClientArea(m_player->Handle());
            const double black = static_cast<double>(now.Count(0)) / now.pixels.size();
            changes += black >= look.leastBlack && black <= look.mostBlack && now.CountColors() > 50 && now != previous;
            previous = std::move(now);
            return changes == 4;
        });
    }

    InstalledModules m_modules;
    Playback m_playback{MakeDemoTracks(InstallationFolder().wstring() + L"\\")};
    std::optional<HostFactory> m_factory;
    std::optional<PlayerWindow> m_player;
};

TEST_F(Visualization3D, EveryPresetShowsAndMovesAndTheChoicesAreSaved) {
    ASSERT_TRUE(m_player->SendCommand(kLookingInCommand));
    for (const Look& look : kLooks) {
        ASSERT_TRUE(m_player->SetMode(look.mode));
        EXPECT_TRUE(ShowsMoving(look)) << look.mode;
        Capture::OfClientArea(m_player->Handle()).Save(std::wstring(L"e2e_3d_") + look.mode);
    }

    ::ShowWindow(m_player->Handle(), SW_MINIMIZE);
    PumpMessages();
    ::ShowWindow(m_player->Handle(), SW_RESTORE);
    ::SetWindowPos(m_player->Handle(), nullptr, 0, 0, 700, 500, SWP_NOZORDER);
    EXPECT_TRUE(ShowsMoving(std::end(kLooks)[-1]));

    m_player.reset();
    const std::wstring path = std::wstring(kDisplayPluginsKey) + L"\\" + kName;
    const NQOwned<INQSettingsKey> settings(m_modules.Tools().OpenSettingsKey(path.c_str(), NQCreate::No));
    EXPECT_EQ(settings->GetInt(L"Preset", -1), 9);
    EXPECT_EQ(settings->GetInt(L"Camera Mode", -1), 2);
}

}  // namespace
