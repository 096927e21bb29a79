// GIF files made here, frame by frame, for the tests and the benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nq/geometry.h"

struct GifFrame {
    NQRect place;                   // On the screen.
    std::vector<uint8_t> indices;   // A colour's index for each pixel of `place`, row by row from the top.
    std::vector<uint32_t> colours;  // Its own table, of 0xRRGGBB; empty for the screen's.
    int transparentIndex = -1;      // None when negative.
    bool interlaced = false;
};

namespace gif_file {

constexpr uint8_t kHasColourTable = 0x80;  // In the flags of the screen and of a frame.
constexpr int kMostCodeBits = 12;
constexpr uint32_t kMostCodes = 1u << kMostCodeBits;

inline void AppendLittleEndian16(std::string& bytes, int32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

// The bits of a table of at least two colours, and of at least `colours`.
inline int TableBits(size_t colours) {
    int bits = 1;
    while (size_t{1} << bits < colours)
        ++bits;
    return bits;
}

inline void AppendColourTable(std::string& bytes, std::span<const uint32_t> colours) {
    const size_t entries = size_t{1} << TableBits(colours.size());
    for (size_t index = 0; index < entries; ++index) {
        const uint32_t colour = index < colours.size() ? colours[index] : 0;
        bytes += static_cast<char>(colour >> 16 & 0xFF);
        bytes += static_cast<char>(colour >> 8 & 0xFF);
        bytes += static_cast<char>(colour & 0xFF);
    }
}

// The run of sub-blocks of at most 255 bytes each, and the empty one that ends it.
inline void AppendSubBlocks(std::string& bytes, std::string_view data) {
    constexpr size_t kLongestBlock = 255;
    for (size_t at = 0; at < data.size(); at += kLongestBlock) {
        const size_t length = std::min(kLongestBlock, data.size() - at);
        bytes += static_cast<char>(length);
        bytes.append(data.substr(at, length));
    }
    bytes += '\0';
}

// Variable-length LZW, least significant bit first, which starts again when all 4,096 codes are taken.
inline std::string Compress(std::span<const uint8_t> indices, int leastCodeBits) {
    std::string packed;
    uint32_t pending = 0;
    int pendingBits = 0;
    int codeBits = leastCodeBits + 1;
    const auto put = [&](uint32_t code) {
        pending |= code << pendingBits;
        for (pendingBits += codeBits; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            packed += static_cast<char>(pending & 0xFF);
    };
    const uint32_t clear = 1u << leastCodeBits;
    const uint32_t end = clear + 1;
    // The code of each string that is one known string and one index more, by that string's code and the index.
    std::vector<uint16_t> codes(size_t{kMostCodes} << 8, 0);
    std::vector<size_t> taken;
    uint32_t nextCode = end + 1;
    put(clear);
    uint32_t string = indices.empty() ? 0 : indices[0];
    for (size_t at = 1; at < indices.size(); ++at) {
        const size_t key = size_t{string} << 8 | indices[at];
        if (codes[key] != 0) {
            string = codes[key];
            continue;
        }
        put(string);
        const uint32_t code = nextCode++;
        codes[key] = static_cast<uint16_t>(code);
        taken.push_back(key);
        if (code >= 1u << codeBits)
            ++codeBits;
        if (code == kMostCodes - 1) {
            put(clear);
            for (const size_t each : taken)
                codes[each] = 0;
            taken.clear();
            codeBits = leastCodeBits + 1;
            nextCode = end + 1;
        }
        string = indices[at];
    }
    if (!indices.empty())
        put(string);
    put(end);
    if (pendingBits > 0)
        packed += static_cast<char>(pending & 0xFF);
    return packed;
}

// The rows of every eighth from the first, of every eighth from the fifth, of every fourth from the third, and then
// the rest.
inline std::vector<uint8_t> Interlaced(const GifFrame& frame) {
    const int32_t width = frame.place.Width();
    std::vector<uint8_t> rows;
    for (const auto& [first, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
        for (int32_t y = first; y < frame.place.Height(); y += step) {
            const auto row = frame.indices.begin() + ptrdiff_t{y} * width;
            rows.insert(rows.end(), row, row + width);
        }
    }
    return rows;
}

}  // namespace gif_file

// Blocks in the order that they are added; Finish adds the trailer.
class GifWriter {
public:
    GifWriter(NQSize screen, std::vector<uint32_t> colours) : m_colours(std::move(colours)) {
        m_bytes = "GIF89a";
        gif_file::AppendLittleEndian16(m_bytes, screen.cx);
        gif_file::AppendLittleEndian16(m_bytes, screen.cy);
        constexpr uint8_t kEightBitChannels = 0x70;
        const auto bits = static_cast<uint8_t>(gif_file::TableBits(m_colours.size()) - 1);
        m_bytes += static_cast<char>(m_colours.empty() ? kEightBitChannels
                                                       : gif_file::kHasColourTable | kEightBitChannels | bits);
        m_bytes += std::string(2, '\0');  // The background, and no aspect ratio.
        if (!m_colours.empty())
            gif_file::AppendColourTable(m_bytes, m_colours);
    }

    // Each text a sub-block of its own, of at most 255 bytes.
    void AddExtension(uint8_t label, std::initializer_list<std::string_view> subBlocks) {
        m_bytes += '\x21';
        m_bytes += static_cast<char>(label);
        for (const std::string_view subBlock : subBlocks) {
            m_bytes += static_cast<char>(subBlock.size());
            m_bytes.append(subBlock);
        }
        m_bytes += '\0';
    }

    // A graphic control extension before the frame when it has a transparent colour. The frame is compressed once
    // however often it is added.
    void AddFrame(const GifFrame& frame, int times = 1) {
        std::string block;
        if (frame.transparentIndex >= 0) {
            // Of four bytes: that there is a transparent colour, no delay, the colour, then the end of the block.
            const char control[] = {
                '\x21', '\xF9', '\x04', '\x01', '\0', '\0', static_cast<char>(frame.transparentIndex), '\0'};
            block.append(control, sizeof control);
        }
        block += '\x2C';
        gif_file::AppendLittleEndian16(block, frame.place.left);
        gif_file::AppendLittleEndian16(block, frame.place.top);
        gif_file::AppendLittleEndian16(block, frame.place.Width());
        gif_file::AppendLittleEndian16(block, frame.place.Height());
        const std::vector<uint32_t>& colours = frame.colours.empty() ? m_colours : frame.colours;
        const int tableBits = gif_file::TableBits(colours.size());
        constexpr uint8_t kInterlaced = 0x40;
        block += static_cast<char>((frame.colours.empty() ? 0 : gif_file::kHasColourTable | (tableBits - 1)) |
                                   (frame.interlaced ? kInterlaced : 0));
        if (!frame.colours.empty())
            gif_file::AppendColourTable(block, frame.colours);
        const int leastCodeBits = std::max(tableBits, 2);
        block += static_cast<char>(leastCodeBits);
        gif_file::AppendSubBlocks(
            block, gif_file::Compress(frame.interlaced ? gif_file::Interlaced(frame) : frame.indices, leastCodeBits));
        for (int time = 0; time < times; ++time)
            m_bytes += block;
    }

    [[nodiscard]] std::string Finish() && { return std::move(m_bytes) + '\x3B'; }

private:
    std::string m_bytes;
    std::vector<uint32_t> m_colours;
};
