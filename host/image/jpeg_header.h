// What a JPEG says of itself before its first pixel, from its markers, read as the system's decoder reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "image/picture_fields.h"

[[nodiscard]] bool IsJpeg(std::string_view bytes);

// A JPEG's markers from the start of its image to the end, where the decoder finds them: past any bytes up to the next
// 0xFF, past further 0xFF that fill, and past an 0xFF before 0, which is no marker. Past a code below the frames' too,
// from the first scan on: where a scan has restarts, the decoder takes such a marker for damage and looks for the next.
struct JpegMarkers {
    // The first frame's marker, which is the frame that the decoder decodes. Nothing where no frame comes before the
    // first scan, or where a marker that the decoder fails on comes before that scan.
    std::optional<size_t> frameAt;
    // The blocks of 8 x 8 that the decoder goes over in all the scans, never fewer: a scan of one component goes over
    // that component's blocks, a scan of several over whole units of the blocks of each, as the frame samples them.
    uint64_t scannedBlocks = 0;
    bool reachesEndOfImage = false;  // Before the end of the file.
};

// `bytes` begins with the start of the image (`IsJpeg`).
[[nodiscard]] JpegMarkers WalkJpegMarkers(std::string_view bytes);

// The first frame's size and components. Nothing where the frame is cut or gives a component no sampling, or where
// its scans would go over too many blocks.
[[nodiscard]] std::optional<PictureHeader> ReadJpegHeader(std::string_view bytes);

// The decoder fills in what is missing instead of failing. A whole file reaches its end of image.
[[nodiscard]] bool IsCutJpeg(std::string_view bytes);
