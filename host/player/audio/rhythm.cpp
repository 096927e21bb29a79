#include "player/audio/rhythm.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr int kStepsPerSecond = 100;
constexpr int kLongestCatchUpSteps = 2 * kStepsPerSecond;  // After a longer pause the rest is skipped.

constexpr float kBassCutoffHz = 160;
constexpr float kWeightAboveBass = 0.15f;  // The beat is mostly in the bass, but music without any has one too.

// Each for one step.
constexpr float kEnvelopeAttack = 0.25f;
constexpr float kEnvelopeRelease = 0.09f;
constexpr float kStrongestRiseDecay = 0.998f;
constexpr float kLevelDecay = 0.85f;

constexpr float kQuietestRise = 0.004f;     // Hiss has no beat.
constexpr float kLeastRelativeRise = 0.2f;  // Nor has the ripple of a held bass note.
constexpr float kBeatStrength = 0.5f;
constexpr float kImpactStrength = 0.8f;
constexpr int kBeatAttackSteps = 4;  // A beat may go on growing for this long.
constexpr int kBeatSpacingSteps = 25;
constexpr int kImpactSpacingSteps = 2 * kStepsPerSecond;
constexpr float kLevelOfFullBeat = 95;
constexpr float kLevelOfImpact = 135;

}  // namespace

void RhythmDetector::Listen(const Sound& sound, int64_t frame) {
    const int stepFrames = sound.GetFormat().sampleRate / kStepsPerSecond;
    m_frame = std::max(m_frame, frame - int64_t{kLongestCatchUpSteps} * stepFrames);
    for (; m_frame + stepFrames <= frame; m_frame += stepFrames)
        Step(MeasureLoudness(sound, stepFrames));
}

float RhythmDetector::MeasureLoudness(const Sound& sound, int frames) {
    constexpr float kAgainstDenormals = 1e-12f;
    const float smoothing =
        2 * std::numbers::pi_v<float> * kBassCutoffHz / static_cast<float>(sound.GetFormat().sampleRate);
    float power = 0;
    for (int64_t frame = m_frame; frame < m_frame + frames; ++frame) {
        const float mono = (sound.Sample(frame, 0) + sound.Sample(frame, 1)) / 2 + kAgainstDenormals;
        m_bassFilter[0] += smoothing * (mono - m_bassFilter[0]);
        m_bassFilter[1] += smoothing * (m_bassFilter[0] - m_bassFilter[1]);
        power += m_bassFilter[1] * m_bassFilter[1] + kWeightAboveBass * mono * mono;
    }
    power /= static_cast<float>(frames);

    // One step is shorter than a cycle of the deepest bass, which would seem to pulse.
    return std::sqrt((power + std::exchange(m_previousPower, power)) / 2);
}

void RhythmDetector::Step(float loudness) {
    const float rise = loudness - m_envelope;
    m_envelope += rise * (rise > 0 ? kEnvelopeAttack : kEnvelopeRelease);
    m_strongestRise = std::max({rise, m_strongestRise * kStrongestRiseDecay, kQuietestRise});
    const float strength = rise > kLeastRelativeRise * m_envelope ? rise / m_strongestRise : 0;

    ++m_stepCount;
    if (strength > kBeatStrength && m_stepCount - m_beatStep >= kBeatSpacingSteps) {
        m_beatStep = m_stepCount;
        ++m_beatCount;
    }
    m_level = m_level < 1 ? 0 : m_level * kLevelDecay;
    if (m_stepCount - m_beatStep < kBeatAttackSteps)
        m_level = std::max(m_level, LevelOfBeat(strength));
    m_levels[m_stepCount % kRememberedSteps] = static_cast<int>(m_level);
    m_passage.Step(loudness);
}

float RhythmDetector::LevelOfBeat(float strength) {
    if (strength < kImpactStrength || m_stepCount - m_impactStep < kImpactSpacingSteps)
        return strength * kLevelOfFullBeat;
    m_impactStep = m_stepCount;
    return kLevelOfImpact;
}

int RhythmDetector::PeakLevelSince(int64_t step) const {
    int peak = static_cast<int>(m_level);
    for (step = std::max(step, m_stepCount - std::ssize(m_levels)); step < m_stepCount; ++step)
        peak = std::max(peak, m_levels[(step + 1) % kRememberedSteps]);
    return peak;
}
