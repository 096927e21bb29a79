#include "image/icon_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

constexpr std::string_view kIconHead("\0\0\1\0", 4);  // Reserved, then the kind.
constexpr std::string_view kCursorHead("\0\0\2\0", 4);
constexpr size_t kKindAt = 2;
constexpr size_t kCountAt = 4;
constexpr size_t kDirectoryHeadBytes = 6;
// Width and height of a byte each, colours, reserved, planes and bits a pixel or the hot spot, bytes and offset.
constexpr size_t kEntryBytes = 16;
constexpr size_t kEntryLengthAt = 8;
constexpr size_t kEntryOffsetAt = 12;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

// What the codec holds of each pixel of an entry whose own decoder gives pixels of `pixelBits`: those pixels, and the
// same again as it converts them unless they are of 32 bits already, beside the icon's frame of 4 bytes a pixel.
int32_t CodecBytesPerPixel(int32_t pixelBits) {
    constexpr int32_t kFrameBytesPerPixel = 4;
    constexpr int32_t kFramePixelBits = 32;
    constexpr int32_t kBitsPerTwoBytes = 4;  // Twice the entry's pixels, rounded up to whole bytes.
    if (pixelBits == kFramePixelBits)
        return 2 * kFrameBytesPerPixel;
    return kFrameBytesPerPixel + (pixelBits + kBitsPerTwoBytes - 1) / kBitsPerTwoBytes;
}

std::optional<PictureHeader> Positive(int32_t width, int32_t height, int32_t codecBytesPerPixel) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return PictureHeader{{width, height}, codecBytesPerPixel, {}, {}};
}

// Whether a transparent colour is given before the rows: chunks of their length, kind, data and check.
bool HasTransparentColour(std::string_view png) {
    constexpr size_t kChunkFrameBytes = 12;
    for (size_t at = kPngSignature.size(); at + 8 <= png.size();
         at += kChunkFrameBytes + size_t{BigEndianAt(png, at, 4)}) {
        const std::string_view kind = png.substr(at + 4, 4);
        if (kind == "tRNS")
            return true;
        if (kind == "IDAT")
            return false;
    }
    return false;
}

// The signature, then the first chunk: its length, "IHDR", width, height, bit depth and colour type.
std::optional<PictureHeader> ReadPngEntry(std::string_view entry) {
    constexpr size_t kChunkTypeAt = 12;
    constexpr size_t kWidthAt = 16;
    constexpr size_t kDepthAt = 24;
    constexpr size_t kColourAt = 25;
    // Of grey, of none, RGB, a palette's index, grey with alpha, which is decoded as RGBA, of none, and RGBA.
    constexpr int32_t kDecodedChannels[] = {1, 1, 3, 1, 4, 1, 4};
    constexpr uint8_t kGrey = 0;
    constexpr uint8_t kRgb = 2;
    constexpr int32_t kWithAlpha = 4;
    if (entry.size() <= kColourAt || entry.substr(kChunkTypeAt, 4) != "IHDR")
        return std::nullopt;
    const auto depth = static_cast<int32_t>(static_cast<uint8_t>(entry[kDepthAt]));
    const auto colour = static_cast<uint8_t>(entry[kColourAt]);
    const int32_t channels = colour < std::size(kDecodedChannels) ? kDecodedChannels[colour] : 1;
    // Grey or RGB with a transparent colour may be decoded as RGBA instead, and is charged as whichever holds more.
    const bool isKeyed = (colour == kGrey || colour == kRgb) && HasTransparentColour(entry);
    return Positive(
        static_cast<int32_t>(BigEndianAt(entry, kWidthAt, 4)),
        static_cast<int32_t>(BigEndianAt(entry, kWidthAt + 4, 4)),
        std::max(CodecBytesPerPixel(depth * channels), isKeyed ? CodecBytesPerPixel(depth * kWithAlpha) : 0));
}

// A bitmap's information header, of at least its first form: the oldest one, which the codec does not read, gives no
// compression. Its height counts the image's rows and then the mask's, top-down where negative. Run-length encoded
// rows are decoded to 32 bits a pixel.
std::optional<PictureHeader> ReadBitmapEntry(std::string_view entry) {
    constexpr uint32_t kLeastHeaderBytes = 40;
    constexpr size_t kWidthAt = 4;
    constexpr size_t kRowsAt = 8;
    constexpr size_t kBitsAt = 14;
    constexpr size_t kCompressionAt = 16;
    constexpr uint32_t kEightBitRuns = 1;
    constexpr uint32_t kFourBitRuns = 2;
    constexpr int32_t kRunPixelBits = 32;
    if (entry.size() < kLeastHeaderBytes || LittleEndianAt(entry, 0, 4) < kLeastHeaderBytes)
        return std::nullopt;
    const auto width = static_cast<int32_t>(LittleEndianAt(entry, kWidthAt, 4));
    const auto rows = static_cast<int32_t>(LittleEndianAt(entry, kRowsAt, 4));
    const uint32_t compression = LittleEndianAt(entry, kCompressionAt, 4);
    const bool isRuns = compression == kEightBitRuns || compression == kFourBitRuns;
    return Positive(
        width, std::abs(rows / 2),
        CodecBytesPerPixel(isRuns ? kRunPixelBits : static_cast<int32_t>(LittleEndianAt(entry, kBitsAt, 2))));
}

}  // namespace

bool IsIconOrCursor(std::string_view bytes) {
    return bytes.starts_with(kIconHead) || bytes.starts_with(kCursorHead);
}

// The codec reads the whole directory when it opens the file, and fails one whose entries lie outside it; it decodes
// the first entry even where the directory counts none.
std::optional<PictureHeader> ReadIconHeader(std::string_view bytes) {
    constexpr size_t kFirstEntryAt = kDirectoryHeadBytes;
    if (!IsIconOrCursor(bytes) || bytes.size() < kFirstEntryAt + kEntryBytes)
        return std::nullopt;
    const size_t count = LittleEndianAt(bytes, kCountAt, 2);
    const size_t length = LittleEndianAt(bytes, kFirstEntryAt + kEntryLengthAt, 4);
    const size_t offset = LittleEndianAt(bytes, kFirstEntryAt + kEntryOffsetAt, 4);
    if (kDirectoryHeadBytes + count * kEntryBytes > bytes.size() || offset > bytes.size() ||
        length > bytes.size() - offset)
        return std::nullopt;
    const std::string_view entry = bytes.substr(offset, length);
    return entry.starts_with(kPngSignature) ? ReadPngEntry(entry) : ReadBitmapEntry(entry);
}

std::string CursorAsIcon(std::string bytes) {
    if (bytes.starts_with(kCursorHead))
        bytes[kKindAt] = kIconHead[kKindAt];
    return bytes;
}
