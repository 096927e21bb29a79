/*
 * Turns the shared playback into one reader's snapshot. Each Update advances the playback,
 * compares its running counters with those kept from the last call, and then measures waveform and
 * spectrum at the present frame.
 */
#include "player/plugin/audio_feed.h"

#include <algorithm>
#include <utility>

#include "player/audio/spectrum.h"

namespace {

// Bins jump up and sink back, or noise would make them flicker.
constexpr double kSpectrumFallPerSecond = 700;

}  // namespace

// Starting from the present counts keeps earlier beats and track changes out of the first Update.
AudioFeed::AudioFeed(Playback& playback)
    : m_playback(playback),
      m_time(playback.Time()),
      m_step(playback.Rhythm().StepCount()),
      m_beatCount(playback.Rhythm().BeatCount()),
      m_changeCount(playback.ChangeCount()) {}

void AudioFeed::Update() {
    m_playback.Advance();
    const RhythmDetector& rhythm = m_playback.Rhythm();
    // The exchange stores the new count and hands over the old one, so the peak covers every step
    // since the last call.
    m_level = rhythm.PeakLevelSince(std::exchange(m_step, rhythm.StepCount()));
    m_hadBeat = std::exchange(m_beatCount, rhythm.BeatCount()) != rhythm.BeatCount();
    m_trackChanged = std::exchange(m_changeCount, m_playback.ChangeCount()) != m_playback.ChangeCount();
    m_loudPassage = rhythm.InLoudPassage();

    const double elapsedSeconds = m_playback.Time() - std::exchange(m_time, m_playback.Time());
    for (int channel = 0; channel < kAudioChannels; ++channel) {
        MeasureWaveform(m_playback.PlayingSound(), m_playback.Frame(), channel, m_data.waveform[channel]);
        UpdateSpectrum(channel, elapsedSeconds);
    }
}

void AudioFeed::UpdateSpectrum(int channel, double elapsedSeconds) {
    uint8_t measured[kSpectrumBins];
    MeasureSpectrum(m_playback.PlayingSound(), m_playback.Frame(), channel, measured);
    // At 60 updates a second a bin sinks by 11 each time. The clamp stops time that runs backwards
    // from raising bins.
    const int fall = static_cast<int>(std::clamp(elapsedSeconds * kSpectrumFallPerSecond, 0.0, double{UINT8_MAX}));
    for (int bin = 0; bin < kSpectrumBins; ++bin) {
        uint8_t& shown = m_data.spectrum[channel][bin];
        shown = static_cast<uint8_t>(std::max<int>(measured[bin], shown - fall));
    }
}
