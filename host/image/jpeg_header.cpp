#include "image/jpeg_header.h"

#include <algorithm>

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

// The codecs go over every block of a progressive picture's coefficients once for each scan and each component in it,
// however little the scan holds: a file of 20 KB with 2,000 empty scans of 8,000 x 8,000 grey held one for a minute,
// and 64 scans of four components took three times as long as 64 of one. Encoders write a few dozen scans of one
// component or three at most; this is 64 of the largest picture, of one component.
constexpr uint64_t kMostScannedPixels = uint64_t{1} << 32;

// The components of the scan whose marker is at `at`: after the marker and the length. The decoder fails a scan of
// none, and one cut before the count, which count as one.
uint64_t ScanComponentsAt(std::string_view bytes, size_t at) {
    const size_t countAt = at + kSegmentHeadBytes;
    return countAt < bytes.size() ? std::max<uint64_t>(static_cast<uint8_t>(bytes[countAt]), 1) : 1;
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
    for (size_t at = NextJpegMarker(bytes, kMarkerBytes); at < bytes.size(); at = NextJpegMarker(bytes, at)) {
        const auto marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == kJpegEndOfImage) {
            markers.reachesEndOfImage = true;
            break;
        }
        const bool standsAlone = marker == kJpegTemporary || IsJpegRestart(marker);
        if (!standsAlone && marker < kJpegFirstFrame && markers.componentScans == 0) {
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
        } else if (marker == kJpegStartOfScan) {
            if (!markers.frameAt)
                break;
            markers.componentScans += ScanComponentsAt(bytes, at);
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
    constexpr size_t kHeightAt = 3;  // After the length and the precision.
    constexpr size_t kWidthAt = 5;
    constexpr size_t kComponentsAt = 7;
    const size_t segment = *markers.frameAt + kMarkerBytes;
    if (segment + kComponentsAt >= bytes.size())
        return std::nullopt;
    const auto components = static_cast<int32_t>(static_cast<uint8_t>(bytes[segment + kComponentsAt]));
    const uint32_t width = BigEndianAt(bytes, segment + kWidthAt, 2);
    const uint32_t height = BigEndianAt(bytes, segment + kHeightAt, 2);
    if (uint64_t{width} * height * markers.componentScans > kMostScannedPixels)
        return std::nullopt;
    if (width == 0 || height == 0)
        return std::nullopt;
    constexpr int32_t kMostCodecChannels = 4;
    return PictureHeader{{static_cast<int32_t>(width), static_cast<int32_t>(height)},
                         std::clamp(components, 1, kMostCodecChannels),
                         {},
                         {}};
}

bool IsCutJpeg(std::string_view bytes) {
    return IsJpeg(bytes) && !WalkJpegMarkers(bytes).reachesEndOfImage;
}
