/*
 * Makes the same synthetic audio on every call; each channel's wave starts one radian further on,
 * and the spectrum stays within 250, so it fits a byte.
 */
#pragma once

#include <cmath>

#include "vis3d/core/data_source.h"

// A bass-heavy spectrum and a sine wave.
[[nodiscard]] inline CDXVisData MakeMusic() {
    CDXVisData music;
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        for (int i = 0; i < kWaveformSamples; ++i)
            music.waveform[channel][i] = static_cast<int8_t>(60 * std::sin(i * 0.03 + channel));
        for (int bin = 0; bin < kSpectrumBins; ++bin)
            music.spectrum[channel][bin] = static_cast<uint8_t>((170 + 80 * std::sin(bin * 0.5)) * 40 / (40 + bin));
    }
    return music;
}
