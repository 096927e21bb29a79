#include "image/gif_first_frame.h"

#include <cstdint>

#include "image/picture_fields.h"

namespace {

constexpr size_t kHeaderBytes = 6;  // "GIF87a" or "GIF89a"
constexpr size_t kScreenBytes = 7;  // Width, height, flags, background and aspect.
constexpr size_t kScreenFlagsAt = 4;
constexpr size_t kExtensionHeadBytes = 2;  // The introducer and the extension's kind.
constexpr size_t kImageBytes = 10;         // The separator, left, top, width, height and flags.
constexpr size_t kImageLeftAt = 1;
constexpr size_t kImageWidthAt = 5;
constexpr size_t kImageFlagsAt = 9;
constexpr size_t kCoordinateBytes = 2;
constexpr size_t kCodeSizeBytes = 1;  // The LZW code's least width, before the data.
constexpr char kExtension = '\x21';
constexpr char kImage = '\x2C';
constexpr char kTrailer = '\x3B';
// In the flags of the screen and of an image.
constexpr uint8_t kHasColourTable = 0x80;
constexpr uint8_t kColourTableSizeBits = 0x07;

uint8_t ByteAt(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

// Two coordinates, each of two bytes.
NQPoint PairAt(std::string_view bytes, size_t at) {
    return {static_cast<int32_t>(LittleEndianAt(bytes, at, kCoordinateBytes)),
            static_cast<int32_t>(LittleEndianAt(bytes, at + kCoordinateBytes, kCoordinateBytes))};
}

// Three bytes for each of 2 to 256 colours.
size_t ColourTableBytes(uint8_t flags) {
    return (flags & kHasColourTable) != 0 ? size_t{3} << ((flags & kColourTableSizeBits) + 1) : 0;
}

// Past the run of sub-blocks that starts at `at`, each a byte of its length and then its data, and that ends with one
// of no length. Nothing when the run does not end before the file does.
std::optional<size_t> PastSubBlocks(std::string_view bytes, size_t at) {
    while (at < bytes.size()) {
        const uint8_t length = ByteAt(bytes, at++);
        if (length == 0)
            return at;
        at += length;
    }
    return std::nullopt;
}

}  // namespace

bool HasGifScreenColourTable(std::string_view bytes) {
    return bytes.size() > kHeaderBytes + kScreenFlagsAt &&
           (ByteAt(bytes, kHeaderBytes + kScreenFlagsAt) & kHasColourTable) != 0;
}

std::optional<GifFirstFrame> FindGifFirstFrame(std::string_view bytes) {
    if ((!bytes.starts_with("GIF87a") && !bytes.starts_with("GIF89a")) || bytes.size() < kHeaderBytes + kScreenBytes)
        return std::nullopt;
    size_t at = kHeaderBytes + kScreenBytes + ColourTableBytes(ByteAt(bytes, kHeaderBytes + kScreenFlagsAt));
    // Extensions, each of sub-blocks after its head, until the first image.
    while (at + kExtensionHeadBytes <= bytes.size() && bytes[at] == kExtension) {
        const std::optional<size_t> past = PastSubBlocks(bytes, at + kExtensionHeadBytes);
        if (!past)
            return std::nullopt;
        at = *past;
    }
    if (at + kImageBytes > bytes.size() || bytes[at] != kImage)
        return std::nullopt;
    const NQPoint size = PairAt(bytes, at + kImageWidthAt);
    const NQRect place = NQRect::At(PairAt(bytes, at + kImageLeftAt), {size.x, size.y});
    const uint8_t flags = ByteAt(bytes, at + kImageFlagsAt);
    const size_t data = at + kImageBytes + ColourTableBytes(flags) + kCodeSizeBytes;
    return GifFirstFrame{place, PastSubBlocks(bytes, data), (flags & kHasColourTable) != 0};
}

std::string KeepFirstGifFrame(std::string bytes) {
    const std::optional<GifFirstFrame> frame = FindGifFirstFrame(bytes);
    const std::optional<size_t> end = frame ? frame->end : std::nullopt;
    const bool isFirstFrameAlone = end && *end + 1 == bytes.size() && bytes.back() == kTrailer;
    if (!end || isFirstFrameAlone)
        return bytes;
    std::string firstFrame = bytes.substr(0, *end);
    firstFrame += kTrailer;
    return firstFrame;
}
