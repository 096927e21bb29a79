#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/unique_handle.h"
#include "player/audio/sound.h"

// Plays one sound on the default device for as long as it exists. A thread of its own feeds the device, so the sound
// goes on whatever the user interface is busy with.
class SoundDevice {
public:
    // Null when there is no device that takes the sound.
    [[nodiscard]] static std::unique_ptr<SoundDevice> Play(const Sound& sound);
    ~SoundDevice();

    // The frame being heard. Nothing once the device has gone away.
    [[nodiscard]] std::optional<int64_t> Position() const;

private:
    struct Buffer {
        WAVEHDR header{};
        std::vector<int16_t> samples;
    };

    static constexpr size_t kBufferCount = 4;

    explicit SoundDevice(const Sound& sound) : m_sound(sound) {}
    [[nodiscard]] bool Open();
    void Feed();
    [[nodiscard]] bool Queue(Buffer& buffer);

    const Sound m_sound;
    UniqueHandle m_bufferDone{::CreateEventW(nullptr, FALSE, TRUE, nullptr)};
    UniqueResource<HWAVEOUT, ::waveOutClose> m_device;
    std::array<Buffer, kBufferCount> m_buffers;
    int64_t m_nextFrame = 0;
    std::atomic<bool> m_running = true;
    std::thread m_feeder;
};
