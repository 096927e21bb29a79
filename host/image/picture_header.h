// What a picture file says of itself before its first pixel.
#pragma once

#include <optional>
#include <string_view>

#include "image/picture_fields.h"

// For PNG, JPEG, GIF, BMP, TIFF, icons and cursors; nothing for another format, a header that is cut or gives no size,
// or one of a form that the codecs are known to fail on badly.
[[nodiscard]] std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);
