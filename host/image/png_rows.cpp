#include "image/png_rows.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "image/picture_fields.h"

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr size_t kChunkHeadBytes = 8;  // Length and type; the CRC follows the data.
constexpr size_t kCrcBytes = 4;
constexpr size_t kNumberBytes = 4;
constexpr int64_t kPixelBytes = sizeof(uint32_t);

uint32_t BigEndian(std::string_view bytes, size_t at = 0) {
    return BigEndianAt(bytes, at, kNumberBytes);
}

struct Chunk {
    std::string_view type;
    std::string_view data;
};

// A chunk whose type starts in upper case is one that a decoder must understand.
bool IsCritical(const Chunk& chunk) {
    return chunk.type[0] >= 'A' && chunk.type[0] <= 'Z';
}

// Steps through the chunks after the signature; a critical chunk must have its CRC right.
class ChunkReader {
public:
    explicit ChunkReader(std::string_view bytes) : m_rest(bytes.substr(kSignature.size())) {}

    // Nothing at the end, or for a chunk that is cut or corrupt.
    std::optional<Chunk> Next() {
        if (m_rest.size() < kChunkHeadBytes + kCrcBytes)
            return std::nullopt;
        const uint32_t length = BigEndian(m_rest);
        if (length > m_rest.size() - kChunkHeadBytes - kCrcBytes)
            return std::nullopt;
        const Chunk chunk{m_rest.substr(kNumberBytes, kNumberBytes), m_rest.substr(kChunkHeadBytes, length)};
        const std::string_view typeAndData = m_rest.substr(kNumberBytes, kNumberBytes + length);
        const uint32_t crc = BigEndian(m_rest, kChunkHeadBytes + length);
        m_rest.remove_prefix(kChunkHeadBytes + length + kCrcBytes);
        if (IsCritical(chunk) && ::crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                                         static_cast<uInt>(typeAndData.size())) != crc)
            return std::nullopt;
        return chunk;
    }

private:
    std::string_view m_rest;
};

