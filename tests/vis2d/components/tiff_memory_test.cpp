// What the process holds while a TIFF loads, each in a process of its own, as a file that ends the process in the
// codec would end the test: the codec decodes a tile or a strip at a time, whole, and a tile may be far larger than
// its page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "support/child_process.h"
#include "support/installation.h"
#include "support/tiff_file.h"

namespace {

using namespace tiff_file;

constexpr int64_t kMegabyte = int64_t{1} << 20;
constexpr int kBudgetMegabytes = 768;
// The loader's thread, the codecs' own small buffers, a band of converted rows, and the heap's rounding.
constexpr int64_t kUncountedBytes = 48 * kMegabyte;
constexpr NQSize kSmallPage{64, 64};

struct Loaded {
    std::optional<DWORD> status;  // Nothing while the program still runs.
    int64_t growthBytes = 0;      // Of the peak working set, from the first paint on.
    int64_t takenBytes = 0;       // The most that the budget held at once.
    int drawn = 0;
};

Loaded LoadInItsOwnProcess(const std::filesystem::path& picture) {
    ChildProcess program(InstallationFolder() / L"picture_peak.exe",
                         std::to_wstring(kBudgetMegabytes) + L" 1 \"" + picture.wstring() + L"\"");
    Loaded loaded{.status = program.Wait(std::chrono::minutes(3))};
    std::istringstream(program.Output()) >> loaded.growthBytes >> loaded.takenBytes >> loaded.drawn;
    return loaded;
}

// Each is refused, or fails in the codec, and the process goes on to its end; before the directory was read, the
// tiles of 2^32 bytes and more wrapped around in the codec's reckoning of its buffer, which it then wrote past.
TEST(TiffMemory, CraftedFilesFailCleanlyAndTheProcessLives) {
    const TiffPage strips{.size = kSmallPage, .rowsPerStrip = 16};
    const TiffPage tiles{.size = kSmallPage, .tile = {16, 16}};
    const std::string whole = TiffOf(strips);
    uint32_t directoryAt = 0;
    std::memcpy(&directoryAt, whole.data() + 4, sizeof directoryAt);  // Little-endian, as this machine is.
    struct Case {
        const char* title;
        std::string bytes;
    };
    const Case cases[] = {
        {"a 64 x 64 page in one tile of 16,384 x 16,384 at 16 bits",
         TiffOf({.size = kSmallPage, .bitsPerSample = 16, .tile = {16384, 16384}})},
        {"the same at 8 bits", TiffOf({.size = kSmallPage, .tile = {16384, 16384}})},
        {"a tile of 65,536 x 65,536", TiffWith(tiles, kTileWidth, {kLong, 1, {65536}})},
        {"a tile of 16 x 2^30", TiffWith(tiles, kTileLength, {kLong, 1, {0x40000000}})},
        {"16,384 x 4,096 of grey in 128 tiles of 128 x 4,096",
         TiffWith({.size = {16384, 4096}, .samples = 1, .tile = {128, 4096}}, kPhotometric, {kShort, 1, {1}})},
        {"strips past the end of the file", TiffWith(strips, kStripOffsets, {kLong, 4, {}, 0x7FFFFFF0})},
        {"strips that say they are of 4 GB", TiffWith(strips, kStripByteCounts, {kLong, 4, {0xFFFFFFF0, 1, 1, 1}})},
        {"strips of no rows", TiffWith(strips, kRowsPerStrip, {kLong, 1, {0}})},
        {"tiles past the end of the file", TiffWith(tiles, kTileOffsets, {kLong, 16, {}, 0x7FFFFFF0})},
        {"bits a sample past the end of the file", TiffWith(strips, kBitsPerSample, {kShort, 3, {}, 0x7FFFFFF0})},
        {"more entries than the file holds", std::string(whole).replace(directoryAt, 2, "\xFF\x7F")},
        {"a directory cut in its middle", whole.substr(0, directoryAt + 2 + 12 * 5)},
    };
    const TemporaryFolder folder;
    for (const auto& [title, bytes] : cases) {
        WriteWholeFile(folder / "crafted.tif", bytes);
        const Loaded loaded = LoadInItsOwnProcess(folder / "crafted.tif");
        EXPECT_EQ(loaded.status, 0u) << title;
        EXPECT_EQ(loaded.drawn, 0) << title;
        EXPECT_LT(loaded.growthBytes, kUncountedBytes) << title;
    }
}

// A page costs what the codec holds of it, whether that is stored in strips or in tiles: a small tile costs what a
// strip does, a band of whole rows of tiles no more than its charge, and a page in a huge tile is refused as a huge
// picture is. Where the codec holds a tile larger than the page, or a whole page of 16-bit samples, the budget hears
// of it.
TEST(TiffMemory, APageInTilesPeaksWithinAMarginOfTheSamePageInStrips) {
    // The tiles or strips held in turn, and a working set's wander between two processes.
    constexpr int64_t kLayoutMarginBytes = 16 * kMegabyte;
    constexpr NQSize kLargePage{4000, 4000};
    struct Case {
        const char* title;
        TiffPage tiled;
        TiffPage striped;
        int drawn;
    };
    const Case cases[] = {
        {"a 64 x 64 page in one tile of 16,384 x 16,384 at 16 bits",
         {.size = kSmallPage, .bitsPerSample = 16, .tile = {16384, 16384}},
         {.size = kSmallPage, .bitsPerSample = 16},
         0},
        {"4000 x 4000 in tiles of 256 x 256",
         {.size = kLargePage, .tile = {256, 256}},
         {.size = kLargePage, .rowsPerStrip = 16},
         1},
        {"16-bit RGBA, 4000 x 4000 in tiles of 1024 x 1024",
         {.size = kLargePage, .samples = 4, .bitsPerSample = 16, .tile = {1024, 1024}},
         {.size = kLargePage, .samples = 4, .bitsPerSample = 16, .rowsPerStrip = 256},
         1},
    };
    const TemporaryFolder folder;
    for (const auto& [title, tiled, striped, drawn] : cases) {
        const std::string tiledBytes = TiffOf(tiled);
        const std::string stripedBytes = TiffOf(striped);
        WriteWholeFile(folder / "tiled.tif", tiledBytes);
        WriteWholeFile(folder / "striped.tif", stripedBytes);
        // A file is read whole before its header is, and a huge tile packs to many bytes.
        const auto moreFileBytes = static_cast<int64_t>(tiledBytes.size()) - static_cast<int64_t>(stripedBytes.size());
        const Loaded inTiles = LoadInItsOwnProcess(folder / "tiled.tif");
        const Loaded inStrips = LoadInItsOwnProcess(folder / "striped.tif");
        EXPECT_EQ(inTiles.status, 0u) << title;
        EXPECT_EQ(inTiles.drawn, drawn) << title;
        EXPECT_EQ(inStrips.drawn, 1) << title;
        // A band of whole rows of tiles may be more than a usual one, and is charged.
        const int64_t moreTakenBytes = std::max<int64_t>(inTiles.takenBytes - inStrips.takenBytes, 0);
        EXPECT_LE(inTiles.growthBytes,
                  inStrips.growthBytes + std::max<int64_t>(moreFileBytes, 0) + moreTakenBytes + kLayoutMarginBytes)
            << title;
    }
    // The codec widens each sample to a byte at least, and grey with alpha to four channels. Each page is a pixel past
    // half its one tile, which reaches past it by as much as the page's own side less a pixel: the most admitted.
    constexpr NQSize kPageInSquareTile{4097, 4097};
    constexpr NQSize kPageInWideTile{4097, 2049};
    const TiffPage greyWithAlpha{.size = kPageInSquareTile, .samples = 2, .tile = {8192, 8192}};
    struct Held {
        const char* title;
        std::string bytes;
    };
    const Held held[] = {
        {"16-bit RGBA in a tile of 8192 x 4096",
         TiffOf({.size = kPageInWideTile, .samples = 4, .bitsPerSample = 16, .tile = {8192, 4096}})},
        {"16-bit RGBA, 4000 x 4000 in one strip", TiffOf({.size = kLargePage, .samples = 4, .bitsPerSample = 16})},
        {"grey with alpha in a tile of 8192 x 8192", TiffWith(greyWithAlpha, kPhotometric, {kShort, 1, {1}})},
        {"RGB of 1 bit a sample in a tile of 8192 x 8192",
         TiffOf({.size = kPageInSquareTile, .bitsPerSample = 1, .tile = {8192, 8192}})},
    };
    for (const auto& [title, bytes] : held) {
        WriteWholeFile(folder / "held.tif", bytes);
        const Loaded loaded = LoadInItsOwnProcess(folder / "held.tif");
        EXPECT_EQ(loaded.drawn, 1) << title;
        EXPECT_LE(loaded.growthBytes, loaded.takenBytes + kUncountedBytes) << title;
    }
}

}  // namespace
