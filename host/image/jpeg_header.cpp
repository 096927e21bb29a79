#include "image/jpeg_header.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr size_t kMarkerBytes = 2;                      // 0xFF and the marker's code.
constexpr size_t kSegmentHeadBytes = kMarkerBytes + 2;  // And the segment's big-endian length, which counts itself.

// The codes of a JPEG's markers, each after a 0xFF, that the walk tells apart.
constexpr uint8_t kJpegNoMarker = 0x00;  // The 0xFF before it is a byte of a scan's data, or of nothing.
constexpr uint8_t kJpegTemporary = 0x01;
constexpr uint8_t kJpegFirstFrame = 0xC0;  // Every code below it but the temporary marker's is kept back.
constexpr uint8_t kJpegHuffmanTables = 0xC4;
constexpr uint8_t kJpegKeptBackFrame = 0xC8;
constexpr uint8_t kJpegArithmeticTables = 0xCC;
constexpr uint8_t kJpegLastFrame = 0xCF;
constexpr uint8_t kJpegFirstRestart = 0xD0;
constexpr uint8_t kJpegLastRestart = 0xD7;
constexpr uint8_t kJpegEndOfImage = 0xD9;
constexpr uint8_t kJpegStartOfScan = 0xDA;
constexpr uint8_t kJpegFill = 0xFF;  // Another 0xFF, which may come before any marker.

bool IsJpegRestart(uint8_t marker) {
    return marker >= kJpegFirstRestart && marker <= kJpegLastRestart;
}

// Start of frame: every code from the first frame's to the last but those of tables and the one kept back.
bool IsJpegFrame(uint8_t marker) {
    return marker >= kJpegFirstFrame && marker <= kJpegLastFrame && marker != kJpegHuffmanTables &&
           marker != kJpegKeptBackFrame && marker != kJpegArithmeticTables;
}

// The codecs go over every block of 8 x 8 of a progressive picture's coefficients that a scan covers, however little
// the scan holds: a file of 20 KB with 2,000 empty scans of 8,000 x 8,000 grey held one for a minute, 64 scans of four
// components took three times as long as 64 of one, and a picture one pixel wide is still a column of whole blocks.
// Encoders write a few dozen scans of one component or three at most; this is 64 scans of the largest picture, of one
// component: 2^32 pixels.
constexpr uint64_t kBlockSide = 8;
constexpr uint64_t kMostScannedBlocks = (uint64_t{1} << 32) / (kBlockSide * kBlockSide);
// Above any count that the limit admits, and far below where a sum of the blocks of further scans could wrap.
constexpr uint64_t kCountedBlocksCap = uint64_t{1} << 62;

constexpr size_t kFrameHeightAt = 3;  // After the length and the precision.
constexpr size_t kFrameWidthAt = 5;
constexpr size_t kFrameComponentsAt = 7;
constexpr size_t kComponentBytes = 3;  // Its number, its sampling factors in the high and low four bits, its table.

// What the decoder makes of a frame's blocks: the picture's size, and each component's sampling factors by its
// number, of which a frame of several components with the same number gives the largest. A number that the frame does
// not hold has factors of 0.
constexpr size_t kComponentNumbers = 256;  // A component's number is one byte.

struct JpegFrame {
    uint64_t width = 0;
    uint64_t height = 0;
    std::array<uint8_t, kComponentNumbers> horizontal{};
    std::array<uint8_t, kComponentNumbers> vertical{};
    uint8_t mostHorizontal = 1;
    uint8_t mostVertical = 1;
    bool isWhole = false;  // Every component lies in the file, and none has a factor of 0, which the decoder fails.
};

// The frame whose marker is at `at`, as far as the file holds it.
JpegFrame ReadJpegFrame(std::string_view bytes, size_t at) {
    JpegFrame frame;
    const size_t segment = at + kMarkerBytes;
    if (segment + kFrameComponentsAt >= bytes.size())
        return frame;
    frame.height = BigEndianAt(bytes, segment + kFrameHeightAt, 2);
    frame.width = BigEndianAt(bytes, segment + kFrameWidthAt, 2);
    const size_t components = static_cast<uint8_t>(bytes[segment + kFrameComponentsAt]);
    frame.isWhole = segment + kFrameComponentsAt + components * kComponentBytes < bytes.size();
    for (size_t componentAt = segment + kFrameComponentsAt + 1, index = 0;
         index < components && componentAt + 1 < bytes.size(); ++index, componentAt += kComponentBytes) {
        const auto number = static_cast<uint8_t>(bytes[componentAt]);
        const auto factors = static_cast<uint8_t>(bytes[componentAt + 1]);
        const auto horizontal = static_cast<uint8_t>(factors >> 4);
        const auto vertical = static_cast<uint8_t>(factors & 0x0F);
        frame.isWhole = frame.isWhole && horizontal > 0 && vertical > 0;
        frame.horizontal[number] = std::max(frame.horizontal[number], horizontal);
        frame.vertical[number] = std::max(frame.vertical[number], vertical);
        frame.mostHorizontal = std::max(frame.mostHorizontal, horizontal);
        frame.mostVertical = std::max(frame.mostVertical, vertical);
    }
    return frame;
}

uint64_t DividedUp(uint64_t value, uint64_t divisor) {
    return (value + divisor - 1) / divisor;
}

