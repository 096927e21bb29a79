// TIFF files made here, page by page, for the tests and the benchmarks: RGB or RGBA of 8 or 16 bits a sample, in
// strips or tiles, in either byte order, and any entry of a directory as a test would have it lie.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "nq/geometry.h"

struct TiffPage {
    NQSize size;
    int32_t samples = 3;        // RGB, or RGBA with straight alpha.
    int32_t bitsPerSample = 8;  // 8 or 16; below 8 only for a page of `fill`.
    NQSize tile{};              // Empty for strips.
    int32_t rowsPerStrip = 0;   // 0 for one strip of the whole page.
    // 0xAARRGGBB, row by row; a 16-bit sample is its 8-bit one repeated. Empty for a page whose every byte of pixel
    // data is `fill`, which is packed and never made whole, so that a tile of any size costs the test little.
    std::vector<uint32_t> pixels{};
    uint8_t fill = 0x80;
};

// A directory entry as the file holds it: the values, or where they lie when they take more than four bytes.
struct TiffEntry {
    uint16_t type = 0;
    uint32_t count = 0;
    std::vector<uint32_t> values;  // Of `type`; none with `valueOrOffset` written as it stands.
    uint32_t valueOrOffset = 0;
};

namespace tiff_file {

constexpr uint16_t kShort = 3;
constexpr uint16_t kLong = 4;
constexpr uint16_t kNoCompression = 1;
constexpr uint16_t kPackBits = 32773;

enum Tag : uint16_t {
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometric = 262,
    kStripOffsets = 273,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kPlanarConfiguration = 284,
    kTileWidth = 322,
    kTileLength = 323,
    kTileOffsets = 324,
    kTileByteCounts = 325,
    kExtraSamples = 338,
};

// Runs of 128 bytes, each a count of -127 and the byte.
inline std::string PackedFill(uint64_t bytes, uint8_t fill) {
    constexpr uint64_t kLongestRun = 128;
    std::string packed;
    packed.reserve((bytes + kLongestRun - 1) / kLongestRun * 2);
    for (uint64_t left = bytes; left > 0; left -= std::min(left, kLongestRun)) {
        packed += static_cast<char>(1 - static_cast<int>(std::min(left, kLongestRun)));
        packed += static_cast<char>(fill);
    }
    return packed;
}

}  // namespace tiff_file

// Pages in the order that they are added, each with its pixel data before its directory. A test may replace any entry
// of a page's directory, or take it away, before the page is added.
class TiffWriter {
public:
    explicit TiffWriter(bool isBigEndian = false) : m_isBigEndian(isBigEndian) {
        m_bytes = isBigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4);
        m_nextDirectoryAt = m_bytes.size();
        AppendNumber(0, 4);
    }

    // The entries that `page` would have, for a test to change and give to AddPage.
    [[nodiscard]] std::map<uint16_t, TiffEntry> EntriesOf(const TiffPage& page) const {
        using namespace tiff_file;
        const auto samples = static_cast<uint32_t>(page.samples);
        const bool isTiled = !page.tile.IsEmpty();
        std::map<uint16_t, TiffEntry> entries = {
            {kImageWidth, Long(page.size.cx)},
            {kImageLength, Long(page.size.cy)},
            {kBitsPerSample, {kShort, samples, std::vector<uint32_t>(samples, page.bitsPerSample)}},
            {kCompression, Short(page.pixels.empty() ? kPackBits : kNoCompression)},
            {kPhotometric, Short(2)},  // RGB.
            {kSamplesPerPixel, Short(samples)},
            {kPlanarConfiguration, Short(1)},  // Samples of a pixel together.
        };
        if (page.samples == 4)
            entries[kExtraSamples] = Short(2);  // Straight alpha.
        if (isTiled) {
            entries[kTileWidth] = Long(page.tile.cx);
            entries[kTileLength] = Long(page.tile.cy);
        } else {
            entries[kRowsPerStrip] = Long(RowsPerStrip(page));
        }
        return entries;
    }

    void AddPage(const TiffPage& page) { AddPage(page, EntriesOf(page)); }

    // The offsets and byte counts of the strips or the tiles are those of the data written, unless `entries` has
    // them.
    void AddPage(const TiffPage& page, std::map<uint16_t, TiffEntry> entries) {
        using namespace tiff_file;
        const bool isTiled = !page.tile.IsEmpty();
        const NQSize block = isTiled ? page.tile : NQSize{page.size.cx, RowsPerStrip(page)};
        const int32_t across = (page.size.cx + block.cx - 1) / block.cx;
        const int32_t down = (page.size.cy + block.cy - 1) / block.cy;
        TiffEntry offsets{kLong, 0, {}};
        TiffEntry byteCounts{kLong, 0, {}};
        for (int32_t row = 0; row < down; ++row) {
            for (int32_t column = 0; column < across; ++column) {
                const int32_t rows = isTiled ? block.cy : std::min(block.cy, page.size.cy - row * block.cy);
                const std::string data = BlockData(page, {column * block.cx, row * block.cy}, {block.cx, rows});
                offsets.values.push_back(static_cast<uint32_t>(m_bytes.size()));
                byteCounts.values.push_back(static_cast<uint32_t>(data.size()));
                m_bytes += data;
                if (m_bytes.size() % 2 != 0)  // Offsets are even.
                    m_bytes += '\0';
            }
        }
        offsets.count = byteCounts.count = static_cast<uint32_t>(offsets.values.size());
        entries.try_emplace(isTiled ? kTileOffsets : kStripOffsets, offsets);
        entries.try_emplace(isTiled ? kTileByteCounts : kStripByteCounts, byteCounts);
        AddDirectory(entries);
    }

    // Every entry of a value count that does not fit in its four bytes points past the directory, where its values
    // follow, in the order of the entries.
    void AddDirectory(const std::map<uint16_t, TiffEntry>& entries) {
        const auto directoryAt = static_cast<uint32_t>(m_bytes.size());
        PutNumber(m_nextDirectoryAt, directoryAt);
        AppendNumber(entries.size(), 2);
        uint32_t valuesAt = directoryAt + 2 + static_cast<uint32_t>(entries.size() * 12 + 4);
        std::string values;
        for (const auto& [tag, entry] : entries) {
            AppendNumber(tag, 2);
            AppendNumber(entry.type, 2);
            AppendNumber(entry.count, 4);
            const size_t valueBytes = entry.type == tiff_file::kShort ? 2 : entry.type == tiff_file::kLong ? 4 : 1;
            if (entry.values.empty()) {
                AppendNumber(entry.valueOrOffset, 4);
            } else if (entry.values.size() * valueBytes <= 4) {
                for (const uint32_t value : entry.values)
                    AppendNumber(value, valueBytes);
                m_bytes.append(4 - entry.values.size() * valueBytes, '\0');
            } else {
                AppendNumber(valuesAt + values.size(), 4);
                std::swap(m_bytes, values);
                for (const uint32_t value : entry.values)
                    AppendNumber(value, valueBytes);
                std::swap(m_bytes, values);
            }
        }
        m_nextDirectoryAt = m_bytes.size();
        AppendNumber(0, 4);
        m_bytes += values;
    }

    [[nodiscard]] std::string Finish() && { return std::move(m_bytes); }

