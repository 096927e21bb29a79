#include "image/gif_first_frame.h"

#include <cstdint>

namespace {

constexpr size_t kHeaderBytes = 6;  // "GIF87a" or "GIF89a"
constexpr size_t kScreenBytes = 7;  // Width, height, flags, background and aspect.
constexpr size_t kImageBytes = 10;  // The separator, left, top, width, height and flags.
constexpr char kExtension = '\x21';
constexpr char kImage = '\x2C';
constexpr char kTrailer = '\x3B';
// In the flags of the screen and of an image.
constexpr uint8_t kHasColourTable = 0x80;
constexpr uint8_t kColourTableSizeBits = 0x07;

uint8_t ByteAt(std::string_view bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

int32_t LittleEndian16At(std::string_view bytes, size_t at) {
    return ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8;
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

std::optional<GifFirstFrame> FindGifFirstFrame(std::string_view bytes) {
    if ((!bytes.starts_with("GIF87a") && !bytes.starts_with("GIF89a")) || bytes.size() < kHeaderBytes + kScreenBytes)
        return std::nullopt;
    constexpr size_t kScreenFlagsAt = kHeaderBytes + 4;
    size_t at = kHeaderBytes + kScreenBytes + ColourTableBytes(ByteAt(bytes, kScreenFlagsAt));
    // Extensions, each a byte of its kind and then sub-blocks, until the first image.
    while (at + 1 < bytes.size() && bytes[at] == kExtension) {
        const std::optional<size_t> past = PastSubBlocks(bytes, at + 2);
        if (!past)
            return std::nullopt;
        at = *past;
    }
    if (at + kImageBytes > bytes.size() || bytes[at] != kImage)
        return std::nullopt;
    const NQRect place = NQRect::At({LittleEndian16At(bytes, at + 1), LittleEndian16At(bytes, at + 3)},
                                    {LittleEndian16At(bytes, at + 5), LittleEndian16At(bytes, at + 7)});
    constexpr size_t kCodeSizeBytes = 1;  // The LZW code's least width, before the data.
    const size_t data = at + kImageBytes + ColourTableBytes(ByteAt(bytes, at + 9)) + kCodeSizeBytes;
    const std::optional<size_t> end = PastSubBlocks(bytes, data);
    if (!end)
        return std::nullopt;
    return GifFirstFrame{place, *end};
}

std::string KeepFirstGifFrame(std::string bytes) {
    const std::optional<GifFirstFrame> frame = FindGifFirstFrame(bytes);
    const bool isFirstFrameAlone = frame && frame->end + 1 == bytes.size() && bytes.back() == kTrailer;
    if (!frame || isFirstFrameAlone)
        return bytes;
    std::string firstFrame = bytes.substr(0, frame->end);
    firstFrame += kTrailer;
    return firstFrame;
}
