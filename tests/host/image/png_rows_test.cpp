// The PNGs that the image module decodes a row at a time, and those that it leaves to the system's codecs.

#include "image/png_rows.h"

#include <gtest/gtest.h>

#define ZLIB_CONST
#include <zlib.h>

#include <optional>
#include <string>
#include <vector>

#include "host/image/collected_rows.h"

namespace {

using namespace std::string_literals;

// Gives four bytes whatever the value, as each cast keeps only the low eight bits and the braces
// build the string from single characters, zeros among them: 13 becomes 0, 0, 0, 13.
std::string BigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    const std::string typeAndData = type + data;
    // The checksum of a PNG chunk covers its type and data but not its length.
    const auto crc = static_cast<uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
    // The length counts the data alone, so the empty IEND chunk gives a length of 0 and still
    // takes 12 bytes.
    return BigEndian(static_cast<uint32_t>(data.size())) + typeAndData + BigEndian(crc);
}

// Rows of random bytes, filtered in turn with each of the five filters, as an encoder might choose them.
struct Png {
    int32_t width = 7;
    // Eleven rows of the default width go through the five filters twice and begin a third round.
    int32_t height = 11;
    uint8_t colour = 6;  // RGBA; 2 is RGB.
    uint8_t depth = 8;
    uint8_t interlace = 0;
    std::string betweenData;  // Chunks between the two data chunks.
    std::string beforeData;   // Chunks between the header and the data.

    // Any colour but 6 is written as three bytes a pixel, so a case that sets colour 3 changes
    // only what the header claims.
    [[nodiscard]] size_t Channels() const { return colour == 6 ? 4 : 3; }

    [[nodiscard]] std::vector<std::string> Rows() const {
        std::vector<std::string> rows(height, std::string(width * Channels(), '\0'));
        // The seed is fixed, so that each call gives the same rows: Filtered() and Pixels() both
        // call this and must agree.
        uint32_t state = 7;
        for (std::string& row : rows) {
            for (char& byte : row)
                byte = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
        }
        return rows;
    }

    [[nodiscard]] std::string Filtered() const {
        const size_t bpp = Channels();
        std::string filtered;
        // PNG takes the row above the first as zeros, and below, likewise, the pixel to the left
        // of the first.
        std::string above(width * bpp, '\0');
        for (const std::string& row : Rows()) {
            // The size so far picks the filter. A default row takes 1 + 7 * 4 = 29 bytes, so the
            // rows get filters 0, 4, 3, 2, 1 and then 0 again.
            const auto filter = static_cast<uint8_t>(filtered.size() % 5);
            filtered += static_cast<char>(filter);
            for (size_t i = 0; i < row.size(); ++i) {
                const int left = i >= bpp ? static_cast<uint8_t>(row[i - bpp]) : 0;
                const int up = static_cast<uint8_t>(above[i]);
                const int upLeft = i >= bpp ? static_cast<uint8_t>(above[i - bpp]) : 0;
                // The Paeth filter predicts from whichever neighbour lies nearest to this
                // estimate, and ties go to left, then up, then upLeft. With left 20, up 5 and
                // upLeft 10 the estimate is 15, at distances of 5, 10 and 5, so left is taken.
                const int estimate = left + up - upLeft;
                const int paeth = std::abs(estimate - left) <= std::abs(estimate - up) &&
                                          std::abs(estimate - left) <= std::abs(estimate - upLeft)
                                      ? left
                                  : std::abs(estimate - up) <= std::abs(estimate - upLeft) ? up
                                                                                           : upLeft;
                // Indexed by the filter's number in PNG. The average is taken in int, as the sum
                // may pass 255: 200 and 100 give 150.
                const int predictions[] = {0, left, up, (left + up) / 2, paeth};
                // The difference wraps modulo 256, and the decoder's addition wraps back: 3 less
                // 250 is stored as 9, and 9 + 250 gives 3 again.
                filtered += static_cast<char>(static_cast<uint8_t>(row[i]) - predictions[filter]);
            }
            above = row;
        }
        return filtered;
    }

    // The data in two chunks, split in the middle of a row.
    [[nodiscard]] std::string Bytes() const {
        const std::string filtered = Filtered();
        std::string packed(::compressBound(static_cast<uLong>(filtered.size())), '\0');
        // Holds the room on the way in and the packed length on the way out, to which the string
        // is then cut.
        uLongf length = static_cast<uLongf>(packed.size());
        ::compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(filtered.data()),
                   static_cast<uLong>(filtered.size()));
        packed.resize(length);
        // The two zeros are the compression and filter methods. They need the s suffix, as a plain
        // literal would end at the first of them.
        const std::string header = BigEndian(width) + BigEndian(height) + static_cast<char>(depth) +
                                   static_cast<char>(colour) + "\0\0"s + static_cast<char>(interlace);
        return "\x89PNG\r\n\x1A\n"s + Chunk("IHDR", header) + beforeData + Chunk("IDAT", packed.substr(0, 5)) +
               betweenData + Chunk("IDAT", packed.substr(5)) + Chunk("IEND", "");
    }

    // Blue first, as the image module keeps them.
    [[nodiscard]] std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> pixels;
        for (const std::string& row : Rows()) {
            for (size_t i = 0; i < row.size(); i += Channels()) {
                // Through uint8_t first, as a char may be negative and would spread its sign over
                // the other channels.
                const auto byte = [&](size_t at) { return uint32_t{static_cast<uint8_t>(row[i + at])}; };
                // RGB has no alpha and counts as opaque. The RGBA bytes 1, 2, 3, 4 give
                // 0x04010203, with the colour not multiplied by the alpha.
                pixels.push_back((Channels() == 4 ? byte(3) : 0xFF) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
            }
        }
        return pixels;
    }
};

