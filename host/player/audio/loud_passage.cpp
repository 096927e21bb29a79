#include "player/audio/loud_passage.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace {

// Longer than the recent loudness takes to forget a lone beat.
constexpr int kLeastSwellSteps = 150;

constexpr float kQuietestPassage = 0.02f;  // Of the loudness of a full-scale bass.
constexpr float kSwell = 2.5f;             // Times the lull.
constexpr float kSwellUntilEnd = 1.8f;

}  // namespace

void LoudPassageDetector::Step(float loudness) {
    m_recent[m_stepCount++ % kRecentSteps] = loudness;
    const float recent = std::accumulate(m_recent.begin(), m_recent.end(), 0.0f) / kRecentSteps;
    // Until the recent loudness spans its whole time it is not yet a measure of anything.
    if (m_stepCount >= std::ssize(m_recent) && m_stepCount % kStepsPerSample == 0)
        m_samples[m_sampleCount++ % kSamples] = recent;
    const float lull = FindLull(recent);

    if (m_loud) {
        m_loud = recent > kSwellUntilEnd * lull;
        m_stepsAboveLull = 0;
        return;
    }
    const bool swelled = recent > kSwell * lull && recent > kQuietestPassage;
    m_stepsAboveLull = swelled ? m_stepsAboveLull + 1 : 0;
    m_loud = m_stepsAboveLull >= kLeastSwellSteps;
}

float LoudPassageDetector::FindLull(float recent) const {
    const auto samples = std::span(m_samples).first(std::min<size_t>(m_sampleCount, kSamples));
    return samples.empty() ? recent : std::ranges::min(samples);
}
