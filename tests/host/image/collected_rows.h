// A decode's picture, as its sink receives it.
#pragma once

#include <algorithm>
#include <vector>

#include "image/picture_files.h"

class CollectedRows final : public IPictureSink {
public:
    // Clears what an earlier decode left; size_t{1} widens the product before it can overflow 32
    // bits.
    bool Begin(const NQSize& pictureSize, int64_t /*workingBytes*/) override {
        size = pictureSize;
        pixels.assign(size_t{1} * size.cx * size.cy, 0);
        return true;
    }
    // Row y of a band lands at (top + y) * size.cx, so Begin must have set the size.
    void TakeRows(int32_t top, const Pixels& rows) override {
        for (int32_t y = 0; y < rows.size.cy; ++y)
            std::copy_n(rows.Row(y), rows.size.cx, pixels.begin() + size_t{1} * (top + y) * size.cx);
    }

    NQSize size;
    std::vector<uint32_t> pixels;
};
