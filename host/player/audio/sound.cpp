#include "player/audio/sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kScaleOf32Bits = 0x1p-31f;  // The largest 32-bit sample reads as nearly 1.
constexpr int kSilentUnsigned8 = 128;       // 8-bit samples are unsigned, with silence in the middle.

// The top `Bytes` bytes of a 32-bit sample, lowest first.
template <size_t Bytes>
float ReadSigned(const uint8_t* bytes) {
    int32_t value = 0;
    std::memcpy(reinterpret_cast<uint8_t*>(&value) + sizeof(value) - Bytes, bytes, Bytes);
    return static_cast<float>(value) * kScaleOf32Bits;
}

float ReadFloat(const uint8_t* bytes) {
    float value = 0;
    std::memcpy(&value, bytes, sizeof(value));
    return std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

int Sound::Format::BytesPerSample() const {
    constexpr int kBytes[] = {1, 2, 3, 4, 4};  // In the order of Encoding.
    return kBytes[static_cast<int>(encoding)];
}

Sound::Sound(const Format& format, std::span<const uint8_t> bytes, std::shared_ptr<const void> owner)
    : m_format(format),
      m_bytes(bytes.data()),
      m_frameCount(std::ssize(bytes) / format.BytesPerFrame()),
      m_owner(std::move(owner)) {}

Sound::Sound(std::vector<int16_t> samples, int sampleRate) {
    const auto owner = std::make_shared<const std::vector<int16_t>>(std::move(samples));
    const std::span bytes(reinterpret_cast<const uint8_t*>(owner->data()), owner->size() * sizeof(int16_t));
    *this = Sound({Encoding::Signed16, kAudioChannels, sampleRate}, bytes, owner);
}

float Sound::Sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= m_frameCount)
        return 0;
    const int64_t index = frame * m_format.channels + std::min(channel, m_format.channels - 1);
    const uint8_t* sample = m_bytes + index * m_format.BytesPerSample();
    switch (m_format.encoding) {
    case Encoding::Unsigned8:
        return static_cast<float>(*sample - kSilentUnsigned8) / kSilentUnsigned8;
    case Encoding::Signed16:
        return ReadSigned<2>(sample);
    case Encoding::Signed24:
        return ReadSigned<3>(sample);
    case Encoding::Signed32:
        return ReadSigned<4>(sample);
    case Encoding::Float32:
        return ReadFloat(sample);
    }
    return 0;
}