uint8_t Paeth(uint8_t left, uint8_t up, uint8_t upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes a row's filter in place, given the row above it, both without their filter bytes. False for an unknown filter.
bool Unfilter(uint8_t filter, std::span<uint8_t> row, std::span<const uint8_t> above, size_t pixelBytes) {
    enum Filter : uint8_t { None, Sub, Up, Average, PaethFilter };
    const auto left = [&](size_t i) -> uint8_t { return i >= pixelBytes ? row[i - pixelBytes] : 0; };
    const auto upLeft = [&](size_t i) -> uint8_t { return i >= pixelBytes ? above[i - pixelBytes] : 0; };
    for (size_t i = 0; i < row.size(); ++i) {
        switch (filter) {
        case None:
            return true;
        case Sub:
            row[i] += left(i);
            break;
        case Up:
            row[i] += above[i];
            break;
        case Average:
            row[i] += static_cast<uint8_t>((left(i) + above[i]) / 2);
            break;
        case PaethFilter:
            row[i] += Paeth(left(i), above[i], upLeft(i));
            break;
        default:
            return false;
        }
    }
    return true;
}

// Inflates the data chunks into rows and hands them to the sink in bands of 32-bit pixels, blue first.
class RowDecoder {
public:
    RowDecoder(const NQSize& size, size_t channels, IPictureSink& sink)
        : m_size(size),
          m_channels(channels),
          m_sink(sink),
          m_rowBytes(size_t{1} * size.cx * channels),
          m_filtered(1 + m_rowBytes),
          m_above(m_rowBytes),
          m_bandRows(PictureBandRows(size)),
          m_band(size_t{1} * size.cx * m_bandRows) {}
    RowDecoder(const RowDecoder&) = delete;
    RowDecoder& operator=(const RowDecoder&) = delete;
    ~RowDecoder() {
        if (m_isStarted)
            ::inflateEnd(&m_stream);
    }

    [[nodiscard]] bool Start() { return m_isStarted = ::inflateInit(&m_stream) == Z_OK; }

    // False for data that is not a whole stream of the right rows.
    bool Take(std::string_view data) {
        m_stream.next_in = reinterpret_cast<const Bytef*>(data.data());
        m_stream.avail_in = static_cast<uInt>(data.size());
        while (m_stream.avail_in > 0 && !IsDone()) {
            m_stream.next_out = m_filtered.data() + m_filledBytes;
            m_stream.avail_out = static_cast<uInt>(m_filtered.size() - m_filledBytes);
            const int status = ::inflate(&m_stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return false;
            m_filledBytes = m_filtered.size() - m_stream.avail_out;
            if (m_filledBytes == m_filtered.size() && !EndRow())
                return false;
            if (status == Z_STREAM_END || (status == Z_BUF_ERROR && m_stream.avail_out > 0))
                break;
        }
        return true;
    }

    [[nodiscard]] bool IsDone() const { return m_row == m_size.cy; }

private:
    bool EndRow() {
        const std::span<uint8_t> row = std::span(m_filtered).subspan(1);
        if (!Unfilter(m_filtered[0], row, m_above, m_channels))
            return false;
        uint32_t* pixel = m_band.data() + size_t{1} * (m_row % m_bandRows) * m_size.cx;
        const bool hasAlpha = m_channels == 4;
        for (size_t i = 0; i < m_rowBytes; i += m_channels) {
            const uint32_t alpha = hasAlpha ? row[i + 3] : 0xFF;
            *pixel++ = alpha << 24 | uint32_t{row[i]} << 16 | uint32_t{row[i + 1]} << 8 | row[i + 2];
        }
        std::ranges::copy(row, m_above.begin());
        m_filledBytes = 0;
        ++m_row;
        if (m_row % m_bandRows == 0 || IsDone()) {
            const int32_t rows = (m_row - 1) % m_bandRows + 1;
            m_sink.TakeRows(m_row - rows, {m_band.data(), m_size.cx, {m_size.cx, rows}});
        }
        return true;
    }

    NQSize m_size;
    size_t m_channels;
    IPictureSink& m_sink;
    size_t m_rowBytes;
    std::vector<uint8_t> m_filtered;  // The filter byte, then the row.
    std::vector<uint8_t> m_above;     // Zeros above the first row.
    int32_t m_bandRows;
    std::vector<uint32_t> m_band;
    z_stream m_stream{};
    bool m_isStarted = false;
    size_t m_filledBytes = 0;
    int32_t m_row = 0;
};

struct Header {
    NQSize size;
    size_t channels = 0;
};

// Nothing for a form that is not ours.
std::optional<Header> ReadHeader(const Chunk& chunk) {
    // Width, height, then a byte each: bit depth, colour type, compression, filtering, interlacing.
    enum HeaderAt : size_t {
        kWidthAt = 0,
        kHeightAt = 4,
        kDepthAt = 8,
        kColourAt,
        kCompressionAt,
        kFilteringAt,
        kInterlacingAt,
        kHeaderBytes
    };
    constexpr uint8_t kChannelDepth = 8;
    constexpr uint8_t kRgb = 2;
    constexpr uint8_t kRgba = 6;
    if (chunk.type != "IHDR" || chunk.data.size() != kHeaderBytes)
        return std::nullopt;
    const auto byteAt = [&](size_t at) { return static_cast<uint8_t>(chunk.data[at]); };
    const uint8_t colour = byteAt(kColourAt);
    // Deflate, the one set of filters, no interlacing.
    const bool isPlain = byteAt(kCompressionAt) == 0 && byteAt(kFilteringAt) == 0 && byteAt(kInterlacingAt) == 0;
    if (byteAt(kDepthAt) != kChannelDepth || (colour != kRgb && colour != kRgba) || !isPlain)
        return std::nullopt;
    const uint32_t width = BigEndian(chunk.data, kWidthAt);
    const uint32_t height = BigEndian(chunk.data, kHeightAt);
    constexpr uint32_t kLongestSide = 0x7FFFFFFF;
    if (width > kLongestSide || height > kLongestSide)
        return std::nullopt;
    return Header{{static_cast<int32_t>(width), static_cast<int32_t>(height)}, colour == kRgba ? 4u : 3u};
}

}  // namespace

PngRowsResult DecodePngRows(std::string_view bytes, const NQSize& largest, int64_t mostPixels, IPictureSink& sink) {
    if (!bytes.starts_with(kSignature))
        return PngRowsResult::NotOurs;
    ChunkReader chunks(bytes);
    const std::optional<Chunk> first = chunks.Next();
    const std::optional<Header> header = first ? ReadHeader(*first) : std::nullopt;
    if (!header)
        return PngRowsResult::NotOurs;
    const NQSize size = header->size;
    if (size.IsEmpty() || size.cx > largest.cx || size.cy > largest.cy || int64_t{size.cx} * size.cy > mostPixels)
        return PngRowsResult::Failed;

    std::optional<RowDecoder> rows;
    while (const std::optional<Chunk> chunk = chunks.Next()) {
        if (chunk->type == "IDAT") {
            if (!rows) {
                // The row, the one above it and the band, in pixels of four bytes at most.
                const int64_t rowsBytes = (2 + int64_t{PictureBandRows(size)}) * size.cx * kPixelBytes;
                if (!sink.Begin(size, static_cast<int64_t>(bytes.size()) + rowsBytes) ||
                    !rows.emplace(size, header->channels, sink).Start()) {
                    return PngRowsResult::Failed;
                }
            }
            if (!rows->Take(chunk->data))
                return PngRowsResult::Failed;
        } else if (chunk->type == "IEND") {
            break;
        } else if (rows) {
            // Chunks after the data change nothing of the pixels, but the data must come in one run of chunks.
            if (!rows->IsDone())
                return PngRowsResult::Failed;
        } else if (chunk->type == "tRNS") {
            return PngRowsResult::NotOurs;  // A transparent colour, which the codecs treat in their own way.
        } else if (IsCritical(*chunk) && chunk->type != "PLTE") {
            return PngRowsResult::Failed;
        }
    }
    return rows && rows->IsDone() ? PngRowsResult::Decoded : PngRowsResult::Failed;
}
