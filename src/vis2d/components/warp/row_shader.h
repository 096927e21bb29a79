#pragma once

#include <algorithm>
#include <array>

#include "vis2d/components/warp/pixel_lanes.h"
#include "vis2d/components/warp/shading.h"

// Makes destination pixels. In each byte, with 16-bit arithmetic:
//   clamp((((16 * sample + four neighbours) / 16) * fade) / 256 + add, 0, 255)
// The neighbours are those of the destination position, not of the sample.
class RowShader {
public:
    using NeighbourOffsets = std::array<ptrdiff_t, 4>;

    RowShader(const WarpFrame& frame, const NeighbourOffsets& neighbours, const Shading& shading)
        : m_frame(frame), m_neighbours(neighbours), m_shading(shading) {}

    // Writes columns `begin` up to `end` of row y, none of which may lie on the border. `locate(x)` gives the Sources
    // of columns x to x + 3; it is called for x = begin, begin + 4 ..., and lanes past the end are dropped.
    template <class Locate>
    void Shade(int y, int begin, int end, Locate locate) const {
        // Two short loops in turn keep the processor busier than one long one.
        std::array<Sources, kStripPixels / kLanes> strip;
        for (int x = begin; x < end; x += kStripPixels) {
            const int count = std::min(end - x, kStripPixels);
            for (int i = 0; i * kLanes < count; ++i)
                strip[i] = locate(x + i * kLanes);
            ShadeStrip(m_frame.RowStart(y) + x, strip.data(), count);
        }
    }

private:
    static constexpr int kStripPixels = 512;

    void ShadeStrip(ptrdiff_t first, const Sources* sources, int count) const;

    WarpFrame m_frame;
    NeighbourOffsets m_neighbours;
    Shading m_shading;
};
