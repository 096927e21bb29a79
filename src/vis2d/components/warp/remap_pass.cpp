/*
 * Opens and closes a remap pass: the surface advances before its images are fetched, and the
 * border is filled last, from finished pixels.
 */
#include "vis2d/components/warp/remap_pass.h"

#include <algorithm>

#include "vis2d/vis_buffer.h"

std::optional<WarpFrame> BeginRemap(IVisBuffer& target, NQSize expectedSize) {
    target.Advance();
    if (target.GetSize() != expectedSize)
        return std::nullopt;
    return WarpFrame{target.GetBits(kOtherImage), target.GetBits(kCurrentImage), expectedSize};
}

void CopyBorderFromInside(const WarpFrame& frame) {
    constexpr int kMinSide = 4;
    const auto [width, height] = frame.size;
    if (width < kMinSide || height < kMinSide)
        return;

    const auto row = [&](int y) { return frame.destination + frame.RowStart(y); };
    std::copy_n(row(1), width, row(0));
    std::copy_n(row(height - 2), width, row(height - 1));
    // Columns come after rows, so that corners are right: (0, 0) copies (1, 0), which by then
    // holds the pixel of (1, 1).
    for (int y = 0; y < height; ++y) {
        row(y)[0] = row(y)[1];
        row(y)[width - 1] = row(y)[width - 2];
    }
}
