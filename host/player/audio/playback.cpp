#include "player/audio/playback.h"

#include <chrono>

#include "player/audio/sound_device.h"

namespace {

double SystemSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Playback::Playback(std::vector<Track> tracks) : Playback(std::move(tracks), SystemSeconds) {
    m_wantsDevice = true;
    StartCurrent();
}

Playback::Playback(std::vector<Track> tracks, Clock clock) : m_tracks(std::move(tracks)), m_clock(std::move(clock)) {
    StartCurrent();
}

Playback::~Playback() = default;

void Playback::StartCurrent() {
    m_device.reset();
    if (m_wantsDevice)
        m_device = SoundDevice::Play(Current().sound);
    m_startTime = m_time = m_clock();
    m_frame = 0;
    m_rhythm.Rewind();
}

void Playback::Advance() {
    m_time = m_clock();
    m_frame = FindFrame();
    if (m_frame >= Current().sound.FrameCount()) {
        ++m_changeCount;
        StartCurrent();
    }
    m_rhythm.Listen(Current().sound, m_frame);
}

int64_t Playback::FindFrame() const {
    if (const auto heard = m_device ? m_device->Position() : std::nullopt)
        return *heard;
    return static_cast<int64_t>((m_time - m_startTime) * Current().sound.GetFormat().sampleRate);
}
