// A JPEG's header and its count of scans, held against what the system's decoder makes of the same file: the frame
// that it decodes, and whether it went over the scan that shows, which is the last. Where it decodes, the module shows
// the same pixels.

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "host/image/collected_rows.h"
#include "image/jpeg_header.h"
#include "image/picture_header.h"
#include "support/child_process.h"
#include "support/installation.h"
#include "support/jpeg_file.h"

namespace {

using namespace jpeg_file;

constexpr NQSize kSize{2 * kBlockSide, kBlockSide};  // Two blocks: a restart interval of one has a restart.
constexpr int32_t kBlocks = 2;
constexpr uint32_t kEmptyGrey = 0xFF808080;  // Where no scan gave a value.

struct Decoded {
    NQSize size;
    std::vector<uint32_t> pixels;
};

// The first frame of each, by the system's codecs in a process of their own; nothing for one that they fail.
std::vector<std::optional<Decoded>> DecodeInItsOwnProcess(const std::vector<std::string>& pictures) {
    const TemporaryFolder folder;
    std::wstring arguments;
    for (size_t index = 0; index < pictures.size(); ++index) {
        WriteWholeFile(folder / std::to_wstring(index), pictures[index]);
        arguments += L" \"" + (folder / std::to_wstring(index)).wstring() + L"\"";
    }
    ChildProcess program(InstallationFolder() / L"codec_frame.exe", arguments);
    EXPECT_EQ(program.Wait(), 0u) << program.Output();
    std::vector<std::optional<Decoded>> decoded;
    std::istringstream lines(program.Output());
    for (std::string line; std::getline(lines, line);) {
        Decoded frame;
        std::istringstream fields(line);
        const bool isFrame = static_cast<bool>(fields >> frame.size.cx >> frame.size.cy);
        for (uint32_t pixel = 0; fields >> std::hex >> pixel;)
            frame.pixels.push_back(pixel);
        decoded.push_back(isFrame ? std::optional(std::move(frame)) : std::nullopt);
    }
    return decoded;
}

TEST(JpegHeader, IsTheFrameThatTheCodecDecodesAndCountsEveryScanThatItGoesOver) {
    const std::string picture = FrameOf(kSize) + kEmptyDcScan + ShownScanOf(kBlocks);
    const std::string secondFrame = FrameOf({4 * kSize.cx, 4 * kSize.cy}) + kEmptyDcScan + kEndOfImage;
    const std::string hidden = RestartIntervalOf(0) + ShownScanOf(kBlocks);
    const std::string thumbnail = JpegOf(FrameOf({kBlockSide, kBlockSide}) + kEmptyDcScan + ShownScanOf(1));
    struct Case {
        const char* title;
        std::string bytes;
        bool decodes;
        uint64_t scans;  // That the codec goes over to the last, each of the picture's two blocks.
    };
    const Case cases[] = {
        {"progressive", JpegOf(picture), true, 2},
        {"baseline", JpegOf(FrameOf(kSize, kBaseline) + ShownScanOf(kBlocks, kBaseline)), true, 1},
        {"FF 00 before the frame, and two bytes that read as a length over it to a second frame",
         kStartOfImage + Tables() + "\xFF\0"s + LengthOver(picture + kEndOfImage) + picture + kEndOfImage + secondFrame,
         true, 2},
        {"other stray bytes between segments",
         JpegOf("\x12\x34"s + FrameOf(kSize) + "\x12\xFF\0"s + kEmptyDcScan + ShownScanOf(kBlocks)), true, 2},
        {"fill bytes before markers",
         JpegOf("\xFF\xFF"s + FrameOf(kSize) + "\xFF"s + kEmptyDcScan + "\xFF\xFF"s + ShownScanOf(kBlocks)), true, 2},
        {"a second frame past the end of the image", JpegOf(picture) + secondFrame, true, 2},
        {"a marker kept back in a scan with restarts, and two bytes that read as a length over the next scan",
         JpegOf(FrameOf(kSize) + RestartIntervalOf(1) + kEmptyDcScan + "\xFF\x02"s + LengthOver(hidden) + hidden), true,
         2},
        {"the same in a scan without restarts",
         JpegOf(FrameOf(kSize) + kEmptyDcScan + "\xFF\x02"s + LengthOver(hidden) + hidden), false, 2},
        {"a marker kept back between segments before the first scan",
         JpegOf(FrameOf(kSize) + SegmentOf(0x02, "\xFF\xD9"s) + kEmptyDcScan + ShownScanOf(kBlocks)), false, 0},
        {"a temporary marker in a scan, and two bytes after it",
         JpegOf(FrameOf(kSize) + kEmptyDcScan + "\xFF\x01"s + LengthOver(hidden) + hidden), true, 2},
        {"restart markers before the frame and in a baseline scan",
         JpegOf("\xFF\xD0\xFF\xD7"s + FrameOf(kSize, kBaseline) + RestartIntervalOf(1) +
                ShownScanOf(kBlocks, kBaseline, 1)),
         true, 1},
        {"restart markers in progressive scans",
         JpegOf(FrameOf(kSize) + RestartIntervalOf(1) + kEmptyDcScan + ShownScanOf(kBlocks, kProgressive, 1)), true, 2},
        {"a thumbnail in APP1",
         kStartOfImage + SegmentOf(kApplication1, "Exif\0\0"s + thumbnail) + JpegOf(picture).substr(2), true, 2},
        {"a segment whose length is below its own two bytes", JpegOf("\xFF\xE1\0\0"s + picture), true, 2},
        {"a component sampled 0 x 1", JpegOf(SampledFrameOf(kSize, kProgressive, "\x01") + kEmptyDcScan), false, 0},
    };
    std::vector<std::string> pictures;
    for (const Case& test : cases)
        pictures.push_back(test.bytes);
    const std::vector<std::optional<Decoded>> decoded = DecodeInItsOwnProcess(pictures);
    ASSERT_EQ(decoded.size(), std::size(cases));
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [title, bytes, decodes, scans] = cases[index];
        EXPECT_EQ(decoded[index].has_value(), decodes) << title;
        EXPECT_GE(WalkJpegMarkers(bytes).scannedBlocks, scans * kBlocks) << title;
        if (!decoded[index])
            continue;
        EXPECT_NE(decoded[index]->pixels.front(), kEmptyGrey) << title;
        EXPECT_FALSE(IsCutJpeg(bytes)) << title;
        const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
        ASSERT_TRUE(header) << title;
        EXPECT_EQ(header->size, decoded[index]->size) << title;
        CollectedRows shown;
        ASSERT_TRUE(DecodeWithCodecs(bytes, shown)) << title;
        EXPECT_EQ(shown.size, decoded[index]->size) << title;
        EXPECT_TRUE(shown.pixels == decoded[index]->pixels) << title;
    }
}

