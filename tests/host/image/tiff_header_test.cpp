// A TIFF is measured at its first page's directory before the codecs see it: the codec decodes a tile or a strip at a
// time, whole, of its samples in whole bytes, and a tile may be far larger than its page.

#include "image/tiff_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/image/image_fixture.h"
#include "image/picture_files.h"
#include "image/picture_header.h"
#include "support/installation.h"
#include "support/tiff_file.h"

namespace {

using namespace tiff_file;

// Every channel of every pixel its own, alpha too, where the page has it.
TiffPage NoisePage(NQSize size, int32_t samples, int32_t bitsPerSample, uint32_t seed) {
    TiffPage page{.size = size, .samples = samples, .bitsPerSample = bitsPerSample};
    page.pixels.resize(size_t{1} * size.cx * size.cy);
    for (uint32_t& pixel : page.pixels) {
        pixel = seed = seed * 1664525u + 1013904223u;
        pixel |= samples == 4 ? 0 : 0xFF000000;
    }
    return page;
}

TEST(TiffHeader, GivesThePageAndTheTileOrStripThatTheCodecDecodesAtOnce) {
    constexpr NQSize kPage{40, 24};
    struct Case {
        const char* title;
        TiffPage page;
        bool isBigEndian;
        int32_t codecBytesPerPixel;
        NQSize codecBlock;
    };
    const Case cases[] = {
        {"one strip", {.size = kPage}, false, 3, kPage},
        {"strips of 5 rows, big-endian", {.size = kPage, .rowsPerStrip = 5}, true, 3, {40, 5}},
        {"a strip longer than the page", {.size = kPage, .rowsPerStrip = 1000}, false, 3, kPage},
        {"16-bit RGBA in tiles",
         {.size = kPage, .samples = 4, .bitsPerSample = 16, .tile = {16, 32}},
         false,
         8,
         {16, 32}},
        {"a page in one tile far larger",
         {.size = {64, 64}, .bitsPerSample = 16, .tile = {16384, 16384}},
         true,
         6,
         {16384, 16384}},
        {"RGB of 1 bit a sample, each held in a byte", {.size = kPage, .bitsPerSample = 1}, false, 3, kPage},
        {"RGBA of 4 bits", {.size = kPage, .samples = 4, .bitsPerSample = 4}, false, 4, kPage},
        {"grey with alpha, held as four channels", {.size = kPage, .samples = 2}, false, 4, kPage},
    };
    for (const auto& [title, page, isBigEndian, codecBytesPerPixel, codecBlock] : cases) {
        const std::optional<PictureHeader> header = ReadPictureHeader(TiffOf(page, isBigEndian));
        ASSERT_TRUE(header) << title;
        EXPECT_EQ(header->size, page.size) << title;
        EXPECT_EQ(header->codecBytesPerPixel, codecBytesPerPixel) << title;
        EXPECT_EQ(header->codecBlock, codecBlock) << title;
    }
}

// Without samples a pixel or bits a sample, one of each; without rows a strip, the page is one strip; below a byte a
// pixel, a byte is charged.
TEST(TiffHeader, TakesTheDefaultsOfFieldsThatAreLeftOut) {
    TiffWriter tiff;
    const TiffPage page{.size = {30, 20}, .rowsPerStrip = 4};
    auto entries = tiff.EntriesOf(page);
    for (const uint16_t tag : {kBitsPerSample, kSamplesPerPixel, kRowsPerStrip})
        entries.erase(tag);
    tiff.AddPage(page, entries);
    const std::optional<PictureHeader> header = ReadTiffHeader(std::move(tiff).Finish());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->codecBytesPerPixel, 1);
    EXPECT_EQ(header->codecBlock, (NQSize{30, 20}));
}

