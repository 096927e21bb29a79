// The 3D visualization of the real DLL in the player's window, with the player's music and the shipped art.

#include <gmock/gmock.h>

#include <chrono>

#include "player/app/player_window.h"
#include "player/plugin/host_factory.h"
#include "support/capture.h"
#include "support/colors.h"
#include "support/demo_tracks.h"
#include "support/installation.h"
#include "support/pump.h"

namespace {

using namespace std::chrono_literals;

constexpr wchar_t kName[] = L"3D Visualizations";
constexpr wchar_t kWindowClass[] = L"Talvex Direct3D Class";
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

    // Where the status text goes, over the black of the scenes that have no sky.
    [[nodiscard]] double WhiteAtTopLeft() const {
        const Capture picture = Capture::OfClientArea(m_player->Handle());
        int white = 0;
        for (int y = 0; y < picture.height / 4; ++y)
            for (int x = 0; x < picture.width / 3; ++x)
                white += Coarse(picture.At(x, y)) == Coarse(kWhite);
        return static_cast<double>(white) / (picture.width / 3 * (picture.height / 4));
    }
    // Ends the track that plays.
    void SkipTrack() { m_skippedSeconds += m_playback.Current().Seconds() + 1; }

    InstalledModules m_modules;
    double m_skippedSeconds = 0;
    Playback m_playback{
        InstalledDemoTracks(), [this] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() +
                   m_skippedSeconds;
        }};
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

    // Through nothing and back, to the next track, and with the frame rate shown.
    const HWND scene = ::FindWindowExW(m_player->Handle(), nullptr, kWindowClass, nullptr);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(m_player->SetMode(L"Ring Creation"));
    ::MoveWindow(scene, 0, 0, 0, 0, TRUE);
    PumpFor(100ms);
    ::SetWindowPos(m_player->Handle(), nullptr, 0, 0, 640, 420, SWP_NOZORDER);
    SkipTrack();
    EXPECT_TRUE(ShowsMoving(kLooks[3]));
    EXPECT_EQ(m_playback.ChangeCount(), 1);
    const double whiteBefore = WhiteAtTopLeft();
    ::SendMessageW(scene, WM_KEYDOWN, VK_PAUSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return WhiteAtTopLeft() > whiteBefore + 0.01; })) << "the frame rate is shown";
    for (const Look& look : kLooks)
        ASSERT_TRUE(m_player->SetMode(look.mode));
    EXPECT_TRUE(ShowsMoving(std::end(kLooks)[-1]));

    m_player.reset();
    const std::wstring path = std::wstring(kDisplayPluginsKey) + L"\\" + kName;
    const NQOwned<INQSettingsKey> settings(m_modules.Tools().OpenSettingsKey(path.c_str(), NQCreate::No));
    EXPECT_EQ(settings->GetInt(L"Preset", -1), 9);
    EXPECT_EQ(settings->GetInt(L"Camera Mode", -1), 2);
    EXPECT_EQ(settings->GetInt(L"Onscreen Status Mode", -1), 1);
}

}  // namespace
