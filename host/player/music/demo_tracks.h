#pragma once

#include <string>
#include <vector>

#include "player/audio/track.h"

// What the player plays when it is given no files. The covers lie in the installation, whose folder ends in a
// backslash.
[[nodiscard]] std::vector<Track> MakeDemoTracks(const std::wstring& installationFolder);