// However many samples a directory gives, the charge never wraps around to little or nothing.
TEST(TiffHeader, ChargesAtMostTheLargestNumberForSamplesThatNoCodecTakes) {
    const TiffPage page{.size = {30, 20}};
    for (const uint32_t samples : {0xFFFFFFFFu, 0x80000000u}) {
        const std::optional<PictureHeader> header =
            ReadTiffHeader(TiffWith(page, kSamplesPerPixel, {kLong, 1, {samples}}));
        ASSERT_TRUE(header) << samples;
        EXPECT_EQ(header->codecBytesPerPixel, INT32_MAX) << samples;
    }
}

// Whatever a directory says, nothing outside the file is read, and a directory that cannot be the page's gives
// nothing.
TEST(TiffHeader, ADirectoryThatLiesOrIsCutGivesNothing) {
    const TiffPage page{.size = {40, 24}, .samples = 4, .tile = {16, 16}};
    const std::string whole = TiffOf(page);
    ASSERT_TRUE(ReadTiffHeader(whole));
    const uint32_t directoryAt = LittleEndianAt(whole, 4, 4);
    const auto withDirectoryAt = [&](uint32_t at) {
        const char number[] = {static_cast<char>(at), static_cast<char>(at >> 8), static_cast<char>(at >> 16),
                               static_cast<char>(at >> 24)};
        return std::string(whole).replace(4, 4, number, 4);
    };
    constexpr uint16_t kAscii = 2;
    constexpr uint16_t kRational = 5;
    struct Case {
        const char* title;
        std::string bytes;
    };
    const Case cases[] = {
        {"a directory past the end", withDirectoryAt(0x7FFFFFF0)},
        {"a directory at the last byte", withDirectoryAt(static_cast<uint32_t>(whole.size() - 1))},
        {"more entries than the file holds", std::string(whole).replace(directoryAt, 2, std::string("\xFF\xFF", 2))},
        {"bits a sample past the end", TiffWith(page, kBitsPerSample, {kShort, 4, {}, 0x7FFFFFF0})},
        {"bits a sample that wrap around", TiffWith(page, kBitsPerSample, {kLong, 0x40000001, {}, 8})},
        {"no bits a sample", TiffWith(page, kBitsPerSample, {kShort, 0, {}, 0})},
        {"a width of two values", TiffWith(page, kImageWidth, {kLong, 2, {40, 40}})},
        {"a width as text", TiffWith(page, kImageWidth, {kAscii, 4, {}, 0x00303434})},
        {"a length as a fraction", TiffWith(page, kImageLength, {kRational, 1, {}, 0x7FFFFFF0})},
        {"a width of 0", TiffWith(page, kImageWidth, {kLong, 1, {0}})},
        {"a length beyond 2^31", TiffWith(page, kImageLength, {kLong, 1, {0x80000000}})},
        {"no width", TiffWithout(page, kImageWidth)},
        {"a tile's width without its length", TiffWithout(page, kTileLength)},
    };
    for (const auto& [title, bytes] : cases)
        EXPECT_FALSE(ReadTiffHeader(bytes)) << title;
    // Cut anywhere before the directory's last entry ends, from the header on.
    const size_t directoryEnd = directoryAt + 2 + 12 * LittleEndianAt(whole, directoryAt, 2);
    for (size_t length = 0; length < directoryEnd; ++length)
        EXPECT_FALSE(ReadTiffHeader(whole.substr(0, length))) << length;
}

class TiffFiles : public ImageFixture {
protected:
    bool Load(const std::string& bytes, INQPictureAdmission* admission = nullptr) {
        WriteWholeFile(m_folder / "picture.tif", bytes);
        return m_image->LoadByName((m_folder / "picture.tif").c_str(), 0, 0, admission);
    }

    [[nodiscard]] std::vector<uint32_t> Pixels() const {
        const NQSize size = m_image->GetSize();
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < size.cy; ++y) {
            for (int32_t x = 0; x < size.cx; ++x)
                pixels.push_back(m_image->GetPixel(x, y));
        }
        return pixels;
    }

    TemporaryFolder m_folder;
    NQOwned<INQImage> m_image = NewPicture(1, 1);
};

