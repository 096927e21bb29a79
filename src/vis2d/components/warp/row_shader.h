#pragma once

#include <algorithm>
#include <array>
#include <bit>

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

    // Writes columns `begin` up to `end` of row y, none of which may lie on the border. `locate(x, lanes)` gives the
    // Sources<kWidth> of columns x to x + kWidth - 1, of which only the first `lanes` are used, and may read no more
    // than those from a map. It is called for x = begin, begin + kWidth ..., and lanes past the end are dropped.
    template <int kWidth, class Locate>
    void Shade(int y, int begin, int end, Locate locate) const {
        // Two short loops in turn keep the processor busier than one long one.
        std::array<Sources<kWidth>, kStripPixels / kWidth> strip;
        for (int x = begin; x < end; x += kStripPixels) {
            const int count = std::min(end - x, kStripPixels);
            int done = 0;
            for (auto* sources = strip.data(); done < count; done += kWidth)
                *sources++ = locate(x + done, std::min(count - done, kWidth));
            ShadeStrip<kWidth>(m_frame.RowStart(y) + x, strip.data(), count);
        }
    }

private:
    static constexpr int kStripPixels = 512;

    template <int kWidth>
    using Words = typename Lanes<kWidth>::Words;

    // The words of every pixel of the lanes.
    template <int kWidth>
    static Words<kWidth> Repeat(ChannelWords words) {
        const auto channels = std::bit_cast<std::array<uint16_t, 4>>(words);
        Words<kWidth> repeated;
        for (int i = 0; i < kWidth * 2; ++i)
            repeated[i] = channels[i % channels.size()];
        return repeated;
    }

    // The bytes of either pixel of each pair, as words.
    template <int kWidth, bool kUpper>
    static Words<kWidth> Widen(Int32xN<kWidth> pixels) {
        if constexpr (kUpper)
            return Lanes<kWidth>::WidenUpper(pixels);
        else
            return Lanes<kWidth>::WidenLower(pixels);
    }

    template <int kWidth, bool kUpper>
    static Words<kWidth> ShadeHalf(Int32xN<kWidth> samples, const std::array<Int32xN<kWidth>, 4>& around,
                                   Words<kWidth> fade, Words<kWidth> add) {
        const auto widen = [](Int32xN<kWidth> pixels) { return Widen<kWidth, kUpper>(pixels); };
        const Words<kWidth> sum = (widen(around[0]) + widen(around[1])) + (widen(around[2]) + widen(around[3]));
        const Words<kWidth> blurred = widen(samples) + (sum >> 4);
        return ((blurred * fade) >> 8) + add;
    }

    template <int kWidth>
    void ShadeStrip(ptrdiff_t first, const Sources<kWidth>* sources, int count) const {
        // In locals, so that the compiler knows that no pixel overwrites them.
        const uint32_t* const source = m_frame.source;
        uint32_t* const destination = m_frame.destination;
        const NeighbourOffsets offsets = m_neighbours;
        const Words<kWidth> fade = Repeat<kWidth>(m_shading.fade);
        const Words<kWidth> add = Repeat<kWidth>(m_shading.add);

        const auto shade = [&](ptrdiff_t index, const Sources<kWidth>& from, int lanes) {
            const Int32xN<kWidth> samples = Lanes<kWidth>::Gather(source, from.indexes) & from.visible;
            const auto neighbour = [&](int which) { return LoadLanes<kWidth>(source + index + offsets[which], lanes); };
            const std::array around{neighbour(0), neighbour(1), neighbour(2), neighbour(3)};
            const Int32xN<kWidth> pixels = Lanes<kWidth>::Narrow(ShadeHalf<kWidth, false>(samples, around, fade, add),
                                                                 ShadeHalf<kWidth, true>(samples, around, fade, add));
            StoreLanes<kWidth>(destination + index, pixels, lanes);
        };
        int done = 0;
        for (; done + kWidth <= count; done += kWidth)
            shade(first + done, *sources++, kWidth);
        if (done < count)
            shade(first + done, *sources, count - done);
    }

    WarpFrame m_frame;
    NeighbourOffsets m_neighbours;
    Shading m_shading;
};
