#include "image/picture_header.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "image/gif_first_frame.h"
#include "image/icon_header.h"
#include "image/jpeg_header.h"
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

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1A\n"))
        return ReadPng(bytes);
    if (IsJpeg(bytes))
        return ReadJpegHeader(bytes);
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
