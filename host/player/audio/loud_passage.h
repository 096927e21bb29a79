#pragma once

#include <array>
#include <cstdint>

// Tells a loud passage: the music has come back from a lull, well above it, and stayed up for a while. The passage
// lasts until the lull is some seconds past. A lone beat is too short to be one, and steady music never has one.
class LoudPassageDetector {
public:
    // Once for each step of the rhythm detector, with the loudness of that step.
    void Step(float loudness);
    // For a new sound.
    void Reset() { *this = {}; }

    [[nodiscard]] bool IsLoud() const { return m_loud; }

private:
    static constexpr size_t kRecentSteps = 100;
    static constexpr int kStepsPerSample = 10;
    static constexpr size_t kSamples = 60;  // Of the recent loudness, to find the lull.

    [[nodiscard]] float FindLull(float recent) const;

    std::array<float, kRecentSteps> m_recent{};
    std::array<float, kSamples> m_samples{};
    int64_t m_stepCount = 0;
    int64_t m_sampleCount = 0;
    int m_stepsAboveLull = 0;
    bool m_loud = false;
};
