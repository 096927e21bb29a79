/*
 * Keeps one track of a list playing and works out which frame of it is heard. The constructor
 * starts the first track that opens; after that each Advance reads the clock, finds the frame,
 * goes on to the next track when the sound no longer reaches that frame, and lets the rhythm
 * detector catch up.
 */
#include "player/audio/playback.h"

#include <chrono>

#include "player/audio/sound_device.h"
#include "player/audio/wav_file.h"

namespace {

double SystemSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The file may have been changed since the list was loaded.
std::optional<Sound> Reopen(const Sound& sound, std::wstring& error) {
    return sound.File().empty() ? sound : OpenWavSound(sound.File(), error);
}

}  // namespace

Playback::Playback(std::vector<Track> tracks, Reporter report)
    : Playback(std::move(tracks), SystemSeconds, Output::Device, std::move(report)) {}

Playback::Playback(std::vector<Track> tracks, Clock clock, Reporter report)
    : Playback(std::move(tracks), std::move(clock), Output::Silent, std::move(report)) {}

Playback::Playback(std::vector<Track> tracks, Clock clock, Output output, Reporter report)
    : m_tracks(std::move(tracks)), m_clock(std::move(clock)), m_output(output), m_report(std::move(report)) {
    StartCurrent();
}

Playback::~Playback() = default;

void Playback::StartCurrent() {
    // The old device goes first, so that its sound has stopped before another is opened.
    m_device.reset();
    m_startTime = m_time = m_clock();
    m_frame = 0;
    m_rhythm.Rewind();
    // Each failure raises m_changeCount, which moves Index() on. With three tracks and a count of
    // 4 it tries tracks 1, 2 and 0, then gives up with the count at 7.
    for (size_t tried = 0; tried < m_tracks.size(); ++tried, ++m_changeCount) {
        std::wstring error;
        Track& track = m_tracks[Index()];
        if (std::optional<Sound> sound = Reopen(track.sound, error)) {
            // Its length and bitrate follow, and its other fields stay as the list was loaded.
            track.sound = *sound;
            m_sound = std::move(*sound);
            if (m_output == Output::Device)
                m_device = SoundDevice::Play(m_sound);
            return;
        }
        if (m_report)
            m_report(error);
    }
    m_sound = {};
    m_canPlay = false;
}

void Playback::Advance() {
    m_time = m_clock();
    if (!m_canPlay)
        return;
    m_frame = FindFrame();
    if (!m_sound.Reaches(m_frame)) {
        ++m_changeCount;
        StartCurrent();
    }
    m_rhythm.Listen(m_sound, m_frame);
}

int64_t Playback::FindFrame() const {
    if (const auto heard = m_device ? m_device->Position() : std::nullopt)
        return *heard;
    // Without a position from the device the clock decides: 2.5 s at 44100 Hz is frame 110250.
    return static_cast<int64_t>((m_time - m_startTime) * m_sound.GetFormat().sampleRate);
}
