// Icon and cursor files made here, entry by entry, for the tests and the benchmarks: bitmap entries and PNG entries,
// also of sizes and fields that no real file has.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nq/geometry.h"

// A bitmap entry's picture and its mask.
struct IconBitmap {
    NQSize size;
    uint16_t bitsPerPixel = 32;     // 8 with a table of colours, or 24 or 32 without one.
    std::vector<uint32_t> pixels;   // Row by row from the top: 0xAARRGGBB, or at 8 bits an index into `colours`.
    std::vector<uint32_t> colours;  // 0xRRGGBB.
    std::vector<bool> masked;       // Transparent where true, row by row from the top; nothing is when empty.
};

namespace icon_file {

constexpr uint16_t kIcon = 1;  // The kinds of directory.
constexpr uint16_t kCursor = 2;
constexpr size_t kCountAt = 4;
constexpr size_t kFirstEntryLengthAt = 14;
constexpr size_t kFirstEntryOffsetAt = 18;
constexpr uint32_t kEightBitRuns = 1;  // A bitmap's compression.
constexpr uint8_t kGrey = 0;           // A PNG's colour types.
constexpr uint8_t kRgba = 6;

inline void AppendLittleEndian(std::string& bytes, uint32_t value, int length) {
    for (int at = 0; at < length; ++at)
        bytes += static_cast<char>(value >> 8 * at & 0xFF);
}

inline void AppendBigEndian32(std::string& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>(value >> shift & 0xFF);
}

// A bitmap entry's information header: `rows` counts the image's rows and then the mask's, and `colours` the table
// that follows it.
inline std::string BitmapHeader(int32_t width, int32_t rows, uint16_t bitsPerPixel, uint32_t compression = 0,
                                uint32_t colours = 0) {
    constexpr uint32_t kHeaderBytes = 40;
    std::string header;
    AppendLittleEndian(header, kHeaderBytes, 4);
    AppendLittleEndian(header, static_cast<uint32_t>(width), 4);
    AppendLittleEndian(header, static_cast<uint32_t>(rows), 4);
    AppendLittleEndian(header, 1, 2);  // One plane.
    AppendLittleEndian(header, bitsPerPixel, 2);
    AppendLittleEndian(header, compression, 4);
    header.append(12, '\0');  // The size of the rows, which uncompressed ones may leave out, and no resolution.
    AppendLittleEndian(header, colours, 4);
    AppendLittleEndian(header, 0, 4);  // Every colour important.
    return header;
}

// Rows from the bottom up, as bitmaps keep them, each padded to whole words; the mask's, of a bit a pixel, after the
// image's.
inline std::string BitmapEntry(const IconBitmap& bitmap) {
    const auto [width, height] = bitmap.size;
    std::string entry =
        BitmapHeader(width, 2 * height, bitmap.bitsPerPixel, 0, static_cast<uint32_t>(bitmap.colours.size()));
    for (const uint32_t colour : bitmap.colours)
        AppendLittleEndian(entry, colour, 4);
    const auto padRow = [&] { entry.append((4 - entry.size() % 4) % 4, '\0'); };
    for (int32_t y = height; y-- > 0;) {
        for (int32_t x = 0; x < width; ++x)
            AppendLittleEndian(entry, bitmap.pixels[size_t{1} * y * width + x], bitmap.bitsPerPixel / 8);
        padRow();
    }
    for (int32_t y = height; y-- > 0;) {
        for (int32_t x = 0; x < width; x += 8) {
            uint8_t bits = 0;
            for (int32_t bit = 0; bit < 8 && x + bit < width; ++bit) {
                if (!bitmap.masked.empty() && bitmap.masked[size_t{1} * y * width + x + bit])
                    bits |= 0x80 >> bit;
            }
            entry += static_cast<char>(bits);
        }
        padRow();
    }
    return entry;
}

// Of eight bits a pixel in runs: the first `filledRows` rows from the bottom in runs of `colour`, then the end of the
// bitmap. The codec makes a picture of the header's size however few rows the file holds, and leaves the others as
// its memory had them. `rows` as the header gives them, the image's and the mask's.
inline std::string RunsEntry(int32_t width, int32_t rows, uint32_t colour = 0, int32_t filledRows = 0) {
    constexpr uint32_t kColours = 256;
    constexpr int32_t kLongestRun = 255;
    std::string entry = BitmapHeader(width, rows, 8, kEightBitRuns, kColours);
    AppendLittleEndian(entry, colour, 4);
    entry.append(size_t{kColours - 1} * 4, '\0');
    for (int32_t row = 0; row < filledRows; ++row) {
        for (int32_t x = 0; x < width; x += kLongestRun) {
            entry += static_cast<char>(std::min(kLongestRun, width - x));
            entry += '\0';  // The index of `colour`.
        }
        entry.append(2, '\0');  // The end of the row.
    }
    entry.append("\0\1", 2);
    return entry;
}

// Of a PNG's chunk, a bit at a time.
inline uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

constexpr std::string_view kZlibHead = "\x78\x01";  // Deflate with a window of 32 KB, no dictionary.
constexpr uint32_t kAdlerModulus = 65521;

// A zlib stream of the data as it stands, in blocks that are stored.
inline std::string ZlibStored(std::string_view data) {
    constexpr size_t kLongestBlock = 0xFFFF;
    std::string stream(kZlibHead);
    size_t at = 0;
    do {
        const size_t length = std::min(kLongestBlock, data.size() - at);
        stream += static_cast<char>(at + length == data.size() ? 1 : 0);  // Whether it is the last.
        AppendLittleEndian(stream, static_cast<uint32_t>(length), 2);
        AppendLittleEndian(stream, static_cast<uint32_t>(~length), 2);
        stream.append(data.substr(at, length));
        at += length;
    } while (at < data.size());
    uint32_t low = 1;
    uint32_t high = 0;
    for (const char byte : data) {
        low = (low + static_cast<uint8_t>(byte)) % kAdlerModulus;
        high = (high + low) % kAdlerModulus;
    }
    AppendBigEndian32(stream, high << 16 | low);
    return stream;
}

// A zlib stream of `count` zero bytes, in one block of the fixed codes: a zero, then copies of 258 bytes from one byte
// back. It is made at once for a gigabyte, which a compressor takes seconds to go through.
inline std::string ZlibOfZeros(uint64_t count) {
    constexpr uint32_t kZero = 0x30;  // Codes of 8 bits.
    constexpr uint32_t kLongestCopy = 0xC5;
    constexpr uint64_t kLongestCopyBytes = 258;
    constexpr int kDistanceBits = 5;  // Of distance 1, whose code is 0.
    constexpr int kEndBits = 7;       // Of the end of the block, whose code is 0.
    std::string stream(kZlibHead);
    uint64_t pending = 0;
    int pendingBits = 0;
    const auto put = [&](uint32_t value, int bits) {
        pending |= uint64_t{value} << pendingBits;
        for (pendingBits += bits; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            stream += static_cast<char>(pending & 0xFF);
    };
    const auto putCode = [&](uint32_t code, int bits) {  // Most significant bit first.
        uint32_t reversed = 0;
        for (int bit = 0; bit < bits; ++bit)
            reversed |= (code >> bit & 1) << (bits - 1 - bit);
        put(reversed, bits);
    };
    put(0b011, 3);  // The last block, of the fixed codes.
    uint64_t left = count;
    if (left > 0) {
        putCode(kZero, 8);
        --left;
    }
    for (; left >= kLongestCopyBytes; left -= kLongestCopyBytes) {
        putCode(kLongestCopy, 8);
        putCode(0, kDistanceBits);
    }
    for (; left > 0; --left)
        putCode(kZero, 8);
    putCode(0, kEndBits);
    if (pendingBits > 0)
        stream += static_cast<char>(pending & 0xFF);
    AppendBigEndian32(stream, static_cast<uint32_t>(count % kAdlerModulus) << 16 | 1);
    return stream;
}

inline std::string PngChunk(std::string_view kind, std::string_view data) {
    std::string chunk;
    AppendBigEndian32(chunk, static_cast<uint32_t>(data.size()));
    chunk.append(kind);
    chunk.append(data);
    AppendBigEndian32(chunk, Crc32(std::string_view(chunk).substr(4)));
    return chunk;
}

// Of rows that are already filtered and compressed.
inline std::string Png(NQSize size, uint8_t depth, uint8_t colourType, std::string_view compressedRows) {
    std::string header;
    AppendBigEndian32(header, static_cast<uint32_t>(size.cx));
    AppendBigEndian32(header, static_cast<uint32_t>(size.cy));
    header += static_cast<char>(depth);
    header += static_cast<char>(colourType);
    header.append(3, '\0');  // Deflate, the five filters, no interlacing.
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) + PngChunk("IDAT", compressedRows) + PngChunk("IEND", "");
}

// Of 8 bits a channel with alpha, from pixels of 0xAARRGGBB row by row from the top, none of the rows filtered.
inline std::string PngEntry(NQSize size, std::span<const uint32_t> pixels) {
    std::string rows;
    for (int32_t y = 0; y < size.cy; ++y) {
        rows += '\0';
        for (int32_t x = 0; x < size.cx; ++x) {
            const uint32_t pixel = pixels[size_t{1} * y * size.cx + x];
            for (const int shift : {16, 8, 0, 24})
                rows += static_cast<char>(pixel >> shift & 0xFF);
        }
    }
    return Png(size, 8, kRgba, ZlibStored(rows));
}

// With a transparent colour, of the bytes that the PNG's colour type gives it, after the header's chunk.
inline std::string WithTransparentColour(std::string png, std::string_view colour) {
    constexpr size_t kPastHeaderChunk = 8 + 25;
    return png.insert(kPastHeaderChunk, PngChunk("tRNS", colour));
}

// Every byte of every row zero: black, or transparent. Of grey or of RGBA.
inline std::string ZeroPngEntry(NQSize size, uint8_t depth, uint8_t colourType) {
    const uint64_t channels = colourType == kRgba ? 4 : 1;
    const uint64_t rowBytes = 1 + (uint64_t{static_cast<uint32_t>(size.cx)} * depth * channels + 7) / 8;
    return Png(size, depth, colourType, ZlibOfZeros(rowBytes * static_cast<uint32_t>(size.cy)));
}

}  // namespace icon_file

