// What a JPEG says of itself before its first pixel, from its markers.
#pragma once

#include <optional>
#include <string_view>

#include "image/picture_fields.h"

[[nodiscard]] bool IsJpeg(std::string_view bytes);

// The first frame's size and components. Nothing where the frame is cut, or comes after a scan or the end of the
// image, or where its scans would go over too many pixels.
[[nodiscard]] std::optional<PictureHeader> ReadJpegHeader(std::string_view bytes);

// The JPEG decoders fill in what is missing instead of failing. Entropy-coded data holds no markers, so a whole file
// has an end-of-image marker after its last scan begins.
[[nodiscard]] bool IsCutJpeg(std::string_view bytes);