// Strips and tiles that end past the page's edges, of 8 and 16 bits a sample, in both byte orders: a 16-bit sample
// shows as its high byte.
TEST_F(TiffFiles, OrdinaryFilesDecodeToThePixelsThatTheyWereWrittenWith) {
    constexpr NQSize kPage{40, 27};
    struct Case {
        const char* title;
        TiffPage page;
        bool isBigEndian;
    };
    // A band of the usual size holds 128 rows of it.
    constexpr NQSize kWidePage{2048, 600};
    const auto noise = [&](int32_t samples, int32_t bitsPerSample, NQSize tile, int32_t rowsPerStrip, NQSize size) {
        TiffPage page = NoisePage(size, samples, bitsPerSample, 7);
        page.tile = tile;
        page.rowsPerStrip = rowsPerStrip;
        return page;
    };
    const Case cases[] = {
        {"RGB in one strip", noise(3, 8, {}, 0, kPage), false},
        {"RGB in strips of 4 rows, big-endian", noise(3, 8, {}, 4, kPage), true},
        {"RGBA in tiles of 16 x 16", noise(4, 8, {16, 16}, 0, kPage), false},
        {"16-bit RGB in tiles of 32 x 16, big-endian", noise(3, 16, {32, 16}, 0, kPage), true},
        {"16-bit RGBA in strips of 10 rows", noise(4, 16, {}, 10, kPage), false},
        {"16-bit RGBA in strips of 10 rows, big-endian", noise(4, 16, {}, 10, kPage), true},
        {"RGB in tiles of 256 x 256, taller than a usual band", noise(3, 8, {256, 256}, 0, kWidePage), false},
        {"16-bit RGBA in tiles of 128 x 320, big-endian", noise(4, 16, {128, 320}, 0, kWidePage), true},
    };
    for (const auto& [title, page, isBigEndian] : cases) {
        ASSERT_TRUE(Load(TiffOf(page, isBigEndian))) << title;
        EXPECT_EQ(m_image->GetSize(), page.size) << title;
        EXPECT_TRUE(Pixels() == page.pixels) << title;
    }
}

TEST_F(TiffFiles, AFileOfSeveralPagesShowsItsFirst) {
    const TiffPage first = NoisePage({20, 12}, 3, 8, 1);
    TiffWriter tiff;
    tiff.AddPage(first);
    for (uint32_t seed = 2; seed < 5; ++seed)
        tiff.AddPage(NoisePage({30, 30}, 4, 16, seed));
    ASSERT_TRUE(Load(std::move(tiff).Finish()));
    EXPECT_EQ(m_image->GetSize(), first.size);
    EXPECT_TRUE(Pixels() == first.pixels);
}

class HeldBytes final : public INQPictureAdmission {
public:
    explicit HeldBytes(bool admits = true) : m_admits(admits) {}

    bool Admit(const NQSize& /*pictureSize*/, int64_t heldBytes) override {
        asked.push_back(heldBytes);
        return m_admits;
    }

    std::vector<int64_t> asked;

private:
    bool m_admits;
};

