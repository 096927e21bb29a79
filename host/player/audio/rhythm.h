#pragma once

#include <array>
#include <cstdint>

#include "player/audio/loud_passage.h"
#include "player/audio/sound.h"

// Finds the beats of a sound as it plays. It listens in steps of a fixed length, so what it finds does not depend on
// how often it is asked, and it judges each rise in loudness against the recent ones, so it works at any volume.
class RhythmDetector {
public:
    // Listens on, up to that frame of the sound.
    void Listen(const Sound& sound, int64_t frame);
    // The next sound starts at its frame 0, and is judged by itself.
    void Rewind() {
        m_frame = 0;
        m_passage.Reset();
    }

    [[nodiscard]] int64_t BeatCount() const { return m_beatCount; }
    // Counts the steps so far; a listener keeps it to ask for the peak since then.
    [[nodiscard]] int64_t StepCount() const { return m_stepCount; }

    // The highest level after that step, or else the present one. It jumps with each beat and dies away within a tenth
    // of a second. Only the strongest beats, and at most one in two seconds, take it above the impact level of 100.
    [[nodiscard]] int PeakLevelSince(int64_t step) const;
    // While the music has swelled for a while, well above what it was.
    [[nodiscard]] bool InLoudPassage() const { return m_passage.IsLoud(); }

private:
    static constexpr size_t kRememberedSteps = 32;

    [[nodiscard]] float MeasureLoudness(const Sound& sound, int frames);
    void Step(float loudness);
    [[nodiscard]] float LevelOfBeat(float strength);

    int64_t m_frame = 0;
    std::array<float, 2> m_bassFilter{};
    float m_previousPower = 0;
    float m_envelope = 0;
    float m_strongestRise = 0;

    int64_t m_stepCount = 0;
    int64_t m_beatCount = 0;
    int64_t m_beatStep = INT32_MIN;
    int64_t m_impactStep = INT32_MIN;
    float m_level = 0;
    std::array<int, kRememberedSteps> m_levels{};
    LoudPassageDetector m_passage;
};
