// A GIF's first frame, found by walking the file's blocks. The system's GIF codec reads and decodes every frame of a
// file as soon as it opens it, though a picture is only ever the first; a file of a hundred frames would cost a
// hundred pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nq/geometry.h"

struct GifFirstFrame {
    NQRect place;    // On the screen, which it need not fill, nor keep within.
    size_t end = 0;  // Just past the last of its data.
    bool hasOwnColourTable = false;
};

// False also for a file too short to say.
[[nodiscard]] bool HasGifScreenColourTable(std::string_view bytes);

// Nothing for a file that is not a GIF, or that ends or holds a block of no known kind before the end of the first
// frame's data.
[[nodiscard]] std::optional<GifFirstFrame> FindGifFirstFrame(std::string_view bytes);

// The header, the screen and its colour table, the extensions before the first frame, the first frame with its data,
// then the trailer. Any other file as it stands, a GIF among them whose blocks end, or cannot be followed, before its
// first frame does. Damage within that frame's compressed data stays, for the codecs to fail it as they did.
[[nodiscard]] std::string KeepFirstGifFrame(std::string bytes);