// Beside the file and the picture, the codec's one tile or strip at its bytes a pixel, and a band of whole rows of
// tiles where that is more than a usual band: converted, and in the codec's format. A tile beyond the limits, or a row
// of tiles of more than 64 MB at 32 bits a pixel, is refused before anything is held.
TEST_F(TiffFiles, TheAdmissionHearsOfTheTileOrStripThatTheCodecHolds) {
    constexpr NQSize kPage{64, 64};
    constexpr NQSize kWidePage{2048, 600};
    struct Case {
        const char* title;
        TiffPage page;
        int64_t codecBytes;
        bool admits = true;
    };
    const Case cases[] = {
        {"strips of 8 rows", {.size = kPage, .rowsPerStrip = 8}, int64_t{3} * 64 * 8},
        {"16-bit RGBA in one strip", {.size = kPage, .samples = 4, .bitsPerSample = 16}, int64_t{8} * 64 * 64},
        {"one tile of 1088 x 1088, 1,024 past the page",
         {.size = kPage, .bitsPerSample = 16, .tile = {1088, 1088}},
         int64_t{6} * 1088 * 1088},
        {"tiles of 64 x 64, two rows of them a usual band",
         {.size = kWidePage, .tile = {64, 64}},
         int64_t{3} * 64 * 64},
        {"tiles of 256 x 256, taller than a usual band",
         {.size = kWidePage, .tile = {256, 256}},
         int64_t{3} * 256 * 256 + int64_t{4 + 3} * 2048 * 256},
        {"grey tiles of 4096 x 1024 across a page of 16,384, 64 MB a band",
         {.size = {16384, 1024}, .samples = 1, .tile = {4096, 1024}},
         int64_t{1} * 4096 * 1024 + int64_t{4 + 1} * 16384 * 1024,
         false},
    };
    for (const auto& [title, page, codecBytes, admits] : cases) {
        const std::string bytes = TiffOf(page);
        HeldBytes admission(admits);
        ASSERT_EQ(Load(bytes, &admission), admits) << title;
        ASSERT_EQ(admission.asked.size(), 1u) << title;
        const int64_t pictureBytes = int64_t{4} * page.size.cx * page.size.cy;
        EXPECT_EQ(admission.asked[0], static_cast<int64_t>(bytes.size()) + codecBytes + pictureBytes) << title;
    }
    const TiffPage tiled{.size = kPage, .tile = {16, 16}};
    for (const std::string& bytes :
         {TiffOf({.size = kPage, .tile = {16384, 16384}}), TiffOf({.size = kPage, .tile = {32768, 16}}),
          TiffOf({.size = kPage, .bitsPerSample = 16, .tile = {4096, 2048}}),
          TiffWith(tiled, kTileLength, TiffEntry{kLong, 1, {0x40000000}}),
          TiffOf({.size = {16384, 1040}, .samples = 1, .tile = {4096, 1040}})}) {
        HeldBytes admission;
        EXPECT_FALSE(Load(bytes, &admission)) << bytes.size();
        EXPECT_TRUE(admission.asked.empty()) << bytes.size();
    }
}

// The codec decodes every tile that the page touches whole: tiles may reach past the page by as much as its own side,
// or by 1,024 pixels, and no further. The directory claims the tiles; the data is of small ones, as the codec is never
// given the file.
TEST_F(TiffFiles, TilesThatReachFarBeyondThePageAreRefused) {
    const auto claiming = [](const NQSize& page, const NQSize& tile) {
        TiffWriter tiff;
        const TiffPage written{.size = page, .samples = 4, .bitsPerSample = 16, .tile = {16, 16}};
        auto entries = tiff.EntriesOf(written);
        entries[kTileWidth] = {kLong, 1, {static_cast<uint32_t>(tile.cx)}};
        entries[kTileLength] = {kLong, 1, {static_cast<uint32_t>(tile.cy)}};
        tiff.AddPage(written, entries);
        return std::move(tiff).Finish();
    };
    struct Case {
        const char* title;
        NQSize page;
        NQSize tile;
    };
    const Case cases[] = {
        {"16 rows in 4 tiles of 4096 x 16384", {16384, 16}, {4096, 16384}},
        {"16 rows in 16 tiles of 1024 x 16384", {16384, 16}, {1024, 16384}},
        {"one pixel in a tile 1,025 past it", {1, 1}, {1, 1026}},
        {"a page padded by more than its width", {2000, 3000}, {4001, 1024}},
    };
    for (const auto& [title, page, tile] : cases) {
        HeldBytes admission;
        EXPECT_FALSE(Load(claiming(page, tile), &admission)) << title;
        EXPECT_TRUE(admission.asked.empty()) << title;
    }
    struct Shown {
        const char* title;
        TiffPage page;
    };
    const auto noise = [](NQSize size, NQSize tile) {
        TiffPage page = NoisePage(size, 3, 8, 11);
        page.tile = tile;
        return page;
    };
    const Shown shown[] = {
        {"one pixel in a tile of 256 x 256", noise({1, 1}, {256, 256})},
        {"a small page in a tile of 256 x 256", noise({40, 27}, {256, 256})},
        {"16 rows in tiles 1,024 taller", noise({64, 16}, {32, 1040})},
        {"a page a pixel past whole tiles", noise({33, 17}, {32, 16})},
    };
    for (const auto& [title, page] : shown) {
        ASSERT_TRUE(Load(TiffOf(page))) << title;
        EXPECT_EQ(m_image->GetSize(), page.size) << title;
        EXPECT_TRUE(Pixels() == page.pixels) << title;
    }
}

