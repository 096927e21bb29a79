#include "player/audio/spectrum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

using Complex = std::complex<float>;

// The transform sees the sound as if it were sampled at this rate, and its lower half is what is shown.
constexpr int64_t kAnalysisRate = 44100;
constexpr size_t kTransformSize = 2048;
static_assert(kAnalysisRate * kSpectrumBins == kSpectrumTopHz * kTransformSize);

constexpr float kFloorDb = -60;
constexpr float kCeilingDb = -14;
constexpr float kTiltDbPerOctave = 2.5f;  // Less than music falls off by: analyzers lift the highs further.
constexpr float kTiltPivotBin = 24;       // About 500 Hz.

struct Tables {
    std::array<float, kTransformSize> window;
    std::array<Complex, kTransformSize / 2> rotation;
    std::array<uint16_t, kTransformSize> bitReversed{};
    std::array<float, kSpectrumBins> tiltDb;

    Tables() {
        constexpr float kRadiansPerSample = 2 * std::numbers::pi_v<float> / kTransformSize;
        // A raised cosine, scaled so that a sine of amplitude 1 has the magnitude 1.
        for (size_t i = 0; i < window.size(); ++i)
            window[i] = (1 - std::cos(kRadiansPerSample * i)) * 2 / kTransformSize;
        for (size_t i = 0; i < rotation.size(); ++i)
            rotation[i] = std::polar(1.0f, -kRadiansPerSample * i);
        for (size_t i = 1; i < bitReversed.size(); ++i)
            bitReversed[i] = static_cast<uint16_t>(bitReversed[i / 2] / 2 + i % 2 * (kTransformSize / 2));
        for (size_t bin = 0; bin < tiltDb.size(); ++bin)
            tiltDb[bin] = kTiltDbPerOctave * std::log2((bin + 1) / kTiltPivotBin);
    }
};

const Tables kTables;

// The radix-2 fast Fourier transform of values that are in bit-reversed order.
void Transform(std::array<Complex, kTransformSize>& values) {
    for (size_t half = 1; half < kTransformSize; half *= 2) {
        for (size_t start = 0; start < kTransformSize; start += 2 * half) {
            for (size_t i = 0; i < half; ++i) {
                const Complex odd = values[start + half + i] * kTables.rotation[i * (kTransformSize / 2 / half)];
                values[start + half + i] = values[start + i] - odd;
                values[start + i] += odd;
            }
        }
    }
}

// The sample that lies `offset` samples of the analysis rate after the frame.
float SampleNear(const Sound& sound, int64_t frame, int64_t offset, int channel) {
    const int64_t position = frame * kAnalysisRate + offset * sound.GetFormat().sampleRate;
    const float before = sound.Sample(position / kAnalysisRate, channel);
    const int64_t fraction = position % kAnalysisRate;
    if (fraction <= 0)
        return before;
    const float after = sound.Sample(position / kAnalysisRate + 1, channel);
    return before + (after - before) * static_cast<float>(fraction) / kAnalysisRate;
}

}  // namespace

void MeasureWaveform(const Sound& sound, int64_t frame, int channel, std::span<int8_t, kWaveformSamples> waveform) {
    for (int i = 0; i < kWaveformSamples; ++i)
        waveform[i] = static_cast<int8_t>(SampleNear(sound, frame, i - kWaveformSamples / 2, channel) * INT8_MAX);
}

void MeasureSpectrum(const Sound& sound, int64_t frame, int channel, std::span<uint8_t, kSpectrumBins> spectrum) {
    constexpr float kSilentPower = 1e-12f;
    std::array<Complex, kTransformSize> values;
    for (int64_t i = 0; i < std::ssize(values); ++i)
        values[kTables.bitReversed[i]] =
            SampleNear(sound, frame, i - std::ssize(values) / 2, channel) * kTables.window[i];
    Transform(values);

    // The transform's first value is the constant part, which nobody hears.
    for (size_t bin = 0; bin < spectrum.size(); ++bin) {
        const float db = 10 * std::log10(std::norm(values[bin + 1]) + kSilentPower) + kTables.tiltDb[bin];
        spectrum[bin] =
            static_cast<uint8_t>(std::clamp((db - kFloorDb) / (kCeilingDb - kFloorDb), 0.0f, 1.0f) * UINT8_MAX);
    }
}