// Entries in the order in which they are added, all after the directory.
class IconWriter {
public:
    explicit IconWriter(uint16_t kind = icon_file::kIcon) : m_kind(kind) {}

    // With the size that the directory gives, which the codec does not read; 0 stands for 256.
    void AddEntry(std::string data, NQSize listedSize = {}) { m_entries.emplace_back(std::move(data), listedSize); }

    [[nodiscard]] std::string Finish() && {
        using icon_file::AppendLittleEndian;
        constexpr size_t kDirectoryHeadBytes = 6;
        constexpr size_t kEntryBytes = 16;
        constexpr NQPoint kHotSpot{3, 5};
        std::string bytes;
        AppendLittleEndian(bytes, 0, 2);
        AppendLittleEndian(bytes, m_kind, 2);
        AppendLittleEndian(bytes, static_cast<uint32_t>(m_entries.size()), 2);
        size_t offset = kDirectoryHeadBytes + kEntryBytes * m_entries.size();
        for (const auto& [data, listedSize] : m_entries) {
            bytes += static_cast<char>(listedSize.cx & 0xFF);
            bytes += static_cast<char>(listedSize.cy & 0xFF);
            bytes.append(2, '\0');  // No colours counted, and the reserved byte.
            const bool isCursor = m_kind == icon_file::kCursor;
            AppendLittleEndian(bytes, isCursor ? kHotSpot.x : 1, 2);   // Or one plane,
            AppendLittleEndian(bytes, isCursor ? kHotSpot.y : 32, 2);  // and 32 bits a pixel.
            AppendLittleEndian(bytes, static_cast<uint32_t>(data.size()), 4);
            AppendLittleEndian(bytes, static_cast<uint32_t>(offset), 4);
            offset += data.size();
        }
        for (const auto& [data, listedSize] : m_entries)
            bytes += data;
        return bytes;
    }

private:
    uint16_t m_kind;
    std::vector<std::pair<std::string, NQSize>> m_entries;
};
