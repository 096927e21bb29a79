// The player's own pieces, for tests that run the real module in a player of their own.
#pragma once

#include <vector>

#include "player/audio/playback.h"
#include "player/music/demo_tracks.h"
#include "support/installation.h"

// With their covers in the test program's installation.
[[nodiscard]] inline std::vector<Track> InstalledDemoTracks() {
    return MakeDemoTracks(InstallationFolder().wstring() + L"\\");
}

// One playback of them for all the tests of a program, so that the music goes on from test to test. It plays on the
// sound device, or by the system's clock where there is none.
[[nodiscard]] inline Playback& SharedDemoPlayback() {
    static Playback playback(InstalledDemoTracks());
    return playback;
}
