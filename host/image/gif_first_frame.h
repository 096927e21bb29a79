// A GIF's first frame, found by walking the file's blocks. The system's GIF codec reads and decodes every frame of a
// file as soon as it opens it, though a picture is only ever the first; a file of a hundred frames would cost a
// hundred pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nq/geometry.h"

struct GifFirstFrame {
    NQRect place;               // On the screen, which it need not fill, nor keep within.
    std::optional<size_t> end;  // Just past the last of its data; nothing where the file ends first.
    bool hasOwnColourTable = false;
};

// False also for a file too short to say.
[[nodiscard]] bool HasGifScreenColourTable(std::string_view bytes);

// As its descriptor gives it, whether or not its data ends before the file does: the codec takes the end of the file
// for the end of the frame. Nothing for a file that is not a GIF, or that ends or holds a block of no known kind
// before the end of the first frame's descriptor.
[[nodiscard]] std::optional<GifFirstFrame> FindGifFirstFrame(std::string_view bytes);

// The header, the screen and its colour table, the extensions before the first frame, the first frame with its data,
// then the trailer. Any other file as it stands, a GIF among them whose blocks end, or cannot be followed, before its
// first frame does: such a file holds one frame at most. Damage within that frame's compressed data stays, for the
// codecs to fail it as they did.
[[nodiscard]] std::string KeepFirstGifFrame(std::string bytes);
