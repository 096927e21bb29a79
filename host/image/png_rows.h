// The commonest PNGs, decoded row by row, so that nothing but the sink ever holds the whole picture.
#pragma once

#include <string_view>

#include "image/picture_files.h"

enum class PngRowsResult {
    Decoded,
    Failed,   // A fault in the file, a size beyond the module's, or a sink that ended the decode.
    NotOurs,  // Another format, or a form of PNG that is left to the system's codecs.
};

// 8 bits a channel, RGB or RGBA, without interlacing or a transparent colour: what the system's codecs give for such a
// picture, pixel for pixel, as their PNG decoder applies no gamma. The sink hears of the picture at its first data,
// when its working bytes are the file's and a few rows'.
[[nodiscard]] PngRowsResult DecodePngRows(std::string_view bytes, const NQSize& largest, int64_t mostPixels,
                                          IPictureSink& sink);