// At the sizes at which the codecs decoded for a minute, or beyond the largest picture: the header is the frame that
// they would decode, and the scans that they would go over are counted, so that the limits refuse each.
TEST(JpegHeader, NeitherAFrameNorScansHideBehindBytesThatReadAsALength) {
    constexpr NQSize kLarge{8000, 8000};
    const std::string scans = FrameOf(kLarge) + kEmptyDcScan + EmptyAcScans(2000) + kEndOfImage;
    const std::string baseline = FrameOf({20000, 20000}, kBaseline) + ShownScanOf(0, kBaseline) + kEndOfImage;
    const std::optional<PictureHeader> hugeFrame = ReadPictureHeader(BehindStrayBytes(baseline));
    ASSERT_TRUE(hugeFrame);
    EXPECT_EQ(hugeFrame->size, (NQSize{20000, 20000}));
    EXPECT_FALSE(ReadPictureHeader(BehindStrayBytes(scans)));
    EXPECT_FALSE(ReadPictureHeader(ScansBehindAMarkerKeptBack(kLarge, 2000)));
    EXPECT_FALSE(ReadPictureHeader(ScansBehindAMarkerKeptBack({8192, 8192}, 65)));
    EXPECT_TRUE(ReadPictureHeader(ScansBehindAMarkerKeptBack({8192, 8192}, 62)));
}

// The codec goes over each component that a scan holds: at 8,000 x 8,000, 64 scans of four components took it three
// times as long as 64 of one.
TEST(JpegHeader, AScanCountsTheBlocksOfEachOfItsComponents) {
    constexpr int kComponents = 4;
    const auto scansOfFour = [](const NQSize& size, int count) {
        std::string scans;
        for (int scan = 0; scan < count; ++scan)
            scans += EmptyDcScanOf(kComponents);
        return JpegOf(FrameOf(size, kProgressive, kComponents) + scans);
    };
    EXPECT_EQ(WalkJpegMarkers(scansOfFour({64, 64}, 3)).scannedBlocks, 3u * kComponents * 8 * 8);
    EXPECT_TRUE(ReadPictureHeader(scansOfFour({8000, 8000}, 16)));
    EXPECT_FALSE(ReadPictureHeader(scansOfFour({8000, 8000}, 17)));
}

