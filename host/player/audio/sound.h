#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "nq/player.h"

// Interleaved PCM samples. Copies share them.
class Sound {
public:
    enum class Encoding { Unsigned8, Signed16, Signed24, Signed32, Float32 };

    struct Format {
        Encoding encoding = Encoding::Signed16;
        int channels = kAudioChannels;
        int sampleRate = 44100;

        [[nodiscard]] int BytesPerSample() const;
        [[nodiscard]] int BytesPerFrame() const { return BytesPerSample() * channels; }
    };

    Sound() = default;
    // `owner` keeps the bytes alive.
    Sound(const Format& format, std::span<const uint8_t> bytes, std::shared_ptr<const void> owner);
    // Left and right in turn.
    Sound(std::vector<int16_t> samples, int sampleRate);

    [[nodiscard]] const Format& GetFormat() const { return m_format; }
    [[nodiscard]] int64_t FrameCount() const { return m_frameCount; }

    // From -1 to 1; silence before the start and after the end. A mono sound is the same on both channels.
    [[nodiscard]] float Sample(int64_t frame, int channel) const;

private:
    Format m_format;
    const uint8_t* m_bytes = nullptr;
    int64_t m_frameCount = 0;
    std::shared_ptr<const void> m_owner;
};
