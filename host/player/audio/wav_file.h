#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/audio/cover_finder.h"
#include "player/audio/track.h"

// Opens a PCM WAV file and reads the chunks around its sound, but not the sound, which is read as it plays. Its fields
// come from its tags, or else from a name like "03 - Artist - Title.wav" and the name of its folder; its cover is a
// picture in that folder. On failure `error` receives one line that says why.
[[nodiscard]] std::optional<Track> LoadWavTrack(const std::filesystem::path& file, CoverFinder& covers,
                                                std::wstring& error);

// The sound of a PCM WAV file as the file holds it now, which may differ from when its track was loaded. On failure
// `error` receives one line that says why, as LoadWavTrack gives it.
[[nodiscard]] std::optional<Sound> OpenWavSound(const std::filesystem::path& file, std::wstring& error);

struct LoadedTracks {
    std::vector<Track> tracks;         // Of the files that can be played, in the order given.
    std::vector<std::wstring> errors;  // A line for each file that cannot, in the order given.
};

// The tracks of one list share the listings of their folders.
[[nodiscard]] LoadedTracks LoadWavTracks(std::span<const std::wstring> files);
