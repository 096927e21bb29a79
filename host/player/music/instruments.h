#pragma once

#include <vector>

// The sounds that the built-in music is made of. Each function renders one note, in mono, with peaks near 1.
// Pitches are MIDI note numbers: 69 is the A of 440 Hz.

constexpr int kMusicSampleRate = 44100;

using Note = std::vector<float>;

[[nodiscard]] Note Kick();
[[nodiscard]] Note Clap();
// From a closed hi-hat at 0.05 seconds to a crash cymbal at 2.
[[nodiscard]] Note Cymbal(float seconds);
// Noise that swells and brightens, to lead into a new section.
[[nodiscard]] Note Riser(float seconds);

[[nodiscard]] Note Bass(int pitch, float seconds);
[[nodiscard]] Note Pluck(int pitch);
[[nodiscard]] Note Bell(int pitch);
// `detune` is a fraction of a semitone. The two channels get different ones, which makes the sound wide.
[[nodiscard]] Note Pad(int pitch, float seconds, float detune);
