// The real module in this process, in the player's window, with the shipped installation of the test program.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "player/app/player_window.h"
#include "player/audio/playback.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"
#include "support/capture.h"
#include "support/demo_tracks.h"
#include "support/installation.h"
#include "support/moving_picture.h"
#include "support/pump.h"

inline constexpr SIZE kWindowSize{640, 360};
// A track page has thousands, in the shades of its ground and its pictures; the waiting text has about a hundred.
inline constexpr int kColorsOfAPage = 1000;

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

    Playback& m_playback = SharedDemoPlayback();
    InstalledModules m_modules;
    std::optional<HostFactory> m_factory;
    std::optional<PlayerWindow> m_player;
};
