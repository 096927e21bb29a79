/*
 * Plays a sound through a few buffers that a second thread keeps filled. Play opens the device and
 * starts the thread, which sleeps on an event until a buffer is done and then refills those no
 * longer queued. The destructor ends the thread before it takes the buffers back.
 */
#include "player/audio/sound_device.h"

namespace {

constexpr int kBuffersPerSecond = 10;
constexpr WORD kBitsPerSample = 8 * sizeof(int16_t);
constexpr WORD kBytesPerFrame = kAudioChannels * sizeof(int16_t);

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Play(const Sound& sound) {
    std::unique_ptr<SoundDevice> device(new SoundDevice(sound));
    return device->Open() ? std::move(device) : nullptr;
}

bool SoundDevice::Open() {
    const DWORD rate = m_sound.GetFormat().sampleRate;
    const WAVEFORMATEX format{WAVE_FORMAT_PCM, kAudioChannels, rate, rate * kBytesPerFrame,
                              kBytesPerFrame,  kBitsPerSample, 0};
    if (::waveOutOpen(m_device.Put(), WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_bufferDone.Get()), 0,
                      CALLBACK_EVENT) != MMSYSERR_NOERROR)
        return false;

    for (Buffer& buffer : m_buffers) {
        // At 44100 Hz this is 4410 frames, or 8820 samples. The header points into the vector,
        // which must not be resized after this.
        buffer.samples.resize(rate / kBuffersPerSecond * kAudioChannels);
        buffer.header.lpData = reinterpret_cast<char*>(buffer.samples.data());
        buffer.header.dwBufferLength = static_cast<DWORD>(buffer.samples.size() * sizeof(int16_t));
        ::waveOutPrepareHeader(m_device.Get(), &buffer.header, sizeof(WAVEHDR));
    }
    m_feeder = std::thread(&SoundDevice::Feed, this);
    return true;
}

SoundDevice::~SoundDevice() {
    if (!m_feeder.joinable())
        return;
    // Cleared before the event is set, so that the woken thread sees it and leaves.
    m_running = false;
    ::SetEvent(m_bufferDone.Get());
    // Once the thread has ended nothing more is queued, and the reset then returns the queued
    // buffers, which could not be unprepared while the device held them.
    m_feeder.join();
    ::waveOutReset(m_device.Get());
    for (Buffer& buffer : m_buffers)
        ::waveOutUnprepareHeader(m_device.Get(), &buffer.header, sizeof(WAVEHDR));
}

// Silence follows the sound, so that the position passes its end.
void SoundDevice::Feed() {
    // The event is created set, so the first pass fills every buffer without waiting.
    while (::WaitForSingleObject(m_bufferDone.Get(), INFINITE) == WAIT_OBJECT_0 && m_running) {
        for (Buffer& buffer : m_buffers) {
            // One wake may stand for several finished buffers, so each is checked.
            if (!(buffer.header.dwFlags & WHDR_INQUEUE) && !Queue(buffer)) {
                m_running = false;
                return;
            }
        }
    }
}

bool SoundDevice::Queue(Buffer& buffer) {
    for (size_t i = 0; i < buffer.samples.size(); ++m_nextFrame) {
        for (int channel = 0; channel < kAudioChannels; ++channel)
            buffer.samples[i++] = static_cast<int16_t>(m_sound.Sample(m_nextFrame, channel) * INT16_MAX);
    }
    return ::waveOutWrite(m_device.Get(), &buffer.header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
}

std::optional<int64_t> SoundDevice::Position() const {
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    // The device may answer in another unit than the one asked for.
    if (!m_running || ::waveOutGetPosition(m_device.Get(), &time, sizeof(time)) != MMSYSERR_NOERROR ||
        time.wType != TIME_SAMPLES)
        return std::nullopt;
    return time.u.sample;
}
