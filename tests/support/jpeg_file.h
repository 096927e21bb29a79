// JPEGs, of one grey component unless said otherwise, made here from their segments with tables of one code each: a
// scan that gives no values holds no data, so that the file's size is that of its segments alone, whatever the
// picture's.
#pragma once

#include <cstdint>
#include <string>

#include "nq/geometry.h"

namespace jpeg_file {

using namespace std::string_literals;

constexpr uint8_t kBaseline = 0xC0;
constexpr uint8_t kProgressive = 0xC2;
constexpr uint8_t kHuffmanTables = 0xC4;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kRestartInterval = 0xDD;
constexpr uint8_t kApplication1 = 0xE1;
const std::string kStartOfImage = "\xFF\xD8";
const std::string kEndOfImage = "\xFF\xD9";
constexpr int kBlockSide = 8;

inline std::string TwoBytes(int32_t value) {
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::string SegmentOf(uint8_t marker, const std::string& body) {
    return "\xFF"s + static_cast<char>(marker) + TwoBytes(static_cast<int32_t>(body.size()) + 2) + body;
}

inline void AppendSegment(std::string& bytes, uint8_t marker, const std::string& body) {
    bytes += SegmentOf(marker, body);
}

// A table of 8-bit steps, all 1, then Huffman tables of one code of one bit each: for DC and for AC, table 0 gives
// nothing (no difference, the end of the block) and table 1 a value of 8 bits.
inline std::string Tables() {
    const auto oneCodeOfOneBit = [](char value) { return "\1"s + std::string(15, '\0') + value; };
    return SegmentOf(0xDB, '\0' + std::string(64, '\1')) + SegmentOf(kHuffmanTables, '\x00' + oneCodeOfOneBit(0)) +
           SegmentOf(kHuffmanTables, '\x10' + oneCodeOfOneBit(0)) +
           SegmentOf(kHuffmanTables, '\x01' + oneCodeOfOneBit(8)) +
           SegmentOf(kHuffmanTables, '\x11' + oneCodeOfOneBit(8));
}

// 8 bits a sample, the height, the width, then a component for each of `samplings`, numbered from 1 and of table 0:
// its horizontal sampling factor in the high four bits, its vertical in the low.
inline std::string SampledFrameOf(const NQSize& size, uint8_t marker, const std::string& samplings) {
    std::string body = "\x08"s + TwoBytes(size.cy) + TwoBytes(size.cx) + static_cast<char>(samplings.size());
    for (size_t component = 0; component < samplings.size(); ++component)
        body += static_cast<char>(component + 1) + samplings.substr(component, 1) + '\0';
    return SegmentOf(marker, body);
}

// Each component sampled 1 x 1.
inline std::string FrameOf(const NQSize& size, uint8_t marker = kProgressive, int components = 1) {
    return SampledFrameOf(size, marker, std::string(components, '\x11'));
}

// Of blocks; 0 for none.
inline std::string RestartIntervalOf(int32_t blocks) {
    return SegmentOf(kRestartInterval, TwoBytes(blocks));
}

// The heads of scans that give no values: the component and its tables, the first and last coefficient, and the bit
// positions.
inline std::string EmptyDcScanOfNumbers(const std::string& numbers) {
    std::string head(1, static_cast<char>(numbers.size()));
    for (const char number : numbers)
        head += number + "\0"s;
    return SegmentOf(kStartOfScan, head + "\0\0\0"s);
}
// Of the components numbered from 1.
inline std::string EmptyDcScanOf(int components) {
    std::string numbers;
    for (int component = 1; component <= components; ++component)
        numbers += static_cast<char>(component);
    return EmptyDcScanOfNumbers(numbers);
}
const std::string kEmptyDcScan = EmptyDcScanOf(1);
const std::string kEmptyAcScan = SegmentOf(kStartOfScan, "\1\1\0\1\x3F\0"s);

// A scan whose every block has a value of 128, from the tables 1: the first AC coefficient of a progressive picture,
// the DC difference of a baseline one. So the picture shows whether the decoder read this scan. A restart marker
// follows every `restartInterval` blocks.
inline std::string ShownScanOf(int32_t blocks, uint8_t frame = kProgressive, int32_t restartInterval = 0) {
    const bool isBaseline = frame == kBaseline;
    const std::string blockBits = isBaseline ? "0100000000" : "010000000";  // The code, the value, the end of block.
    std::string data;
    std::string bits;
    const auto flush = [&] {
        bits.resize((bits.size() + 7) / 8 * 8, '1');  // Data ends in whole bytes, filled with ones.
        for (size_t at = 0; at < bits.size(); at += 8)
            data += static_cast<char>(std::stoi(bits.substr(at, 8), nullptr, 2));
        bits.clear();
    };
    for (int32_t block = 0; block < blocks; ++block) {
        if (restartInterval > 0 && block > 0 && block % restartInterval == 0) {
            flush();
            data += "\xFF"s + static_cast<char>(0xD0 + (block / restartInterval - 1) % 8);
        }
        bits += blockBits;
    }
    flush();
    const std::string head = isBaseline ? "\1\1\x10\0\x3F\0"s : "\1\1\1\1\1\0"s;
    return SegmentOf(kStartOfScan, head) + data;
}

inline std::string EmptyAcScans(int count) {
    std::string scans;
    for (int scan = 0; scan < count; ++scan)
        scans += kEmptyAcScan;
    return scans;
}

// A progressive picture: a scan of the DC coefficients, then `acScans` of the AC ones.
inline std::string EmptyScansOf(const NQSize& size, int acScans) {
    return kStartOfImage + Tables() + FrameOf(size) + kEmptyDcScan + EmptyAcScans(acScans) + kEndOfImage;
}

// The start of the image, the tables and `segments`, then the end of the image.
inline std::string JpegOf(const std::string& segments) {
    return kStartOfImage + Tables() + segments + kEndOfImage;
}

// Two bytes that read as the length of a segment whose body is `bytes`.
inline std::string LengthOver(const std::string& bytes) {
    return TwoBytes(static_cast<int32_t>(bytes.size()) + 2);
}

// FF 00 after the tables, then two bytes that read as a length over `hidden`, then a frame of 1 x 1 and its scan. The
// decoder passes over FF 00 and reads on into `hidden`, which holds the frame that it decodes.
inline std::string BehindStrayBytes(const std::string& hidden) {
    return kStartOfImage + Tables() + "\xFF\0"s + LengthOver(hidden) + hidden + FrameOf({1, 1}) + kEmptyDcScan +
           kEndOfImage;
}

// A progressive picture with a restart interval, whose first scan's data holds a marker kept back (FF 02) and two
// bytes that read as a length over `hiddenScans` more. The decoder, looking for the next restart, reads on into them.
inline std::string ScansBehindAMarkerKeptBack(const NQSize& size, int hiddenScans) {
    const std::string hidden = EmptyAcScans(hiddenScans);
    return JpegOf(FrameOf(size) + RestartIntervalOf(1) + kEmptyDcScan + "\xFF\x02"s + LengthOver(hidden) + hidden);
}

}  // namespace jpeg_file
