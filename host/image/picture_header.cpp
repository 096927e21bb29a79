#include "image/picture_header.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "image/gif_first_frame.h"
#include "image/icon_header.h"
#include "image/tiff_header.h"

namespace {

// Above 8 bits a channel, the codecs keep 16 bits of each of four channels.
constexpr int32_t kWidestCodecPixel = 8;
constexpr int32_t kCodecPixel = 4;

std::optional<PictureHeader> Sized(uint32_t width, uint32_t height, int32_t codecBytesPerPixel,
                                   const NQSize& wholeSize = {}) {
    constexpr uint32_t kLongestSide = 0x7FFFFFFF;
    if (width == 0 || height == 0 || width > kLongestSide || height > kLongestSide)
        return std::nullopt;
    return PictureHeader{
        {static_cast<int32_t>(width), static_cast<int32_t>(height)}, codecBytesPerPixel, wholeSize, {}};
}

// The signature, then the first chunk: its length, "IHDR", width, height, bit depth.
std::optional<PictureHeader> ReadPng(std::string_view bytes) {
    constexpr size_t kWidthAt = 16;
    constexpr size_t kDepthAt = 24;
    if (bytes.size() <= kDepthAt || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const bool isWide = static_cast<uint8_t>(bytes[kDepthAt]) > 8;
    return Sized(BigEndianAt(bytes, kWidthAt, 4), BigEndianAt(bytes, kWidthAt + 4, 4),
                 isWide ? kWidestCodecPixel : kCodecPixel);
}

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

// The segments before the first frame's, each a marker and a big-endian length that counts itself.
std::optional<PictureHeader> ReadJpeg(std::string_view bytes) {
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
            return Sized(width, height, std::clamp(components, 1, kCodecPixel));
        }
        if (marker == kJpegEndOfImage || marker == kJpegStartOfScan)  // Before any frame.
            return std::nullopt;
        at += JpegStepAt(bytes, at);
    }
    return std::nullopt;
}

// The first frame, which is all that the codec decodes and which need not fill the logical screen, nor keep within it,
// also where its data never ends: the codec then decodes it to the end of the file. The screen where the first frame's
// descriptor cannot be found.
std::optional<PictureHeader> ReadGif(std::string_view bytes) {
    constexpr size_t kWidthAt = 6;
    if (bytes.size() < kWidthAt + 4)
        return std::nullopt;
    const uint32_t width = LittleEndianAt(bytes, kWidthAt, 2);
    const uint32_t height = LittleEndianAt(bytes, kWidthAt + 2, 2);
    const std::optional<GifFirstFrame> frame = FindGifFirstFrame(bytes);
    // The codec takes the frame's colours from its own table, else from the screen's, and reads a table that is not
    // there when the file has neither.
    if (!HasGifScreenColourTable(bytes) && !(frame && frame->hasOwnColourTable))
        return std::nullopt;
    if (!frame)
        return Sized(width, height, kCodecPixel);
    return Sized(static_cast<uint32_t>(frame->place.Width()), static_cast<uint32_t>(frame->place.Height()), kCodecPixel,
                 {static_cast<int32_t>(width), static_cast<int32_t>(height)});
}

// The file header, then the bitmap's: 16-bit sides in the oldest form, else 32-bit ones, the height negative for
// top-down rows.
std::optional<PictureHeader> ReadBmp(std::string_view bytes) {
    constexpr size_t kInfoAt = 14;
    constexpr uint32_t kOldestInfoBytes = 12;
    if (bytes.size() < kInfoAt + 4)
        return std::nullopt;
    const size_t sidesAt = kInfoAt + 4;
    if (LittleEndianAt(bytes, kInfoAt, 4) == kOldestInfoBytes) {
        if (bytes.size() < sidesAt + 4)
            return std::nullopt;
        return Sized(LittleEndianAt(bytes, sidesAt, 2), LittleEndianAt(bytes, sidesAt + 2, 2), kCodecPixel);
    }
    if (bytes.size() < sidesAt + 8)
        return std::nullopt;
    const auto width = static_cast<int32_t>(LittleEndianAt(bytes, sidesAt, 4));
    const auto height = static_cast<int32_t>(LittleEndianAt(bytes, sidesAt + 4, 4));
    if (width <= 0 || height == INT32_MIN)
        return std::nullopt;
    return Sized(static_cast<uint32_t>(width), static_cast<uint32_t>(std::abs(height)), kCodecPixel);
}

}  // namespace

size_t JpegStepAt(std::string_view bytes, size_t at) {
    constexpr size_t kMarkerBytes = 2;
    const auto marker = static_cast<uint8_t>(bytes[at + 1]);
    if (marker == kJpegFill)
        return 1;
    const bool standsAlone = marker == kJpegTemporary || IsJpegRestart(marker);
    return standsAlone ? kMarkerBytes : kMarkerBytes + BigEndianAt(bytes, at + kMarkerBytes, 2);
}

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1A\n"))
        return ReadPng(bytes);
    if (bytes.starts_with("\xFF\xD8"))
        return ReadJpeg(bytes);
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
        return ReadGif(bytes);
    if (bytes.starts_with("BM"))
        return ReadBmp(bytes);
    if (IsTiff(bytes))
        return ReadTiffHeader(bytes);
    if (IsIconOrCursor(bytes))
        return ReadIconHeader(bytes);
    return std::nullopt;
}
