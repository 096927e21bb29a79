#pragma once

#include <cstdint>
#include <span>

#include "player/audio/sound.h"

// The spectrum's bins divide the frequencies from 0 to this evenly, whatever the sample rate. Little happens above.
constexpr double kSpectrumTopHz = 11025;

// The samples of one channel around the frame.
void MeasureWaveform(const Sound& sound, int64_t frame, int channel, std::span<int8_t, kWaveformSamples> waveform);

// The loudness of each frequency around the frame, on a scale of decibels, with the treble raised as the ear does.
void MeasureSpectrum(const Sound& sound, int64_t frame, int channel, std::span<uint8_t, kSpectrumBins> spectrum);
