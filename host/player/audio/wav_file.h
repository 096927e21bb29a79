#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "player/audio/cover_finder.h"
#include "player/audio/track.h"

// Opens a PCM WAV file. Its fields come from its tags, or else from a name like "03 - Artist - Title.wav" and the name
// of its folder; its cover is a picture in that folder. On failure `error` receives one line that says why.
[[nodiscard]] std::optional<Track> LoadWavTrack(const std::filesystem::path& file, CoverFinder& covers,
                                                std::wstring& error);