// The decoder goes over whole blocks of 8 x 8: a scan of one component over that component's blocks, as the frame's
// sampling factors size it; a scan of several over whole units, each of the most sampled component's size and holding
// the blocks of every component in the scan. A component that the frame does not hold counts as the most sampled.
TEST(JpegHeader, CountsTheBlocksThatEachScanGoesOver) {
    const std::string grey = "\x11";
    const std::string halved = "\x22\x11\x11";  // Colour whose two last components are half as wide and tall.
    const std::string wide = "\x41\x41\x21";    // Units of 32 x 8, of 4, 4 and 2 blocks.
    struct Case {
        const char* title;
        NQSize size;
        std::string samplings;
        std::string scanned;  // The numbers of the components of the one scan.
        uint64_t blocks;
    };
    const Case cases[] = {
        {"1 x 1", {1, 1}, grey, "\1", 1},
        {"1 pixel wide", {1, 16384}, grey, "\1", 2048},
        {"1 pixel tall", {16384, 1}, grey, "\1", 2048},
        {"a width and a height that are not whole blocks", {13, 21}, grey, "\1", 2 * 3},
        {"the most sampled of 2 x 2", {13, 21}, halved, "\1", 2 * 3},
        {"one sampled half of 2 x 2", {13, 21}, halved, "\2", 1 * 2},
        {"three of 2 x 2, 1 x 1, 1 x 1", {13, 21}, halved, "\1\2\3", 1 * 2 * 6},
        {"three of 2 x 2 at 1 x 1", {1, 1}, halved, "\1\2\3", 6},
        {"one of 2 x 2 at 1 x 1", {1, 1}, halved, "\1", 1},
        {"one of 2 x 1 beside 4 x 1, 1 pixel wide", {1, 16384}, wide, "\3", 2048},
        {"three of 4 x 1, 4 x 1, 2 x 1, 1 pixel wide", {1, 16384}, wide, "\1\2\3", 2048 * 10},
        {"two of 4 x 1 and 2 x 1, 100 wide", {100, 16}, wide, "\2\3", 4 * 2 * 6},
        {"one that the frame does not hold", {13, 21}, halved, "\x09", 2 * 3},
        {"one held and one not", {13, 21}, halved, "\3\x09", 1 * 2 * (1 + 4)},
    };
    for (const auto& [title, size, samplings, scanned, blocks] : cases) {
        const std::string bytes = JpegOf(SampledFrameOf(size, kProgressive, samplings) + EmptyDcScanOfNumbers(scanned));
        EXPECT_EQ(WalkJpegMarkers(bytes).scannedBlocks, blocks) << title;
    }
    // Cut before the count of its components: one of the most sampled.
    const std::string cut = kStartOfImage + SampledFrameOf({13, 21}, kProgressive, halved) + "\xFF\xDA\0\x08"s;
    EXPECT_EQ(WalkJpegMarkers(cut).scannedBlocks, 2u * 3);
    // Of none, though the byte after its count reads as the number of a component sampled 1 x 1: likewise.
    const std::string none =
        JpegOf(SampledFrameOf({13, 21}, kProgressive, halved) + SegmentOf(kStartOfScan, "\0\2\0\0\0\0"s));
    EXPECT_EQ(WalkJpegMarkers(none).scannedBlocks, 2u * 3);
}

// 2^32 pixels in scans is 2^26 blocks of 8 x 8, which a picture one pixel wide reaches in an eighth of the scans that
// its pixels would take.
TEST(JpegHeader, ScansBeyondTheMostBlocksAreRefused) {
    constexpr NQSize kThin{1, 16384};
    constexpr int kThinScans = 262144;  // Of 16,384 pixels, 2^32; of 2,048 blocks, 2^29.
    EXPECT_FALSE(ReadPictureHeader(EmptyScansOf(kThin, kThinScans - 1)));
    EXPECT_TRUE(ReadPictureHeader(EmptyScansOf(kThin, 32768 - 1)));
    EXPECT_FALSE(ReadPictureHeader(EmptyScansOf(kThin, 32768)));
    constexpr NQSize kSquare{2048, 2048};
    EXPECT_TRUE(ReadPictureHeader(EmptyScansOf(kSquare, 1024 - 1)));
    EXPECT_FALSE(ReadPictureHeader(EmptyScansOf(kSquare, 1024)));

    const auto scansOf = [](const NQSize& size, uint8_t marker, const std::string& samplings,
                            std::initializer_list<std::pair<std::string, int>> scans) {
        std::string segments = SampledFrameOf(size, marker, samplings);
        for (const auto& [numbers, count] : scans) {
            for (int scan = 0; scan < count; ++scan)
                segments += EmptyDcScanOfNumbers(numbers);
        }
        return JpegOf(segments);
    };
    constexpr uint8_t kArithmeticProgressive = 0xCA;
    EXPECT_FALSE(ReadPictureHeader(scansOf(kThin, kArithmeticProgressive, "\x41\x41\x21", {{"\1\2\3", 87381}})));
    // An ordinary progression of 64 megapixels in colour, its two last components half as wide and tall.
    EXPECT_TRUE(ReadPictureHeader(
        scansOf({8000, 8000}, kProgressive, "\x22\x11\x11", {{"\1\2\3", 2}, {"\1", 4}, {"\2", 2}, {"\3", 2}})));
}

// The decoder fails on a frame that the file cuts, and on a component without sampling.
TEST(JpegHeader, AFrameCutOrWithoutSamplingGivesNothing) {
    const std::string frame = SampledFrameOf({64, 64}, kProgressive, "\x22\x11\x11");
    EXPECT_TRUE(ReadPictureHeader(JpegOf(frame + kEmptyDcScan)));
    for (size_t length = 0; length < frame.size(); ++length)
        EXPECT_FALSE(ReadPictureHeader(kStartOfImage + frame.substr(0, length))) << length;
    for (const std::string& samplings : {"\x22\x10\x11"s, "\x22\x11\x01"s, "\x00"s})
        EXPECT_FALSE(ReadPictureHeader(JpegOf(SampledFrameOf({64, 64}, kProgressive, samplings) + kEmptyDcScan)));
}

}  // namespace
