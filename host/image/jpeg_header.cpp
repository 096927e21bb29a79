#include "image/jpeg_header.h"

#include <algorithm>
#include <cstdint>

namespace {

// The codes of a JPEG's markers, each after a 0xFF, that its walks tell apart.
constexpr uint8_t kJpegFill = 0xFF;  // Another 0xFF, which may come before any marker.
constexpr uint8_t kJpegTemporary = 0x01;
constexpr uint8_t kJpegFirstRestart = 0xD0;
constexpr uint8_t kJpegLastRestart = 0xD7;
constexpr uint8_t kJpegEndOfImage = 0xD9;
constexpr uint8_t kJpegStartOfScan = 0xDA;

bool IsJpegRestart(uint8_t marker) {
    return marker >= kJpegFirstRestart && marker <= kJpegLastRestart;
}

// The codecs go over every block of a progressive picture's coefficients once for each scan, however little the scan
// holds: a file of 20 KB with 2,000 empty scans of 8,000 x 8,000 held one for a minute. Encoders write a few dozen
// scans at most; this is 64 of the largest picture.
constexpr uint64_t kMostScannedPixels = uint64_t{1} << 32;

// From the marker at `at` of a JPEG, which starts with 0xFF, to the next, before the first scan: the fill byte that
// may come before a marker, a marker that stands alone (a restart or a temporary one), or a marker with its segment,
// whose big-endian length counts itself. `bytes` holds the four bytes from `at` on.
size_t JpegStepAt(std::string_view bytes, size_t at) {
    constexpr size_t kMarkerBytes = 2;
    const auto marker = static_cast<uint8_t>(bytes[at + 1]);
    if (marker == kJpegFill)
        return 1;
    const bool standsAlone = marker == kJpegTemporary || IsJpegRestart(marker);
    return standsAlone ? kMarkerBytes : kMarkerBytes + BigEndianAt(bytes, at + kMarkerBytes, 2);
}

// The next marker at or after `at`, as the decoders find it: they pass over whatever else comes between segments, as
// they do a scan's entropy-coded data, which holds no 0xFF but before 0, a restart marker or another 0xFF that fills.
// The end where there is none.
size_t NextJpegMarker(std::string_view bytes, size_t at) {
    for (; (at = bytes.find('\xFF', at)) != bytes.npos && at + 1 < bytes.size(); ++at) {
        const auto next = static_cast<uint8_t>(bytes[at + 1]);
        if (next != 0 && next != kJpegFill && !IsJpegRestart(next))
            return at;
    }
    return bytes.size();
}

// The scans from the marker at `at` to the end of the image.
uint64_t CountJpegScans(std::string_view bytes, size_t at) {
    constexpr size_t kSegmentHeadBytes = 4;  // 0xFF, the marker's code and the length.
    uint64_t scans = 0;
    while ((at = NextJpegMarker(bytes, at)) + kSegmentHeadBytes <= bytes.size() &&
           static_cast<uint8_t>(bytes[at + 1]) != kJpegEndOfImage) {
        if (static_cast<uint8_t>(bytes[at + 1]) == kJpegStartOfScan)
            ++scans;
        at += JpegStepAt(bytes, at);
    }
    return scans;
}

}  // namespace

bool IsJpeg(std::string_view bytes) {
    return bytes.starts_with("\xFF\xD8");
}

// The segments before the first frame's, each a marker and a big-endian length that counts itself.
std::optional<PictureHeader> ReadJpegHeader(std::string_view bytes) {
    constexpr size_t kMarkerBytes = 2;
    for (size_t at = kMarkerBytes; at + kMarkerBytes + 2 <= bytes.size();) {
        if (bytes[at] != '\xFF')
            return std::nullopt;
        const auto marker = static_cast<uint8_t>(bytes[at + 1]);
        // Start of frame: every code from C0 to CF but those of Huffman tables (C4), arithmetic coding (CC) and the
        // one kept back (C8).
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        const size_t segment = at + kMarkerBytes;
        if (isFrame) {
            constexpr size_t kHeightAt = 3;  // After the length and the precision.
            constexpr size_t kWidthAt = 5;
            constexpr size_t kComponentsAt = 7;
            if (segment + kComponentsAt >= bytes.size())
                return std::nullopt;
            const auto components = static_cast<int32_t>(static_cast<uint8_t>(bytes[segment + kComponentsAt]));
            const uint32_t width = BigEndianAt(bytes, segment + kWidthAt, 2);
            const uint32_t height = BigEndianAt(bytes, segment + kHeightAt, 2);
            if (uint64_t{width} * height * CountJpegScans(bytes, at) > kMostScannedPixels)
                return std::nullopt;
            if (width == 0 || height == 0)
                return std::nullopt;
            constexpr int32_t kMostCodecChannels = 4;
            return PictureHeader{{static_cast<int32_t>(width), static_cast<int32_t>(height)},
                                 std::clamp(components, 1, kMostCodecChannels),
                                 {},
                                 {}};
        }
        if (marker == kJpegEndOfImage || marker == kJpegStartOfScan)  // Before any frame.
            return std::nullopt;
        at += JpegStepAt(bytes, at);
    }
    return std::nullopt;
}

bool IsCutJpeg(std::string_view bytes) {
    constexpr std::string_view kStartOfImage = "\xFF\xD8";
    constexpr std::string_view kEndOfImage = "\xFF\xD9";
    constexpr char kStartOfScan = '\xDA';
    constexpr size_t kMarkerBytes = 2;  // 0xFF and the marker's code
    constexpr size_t kSegmentHeadBytes = kMarkerBytes + 2;
    if (!bytes.starts_with(kStartOfImage))
        return false;
    // Steps over the segments before the first scan, which may hold a whole thumbnail.
    size_t at = kStartOfImage.size();
    while (at + kSegmentHeadBytes <= bytes.size() && bytes[at] == '\xFF' && bytes[at + 1] != kStartOfScan)
        at += JpegStepAt(bytes, at);
    return bytes.find(kEndOfImage, at) == bytes.npos;
}
