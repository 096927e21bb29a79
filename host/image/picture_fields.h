// What the readers of the pictures' headers share: what a header tells of the picture, and the numbers of its fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "nq/geometry.h"

struct PictureHeader {
    NQSize size;
    // What a codec keeps of each pixel while it decodes, at most: the system's codecs decode a whole picture, or each
    // `codecBlock` of it, into a buffer of their own, in the file's own format, before they hand out any pixel.
    int32_t codecBytesPerPixel = 0;
    // What the file says that the whole picture is, where less of it is decoded: a GIF's screen, of whose frames
    // `size` is the first. Empty for the other formats.
    NQSize wholeSize;
    // What the codec decodes at once where that is not the whole picture: a TIFF's tile, which may be larger than its
    // page, or its strip. Empty for the other formats.
    NQSize codecBlock;
};

// The unsigned number of `length` bytes (at most 4) at `at`, most significant first, as PNG and JPEG store them.
[[nodiscard]] uint32_t BigEndianAt(std::string_view bytes, size_t at, size_t length);
// The same, least significant first, as GIF and BMP store them.
[[nodiscard]] uint32_t LittleEndianAt(std::string_view bytes, size_t at, size_t length);