// The blocks that the scan whose marker is at `at` goes over. A scan of one component goes over that component's
// blocks, of its own width and height after sampling; a scan of several goes over whole units of them, each as wide
// and tall as the most sampled component's factors give, and holding each of its components' factors' product of
// blocks. A component that the frame does not hold, or that the file cuts, is taken as the most sampled; a scan of
// none, or one cut before the count, as a scan of one such component. The decoder fails on each of these.
uint64_t ScanBlocksAt(std::string_view bytes, size_t at, const JpegFrame& frame) {
    const size_t countAt = at + kSegmentHeadBytes;
    const size_t named = countAt < bytes.size() ? static_cast<uint8_t>(bytes[countAt]) : 0;
    const size_t components = std::max<size_t>(named, 1);
    const auto factorsOf = [&](size_t index) {
        const size_t numberAt = countAt + 1 + 2 * index;
        const bool isNamed = index < named && numberAt < bytes.size();
        const uint8_t number = isNamed ? static_cast<uint8_t>(bytes[numberAt]) : 0;
        const bool isHeld = isNamed && frame.horizontal[number] > 0 && frame.vertical[number] > 0;
        return isHeld ? std::pair<uint64_t, uint64_t>{frame.horizontal[number], frame.vertical[number]}
                      : std::pair<uint64_t, uint64_t>{frame.mostHorizontal, frame.mostVertical};
    };
    if (components == 1) {
        const auto [horizontal, vertical] = factorsOf(0);
        return DividedUp(DividedUp(frame.width * horizontal, frame.mostHorizontal), kBlockSide) *
               DividedUp(DividedUp(frame.height * vertical, frame.mostVertical), kBlockSide);
    }
    uint64_t unitBlocks = 0;
    for (size_t index = 0; index < components; ++index) {
        const auto [horizontal, vertical] = factorsOf(index);
        unitBlocks += horizontal * vertical;
    }
    return DividedUp(frame.width, kBlockSide * frame.mostHorizontal) *
           DividedUp(frame.height, kBlockSide * frame.mostVertical) * unitBlocks;
}

// The next marker at or after `at`, as the decoder finds it: whatever else comes between segments, it passes over as it
// does a scan's data, which holds no 0xFF but before 0 or another 0xFF that fills. The end where there is none.
size_t NextJpegMarker(std::string_view bytes, size_t at) {
    for (; (at = bytes.find('\xFF', at)) != bytes.npos && at + 1 < bytes.size(); ++at) {
        const auto next = static_cast<uint8_t>(bytes[at + 1]);
        if (next != kJpegNoMarker && next != kJpegFill)
            return at;
    }
    return bytes.size();
}

}  // namespace

bool IsJpeg(std::string_view bytes) {
    return bytes.starts_with("\xFF\xD8");
}

// The decoder fails on a code kept back between segments, and on one in a scan without restarts once the scan ends;
// in a scan with restarts, it reads on to the next marker. From the first scan on, the walk therefore always reads on.
JpegMarkers WalkJpegMarkers(std::string_view bytes) {
    JpegMarkers markers;
    JpegFrame frame;
    bool hasScans = false;
    for (size_t at = NextJpegMarker(bytes, kMarkerBytes); at < bytes.size(); at = NextJpegMarker(bytes, at)) {
        const auto marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == kJpegEndOfImage) {
            markers.reachesEndOfImage = true;
            break;
        }
        const bool standsAlone = marker == kJpegTemporary || IsJpegRestart(marker);
        if (!standsAlone && marker < kJpegFirstFrame && !hasScans) {
            markers.frameAt.reset();
            break;
        }
        if (standsAlone || marker < kJpegFirstFrame) {
            at += kMarkerBytes;
            continue;
        }
        if (at + kSegmentHeadBytes > bytes.size())
            break;
        if (IsJpegFrame(marker) && !markers.frameAt) {
            markers.frameAt = at;
            frame = ReadJpegFrame(bytes, at);
        } else if (marker == kJpegStartOfScan) {
            if (!markers.frameAt)
                break;
            hasScans = true;
            markers.scannedBlocks = std::min(markers.scannedBlocks, kCountedBlocksCap) + ScanBlocksAt(bytes, at, frame);
        }
        // A length below its own two bytes skips nothing more.
        at += kMarkerBytes + std::max<size_t>(BigEndianAt(bytes, at + kMarkerBytes, 2), 2);
    }
    return markers;
}

std::optional<PictureHeader> ReadJpegHeader(std::string_view bytes) {
    if (!IsJpeg(bytes))
        return std::nullopt;
    const JpegMarkers markers = WalkJpegMarkers(bytes);
    if (!markers.frameAt)
        return std::nullopt;
    const JpegFrame frame = ReadJpegFrame(bytes, *markers.frameAt);
    if (!frame.isWhole || markers.scannedBlocks > kMostScannedBlocks)
        return std::nullopt;
    if (frame.width == 0 || frame.height == 0)
        return std::nullopt;
    constexpr int32_t kMostCodecChannels = 4;
    const auto components =
        static_cast<int32_t>(static_cast<uint8_t>(bytes[*markers.frameAt + kMarkerBytes + kFrameComponentsAt]));
    return PictureHeader{{static_cast<int32_t>(frame.width), static_cast<int32_t>(frame.height)},
                         std::clamp(components, 1, kMostCodecChannels),
                         {},
                         {}};
}

bool IsCutJpeg(std::string_view bytes) {
    return IsJpeg(bytes) && !WalkJpegMarkers(bytes).reachesEndOfImage;
}
