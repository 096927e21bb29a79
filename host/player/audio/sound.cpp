#include "player/audio/sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/files.h"

namespace {

constexpr float kScaleOf32Bits = 0x1p-31f;  // The largest 32-bit sample reads as nearly 1.
constexpr int kSilentUnsigned8 = 128;       // 8-bit samples are unsigned, with silence in the middle.

// A block lasts 0.2 s at 44.1 kHz in stereo of 16 bits. The blocks kept hold the spectrum's window, what the rhythm
// has yet to hear and the sound device's buffers ahead, even at 768 kHz.
constexpr int64_t kBlockBytes = 32 * 1024;
constexpr size_t kKeptBlocks = 64;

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

Sound::Sound(const Format& format, FilePart part)
    : m_format(format),
      m_frameCount(part.size / format.BytesPerFrame()),
      m_file(std::make_shared<const FilePart>(std::move(part))) {}

const std::wstring& Sound::File() const {
    static const std::wstring kInMemory;
    return m_file ? m_file->path : kInMemory;
}

float Sound::Sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= m_frameCount)
        return 0;
    const uint8_t* sample = FindSample(frame * m_format.channels + std::min(channel, m_format.channels - 1));
    if (!sample)
        return 0;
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

bool Sound::Reaches(int64_t frame) const {
    // The read may bring the end nearer, to before that frame's last channel.
    return frame >= 0 && frame < m_frameCount && FindSample(frame * m_format.channels) && frame < m_frameCount;
}

// Null past the end, which a short read of a file brings nearer.
const uint8_t* Sound::FindSample(int64_t index) const {
    const int64_t bytesPerSample = m_format.BytesPerSample();
    const int64_t offset = index * bytesPerSample;
    if (!m_file)
        return m_bytes + offset;

    // Whole samples, so that none lies across two blocks.
    const int64_t blockBytes = kBlockBytes - kBlockBytes % bytesPerSample;
    const int64_t blockOffset = offset - offset % blockBytes;
    const int64_t wanted = std::min(blockBytes, m_file->size - blockOffset);
    const std::span<const uint8_t> block = m_reader.Read(*m_file, blockOffset, wanted);
    if (std::ssize(block) < wanted)
        m_frameCount = std::min(m_frameCount, (blockOffset + std::ssize(block)) / m_format.BytesPerFrame());
    return offset - blockOffset + bytesPerSample <= std::ssize(block) ? block.data() + (offset - blockOffset) : nullptr;
}

Sound::FileReader& Sound::FileReader::operator=(const FileReader& /*other*/) {
    *this = FileReader();
    return *this;
}

std::span<const uint8_t> Sound::FileReader::Read(const FilePart& part, int64_t offset, int64_t size) {
    ++m_useCount;
    if (m_lastBlock < m_blocks.size() && m_blocks[m_lastBlock].offset == offset) {
        m_blocks[m_lastBlock].lastUse = m_useCount;
        return m_blocks[m_lastBlock].bytes;
    }
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i].offset == offset) {
            m_lastBlock = i;
            m_blocks[i].lastUse = m_useCount;
            return m_blocks[i].bytes;
        }
    }

    if (!std::exchange(m_opened, true))
        m_file = OpenFileToRead(part.path);
    if (!m_file)
        return {};
    Block& block = LeastRecentlyUsed();
    block.bytes.resize(static_cast<size_t>(size));
    block.bytes.resize(ReadFileAt(m_file.Get(), part.offset + offset, block.bytes).size());
    block.offset = offset;
    block.lastUse = m_useCount;
    m_lastBlock = static_cast<size_t>(&block - m_blocks.data());
    return block.bytes;
}

Sound::FileReader::Block& Sound::FileReader::LeastRecentlyUsed() {
    if (m_blocks.size() < kKeptBlocks)
        return m_blocks.emplace_back();
    return *std::ranges::min_element(m_blocks, {}, &Block::lastUse);
}
