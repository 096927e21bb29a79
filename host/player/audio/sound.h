#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/unique_handle.h"
#include "nq/player.h"

// Interleaved PCM samples, held in memory or read from a file a block at a time, as the file holds them at that time.
// Copies share the samples but not what has been read of a file: each reads on its own, so one copy may be read on one
// thread while another is read on another, but one copy only on one thread at a time.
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

    // Where the samples lie in a file.
    struct FilePart {
        std::wstring path;
        int64_t offset = 0;
        int64_t size = 0;  // In bytes.
    };

    Sound() = default;
    // `owner` keeps the bytes alive.
    Sound(const Format& format, std::span<const uint8_t> bytes, std::shared_ptr<const void> owner);
    // Left and right in turn.
    Sound(std::vector<int16_t> samples, int sampleRate);
    // The file is opened at the first read.
    Sound(const Format& format, FilePart part);

    [[nodiscard]] const Format& GetFormat() const { return m_format; }
    // Those of a file end early where a read of it comes back short or fails: it has been cut, or cannot be read.
    [[nodiscard]] int64_t FrameCount() const { return m_frameCount; }
    // Empty for samples held in memory.
    [[nodiscard]] const std::wstring& File() const;

    // From -1 to 1; silence before the start and after the end. A mono sound is the same on both channels.
    [[nodiscard]] float Sample(int64_t frame, int channel) const;
    // Whether the sound goes on at that frame. Reads it, so that a file that has been cut ends there.
    [[nodiscard]] bool Reaches(int64_t frame) const;

private:
    // The blocks of a file that one copy has read last: a few, so that what is heard, analysed and queued ahead is
    // read once.
    class FileReader {
    public:
        FileReader() = default;
        // A copy reads for itself.
        FileReader(const FileReader& /*other*/) {}
        FileReader& operator=(const FileReader& /*other*/);
        FileReader(FileReader&&) = default;
        FileReader& operator=(FileReader&&) = default;

        // The bytes of the part from `offset` on, up to `size`. Fewer where the file ends or cannot be read.
        [[nodiscard]] std::span<const uint8_t> Read(const FilePart& part, int64_t offset, int64_t size);

    private:
        struct Block {
            int64_t offset = -1;
            std::vector<uint8_t> bytes;
            int64_t lastUse = 0;
        };

        [[nodiscard]] Block& LeastRecentlyUsed();

        UniqueHandle m_file;
        bool m_opened = false;
        std::vector<Block> m_blocks;
        size_t m_lastBlock = 0;
        int64_t m_useCount = 0;
    };

    [[nodiscard]] const uint8_t* FindSample(int64_t index) const;

    Format m_format;
    const uint8_t* m_bytes = nullptr;  // Of samples in memory.
    mutable int64_t m_frameCount = 0;
    std::shared_ptr<const void> m_owner;
    std::shared_ptr<const FilePart> m_file;
    mutable FileReader m_reader;
};
