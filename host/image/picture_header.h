// What a picture file says of itself before its first pixel.
#pragma once

#include <optional>
#include <string_view>

#include "image/picture_fields.h"

// From the marker at `at` of a JPEG, which starts with 0xFF, to the next, before the first scan: the fill byte that
// may come before a marker, a marker that stands alone (a restart or a temporary one), or a marker with its segment,
// whose big-endian length counts itself. `bytes` holds the four bytes from `at` on.
[[nodiscard]] size_t JpegStepAt(std::string_view bytes, size_t at);

// For PNG, JPEG, GIF, BMP, TIFF, icons and cursors; nothing for another format, a header that is cut or gives no size,
// or one of a form that the codecs are known to fail on badly.
[[nodiscard]] std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);