private:
    static TiffEntry Short(uint32_t value) { return {tiff_file::kShort, 1, {value}}; }
    static TiffEntry Long(uint32_t value) { return {tiff_file::kLong, 1, {value}}; }

    static int32_t RowsPerStrip(const TiffPage& page) {
        return page.rowsPerStrip > 0 ? page.rowsPerStrip : page.size.cy;
    }

    // The block's rows of samples, of 0 beyond the page's edges, packed when the page is of its fill alone.
    [[nodiscard]] std::string BlockData(const TiffPage& page, NQPoint corner, NQSize size) const {
        const int32_t sampleBytes = page.bitsPerSample / 8;
        const uint64_t rowBytes = (uint64_t{1} * size.cx * page.samples * page.bitsPerSample + 7) / 8;
        if (page.pixels.empty())
            return tiff_file::PackedFill(rowBytes * size.cy, page.fill);
        const uint64_t bytes = rowBytes * size.cy;
        std::string data;
        data.reserve(bytes);
        for (int32_t y = corner.y; y < corner.y + size.cy; ++y) {
            for (int32_t x = corner.x; x < corner.x + size.cx; ++x) {
                const bool isInside = x < page.size.cx && y < page.size.cy;
                const uint32_t pixel = isInside ? page.pixels[size_t{1} * y * page.size.cx + x] : 0;
                for (const int shift : {16, 8, 0, 24}) {
                    if (shift == 24 && page.samples < 4)
                        break;
                    const uint32_t sample = pixel >> shift & 0xFF;
                    AppendNumberTo(data, sampleBytes == 2 ? sample * 0x101 : sample, sampleBytes);
                }
            }
        }
        return data;
    }

    void AppendNumberTo(std::string& bytes, uint64_t value, size_t length) const {
        for (size_t i = 0; i < length; ++i) {
            const size_t shift = 8 * (m_isBigEndian ? length - 1 - i : i);
            bytes += static_cast<char>(value >> shift & 0xFF);
        }
    }

    void AppendNumber(uint64_t value, size_t length) { AppendNumberTo(m_bytes, value, length); }

    void PutNumber(size_t at, uint32_t value) {
        std::string number;
        AppendNumberTo(number, value, 4);
        m_bytes.replace(at, 4, number);
    }

    bool m_isBigEndian;
    std::string m_bytes;
    size_t m_nextDirectoryAt = 0;
};

// A file of the one page.
inline std::string TiffOf(const TiffPage& page, bool isBigEndian = false) {
    TiffWriter tiff(isBigEndian);
    tiff.AddPage(page);
    return std::move(tiff).Finish();
}

namespace tiff_file {

inline std::string WithChangedEntry(const TiffPage& page, uint16_t tag, const std::optional<TiffEntry>& entry) {
    TiffWriter tiff;
    auto entries = tiff.EntriesOf(page);
    entries.erase(tag);
    if (entry)
        entries[tag] = *entry;
    tiff.AddPage(page, entries);
    return std::move(tiff).Finish();
}

}  // namespace tiff_file

// The same, little-endian, with one entry of its directory replaced or taken away.
inline std::string TiffWith(const TiffPage& page, uint16_t tag, const TiffEntry& entry) {
    return tiff_file::WithChangedEntry(page, tag, entry);
}

inline std::string TiffWithout(const TiffPage& page, uint16_t tag) {
    return tiff_file::WithChangedEntry(page, tag, std::nullopt);
}
