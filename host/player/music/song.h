#pragma once

#include <array>
#include <string_view>

#include "player/audio/sound.h"

// A short piece of dance music: four chords, and one bar's pattern for each instrument.
struct Song {
    static constexpr int kChordCount = 4;
    static constexpr int kStepsPerBar = 16;

    using Chord = std::array<int, 4>;  // MIDI pitches, the root first.

    int beatsPerMinute;
    std::array<Chord, kChordCount> chords;

    // One character for each step, "." being a rest. Drums play on "x", and the hi-hat also open on "o". The others
    // play the chord's note "0" to "3", or with "4" to "7" the same an octave higher.
    std::string_view kick, clap, hiHat, bass, arpeggio;
    // Likewise, with a bar of its own for each chord.
    std::array<std::string_view, kChordCount> melody;
};

// Arranges the song into an opening, a groove, a break and a finale, and mixes it in stereo.
[[nodiscard]] Sound RenderSong(const Song& song);
