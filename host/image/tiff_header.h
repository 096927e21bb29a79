// What the first page of a TIFF says of itself, from its directory. The system's TIFF codec decodes a page a tile or
// a strip at a time, each whole, into a buffer of its samples in whole bytes; a tile may be far larger than its page.
#pragma once

#include <optional>
#include <string_view>

#include "image/picture_fields.h"

// Either byte order, of the classic form with 32-bit offsets.
[[nodiscard]] bool IsTiff(std::string_view bytes);

// The page's size, and its tile or strip as `codecBlock`. Nothing where the first directory lies outside the file or
// is cut, or where a field that is read has a type, a count or a value that the codec cannot take as the page's.
[[nodiscard]] std::optional<PictureHeader> ReadTiffHeader(std::string_view bytes);