// Of a size beyond the module's, which is refused before any data.
std::string HeaderOnly(uint32_t width, uint32_t height) {
    return "\x89PNG\r\n\x1A\n"s + Chunk("IHDR", BigEndian(width) + BigEndian(height) + "\x08\x06\0\0\0"s) +
           Chunk("IEND", "");
}

template <typename Change>
std::string PngWith(Change change) {
    Png png;
    change(png);
    return png.Bytes();
}

// Two limits, on each side and on the area: 20000 x 1 breaks the first alone, while 9000 x 9000
// has sides within it but 81,000,000 pixels against 67,108,864.
constexpr NQSize kLargest{16384, 16384};
constexpr int64_t kMostPixels = int64_t{64} << 20;

PngRowsResult Decode(const std::string& bytes, std::vector<uint32_t>* pixels = nullptr) {
    CollectedRows sink;
    const PngRowsResult result = DecodePngRows(bytes, kLargest, kMostPixels, sink);
    if (pixels)
        *pixels = sink.pixels;
    return result;
}

// As the rows were, and as the system's codecs give them, which apply no gamma either.
TEST(PngRows, EveryFilterOfRgbAndRgbaLandsAsItsRowsAndAsTheCodecsGiveThem) {
    for (const uint8_t colour : {2, 6}) {
        for (const int32_t width : {1, 7, 300}) {
            Png png;
            png.width = width;
            png.colour = colour;
            png.beforeData = Chunk("gAMA", BigEndian(45455));
            std::vector<uint32_t> pixels;
            ASSERT_EQ(Decode(png.Bytes(), &pixels), PngRowsResult::Decoded) << int{colour} << " " << width;
            EXPECT_EQ(pixels, png.Pixels()) << int{colour} << " " << width;
            CollectedRows codecs;
            ASSERT_TRUE(DecodeWithCodecs(png.Bytes(), codecs));
            EXPECT_EQ(codecs.pixels, pixels) << int{colour} << " " << width;
        }
    }
}

TEST(PngRows, OtherFormsAreLeftToTheCodecsAndFaultsFail) {
    const std::string whole = Png{}.Bytes();
    std::string badCrc = whole;
    // The end chunk takes the last 12 bytes and the data chunk's checksum the 4 before, so this is
    // the first of the last 4 bytes of data, zlib's own checksum. The packed rows stay as they
    // were.
    badCrc[whole.size() - 20] ^= 1;  // In the last data chunk.
    struct Case {
        std::string bytes;
        PngRowsResult result;
    };
    // The capital that begins ABCD marks a critical chunk, which a decoder that does not know it
    // may not skip.
    for (const auto& [bytes, result] : {
             Case{"GIF89a"s, PngRowsResult::NotOurs},
             Case{PngWith([](Png& png) { png.depth = 16; }), PngRowsResult::NotOurs},
             Case{PngWith([](Png& png) { png.colour = 3; }), PngRowsResult::NotOurs},
             Case{PngWith([](Png& png) { png.interlace = 1; }), PngRowsResult::NotOurs},
             Case{PngWith([](Png& png) {
                      png.colour = 2;
                      // For RGB this names one colour as transparent, in 16 bits a sample: 1, 2,
                      // 3.
                      png.beforeData = Chunk("tRNS", "\0\1\0\2\0\3"s);
                  }),
                  PngRowsResult::NotOurs},
             Case{whole.substr(0, whole.size() / 2), PngRowsResult::Failed},
             Case{badCrc, PngRowsResult::Failed},
             Case{PngWith([](Png& png) { png.beforeData = Chunk("ABCD", ""); }), PngRowsResult::Failed},
             Case{PngWith([](Png& png) { png.betweenData = Chunk("tEXt", "a\0b"s); }), PngRowsResult::Failed},
             Case{HeaderOnly(20000, 1), PngRowsResult::Failed},
             Case{HeaderOnly(9000, 9000), PngRowsResult::Failed},
             Case{HeaderOnly(0, 1), PngRowsResult::Failed},
         })
        EXPECT_EQ(Decode(bytes), result) << bytes.size();
    // The codecs fail where the data is not one run of chunks too.
    CollectedRows codecs;
    EXPECT_FALSE(DecodeWithCodecs(PngWith([](Png& png) { png.betweenData = Chunk("tEXt", "a\0b"s); }), codecs));
}

}  // namespace
