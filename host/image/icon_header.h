// What an icon or a cursor says of the picture that the system's codec makes of it: the first entry of its directory,
// whatever sizes the directory gives for it or for the others, at the size that the entry's own header gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "image/picture_fields.h"

[[nodiscard]] bool IsIconOrCursor(std::string_view bytes);

// Nothing for a directory or a first entry that the file does not hold, an entry whose header is cut, or one that
// gives no size.
[[nodiscard]] std::optional<PictureHeader> ReadIconHeader(std::string_view bytes);

// The system's codecs know icons alone. A cursor's directory differs from an icon's only in its kind and in giving each
// entry's hot spot where an icon's gives planes and bits a pixel, which the codec does not read: it is given the
// cursor as an icon. Any other file as it stands.
[[nodiscard]] std::string CursorAsIcon(std::string bytes);
