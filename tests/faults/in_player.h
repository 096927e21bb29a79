// The real module in this process, in the player's window, with the shipped installation of the test program.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "player/app/player_window.h"
#include "player/audio/playback.h"
#include "player/music/demo_tracks.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"
#include "support/capture.h"
#include "support/installation.h"
#include "support/pump.h"

inline constexpr SIZE kWindowSize{640, 360};
// A track page has thousands, in the shades of its ground and its pictures; the waiting text has about a hundred.
inline constexpr int kColorsOfAPage = 1000;

// Frames keep coming: four in a row differ from the one before, with more than a few bright pixels in each.
[[nodiscard]] inline bool IsLitAndMoving(HWND window) {
    Capture previous;
    int changes = 0;
    return PumpUntil([&] {
        Capture now = Capture::OfClientArea(window);
        const auto lit = std::ranges::count_if(now.pixels, [](uint32_t pixel) { return (pixel & 0xC0C0C0) != 0; });
        changes += lit > static_cast<ptrdiff_t>(now.pixels.size() / 200) && now != previous;
        previous = std::move(now);
        return changes == 4;
    });
}

class InPlayer : public testing::Test {
protected:
    void SetUp() override {
        std::wstring error;
        ASSERT_TRUE(m_modules.Load(error)) << testing::PrintToString(error);
        m_factory.emplace(m_playback, &m_modules.Images());
    }

    void TearDown() override { m_player.reset(); }

    // In the player's window, as a listener chooses it.
    void Show(INQVisualizationHostFactory& factory, const wchar_t* visualization) {
        m_player.emplace(m_modules, m_playback, factory, kWindowSize);
        ASSERT_TRUE(m_player->Show(visualization));
    }

    [[nodiscard]] Capture Picture() const { return Capture::OfClientArea(m_player->Handle()); }

    static Playback& SharedPlayback() {
        static Playback playback(MakeDemoTracks(InstallationFolder().wstring() + L"\\"));
        return playback;
    }

    Playback& m_playback = SharedPlayback();
    InstalledModules m_modules;
    std::optional<HostFactory> m_factory;
    std::optional<PlayerWindow> m_player;
};
