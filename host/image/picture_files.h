// Picture files, through the system's codecs. Safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/pixels.h"

// Top-down rows with straight alpha.
struct Picture {
    explicit Picture(const NQSize& pictureSize) : size(pictureSize), pixels(size_t{1} * size.cx * size.cy) {}

    [[nodiscard]] Canvas GetCanvas() { return {{pixels.data(), size.cx, size}, NQRect::OfSize(size)}; }

    NQSize size;
    std::vector<uint32_t> pixels;
};

// From a path or an address; the first frame of an animation. Nothing for a missing, cut or huge picture.
[[nodiscard]] std::optional<Picture> LoadPicture(const std::wstring& name);

// PNG when the path ends in ".png". Otherwise JPEG of that quality (1 to 100), in which transparency turns white.
[[nodiscard]] bool SavePicture(const Pixels& pixels, const std::wstring& path, int32_t quality);