// A directory may claim samples of any number of bits; their charge is reckoned without wrapping, so that it never
// falls below what is held, nor below 0.
TEST_F(TiffFiles, AChargeOfHugeSamplesIsNeverNegative) {
    const TiffPage page{.size = {16384, 1024}, .samples = 4, .tile = {256, 256}};
    const std::string bytes = TiffWith(page, kBitsPerSample, {kLong, 4, std::vector<uint32_t>(4, 0xFFFFFFFF)});
    for (const bool admits : {true, false}) {
        HeldBytes admission(admits);
        EXPECT_FALSE(Load(bytes, &admission)) << admits;
        ASSERT_EQ(admission.asked.size(), 1u) << admits;
        EXPECT_GE(admission.asked[0], int64_t{256} * 256 * INT32_MAX) << admits;
    }
}

// The rows of each band that the sink receives.
class Bands final : public IPictureSink {
public:
    bool Begin(const NQSize& /*size*/, int64_t /*workingBytes*/) override { return true; }
    void TakeRows(int32_t top, const Pixels& rows) override { taken.emplace_back(top, rows.size.cy); }

    std::vector<std::pair<int32_t, int32_t>> taken;
};

// The codec keeps only the tile that it decoded last. With two or more tiles across, it is asked for whole rows of
// tiles, so that it decodes each tile once: a row of tiles in a band of its own, or several rows in one. Strips, and
// a page one tile across, are asked for in bands of the usual size, as before.
TEST(TiffBands, EachRowOfTilesIsAskedForInOneBand) {
    constexpr NQSize kPage{2048, 600};  // A band of the usual size holds 128 of its rows.
    using Taken = std::vector<std::pair<int32_t, int32_t>>;
    const Taken usual = {{0, 128}, {128, 128}, {256, 128}, {384, 128}, {512, 88}};
    struct Case {
        const char* title;
        TiffPage page;
        Taken taken;
    };
    const Case cases[] = {
        {"tiles of 256 x 256", {.size = kPage, .tile = {256, 256}}, {{0, 256}, {256, 256}, {512, 88}}},
        {"tiles of 128 x 320, the last past the page", {.size = kPage, .tile = {128, 320}}, {{0, 320}, {320, 280}}},
        {"tiles of 64 x 64, two rows of them a band", {.size = kPage, .tile = {64, 64}}, usual},
        {"tiles of 48 x 48, two rows of them a band",
         {.size = kPage, .tile = {48, 48}},
         {{0, 96}, {96, 96}, {192, 96}, {288, 96}, {384, 96}, {480, 96}, {576, 24}}},
        {"one tile of 2048 x 512 across", {.size = kPage, .tile = {2048, 512}}, usual},
        {"strips of 256 rows", {.size = kPage, .rowsPerStrip = 256}, usual},
    };
    for (const auto& [title, page, taken] : cases) {
        Bands bands;
        ASSERT_TRUE(DecodeWithCodecs(TiffOf(page), bands)) << title;
        EXPECT_EQ(bands.taken, taken) << title;
    }
}

}  // namespace
