// A progressive JPEG of one grey component, made here with tables of one code each: its scans hold no data, so that
// the file's size is that of its segments alone, whatever the picture's.
#pragma once

#include <cstdint>
#include <string>

#include "nq/geometry.h"

namespace jpeg_file {

inline void AppendSegment(std::string& bytes, uint8_t marker, const std::string& body) {
    const size_t length = body.size() + 2;  // The length counts itself.
    bytes += '\xFF';
    bytes += static_cast<char>(marker);
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xFF);
    bytes += body;
}

// A scan of the DC coefficients, then `acScans` of the AC ones.
inline std::string EmptyScansOf(const NQSize& size, int acScans) {
    using namespace std::string_literals;
    const auto twoBytes = [](int32_t value) {
        return std::string{static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    std::string bytes = "\xFF\xD8";
    AppendSegment(bytes, 0xDB, '\0' + std::string(64, '\1'));  // A table of 8-bit steps, all 1.
    // 8 bits a sample, the height, the width, then the one component, sampled 1 x 1 and of table 0.
    AppendSegment(bytes, 0xC2, "\x08"s + twoBytes(size.cy) + twoBytes(size.cx) + "\1\1\x11\0"s);
    const std::string oneCodeOfOneBit = "\1"s + std::string(15, '\0') + '\0';
    AppendSegment(bytes, 0xC4, '\x00' + oneCodeOfOneBit);  // For DC and for AC, each table 0.
    AppendSegment(bytes, 0xC4, '\x10' + oneCodeOfOneBit);
    // The component and its tables; the first and last coefficient, and the bit positions.
    AppendSegment(bytes, 0xDA, "\1\1\0\0\0\0"s);
    for (int scan = 0; scan < acScans; ++scan)
        AppendSegment(bytes, 0xDA, "\1\1\0\1\x3F\0"s);
    return bytes + "\xFF\xD9";
}

}  // namespace jpeg_file
