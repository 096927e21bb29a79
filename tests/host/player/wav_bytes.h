#pragma once

#include <cstdint>
#include <string>

template <typename... Numbers>
std::string RawBytes(Numbers... numbers) {
    return (std::string(reinterpret_cast<const char*>(&numbers), sizeof(numbers)) + ...);
}

inline std::string Chunk(const std::string& id, const std::string& content) {
    return id + RawBytes(static_cast<uint32_t>(content.size())) + content + std::string(content.size() % 2, '\0');
}

inline std::string FormatFields(uint16_t tag, uint16_t channels, uint16_t bits) {
    constexpr uint32_t kSampleRate = 8000;
    const auto frameBytes = static_cast<uint16_t>(channels * bits / 8);
    return RawBytes(tag, channels, kSampleRate, kSampleRate * frameBytes, frameBytes, bits);
}

// Before the samples of WavBytes with no other chunks: the file's header, the format chunk and the data chunk's header.
constexpr int kWavHeaderBytes = 44;

inline std::string WavBytes(const std::string& format, const std::string& samples,
                            const std::string& otherChunks = "") {
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + otherChunks + Chunk("data", samples));
}
