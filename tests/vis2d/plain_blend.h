#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "nq/geometry.h"
#include "vis2d/pixel_math.h"

// The blends a byte at a time: what the fast ones must equal, and what they are timed against.

inline uint8_t PlainBlendByte(int destination, int source, PixelBlend blend) {
    switch (blend) {
    case PixelBlend::Replace:
        return source;
    case PixelBlend::Add:
        return std::min(destination + source, 255);
    case PixelBlend::Subtract:
        return std::max(destination - source, 0);
    case PixelBlend::Average:
        return (destination + source) / 2;
    }
    return destination;
}

inline void PlainBlendPixels(uint32_t* destination, std::span<const uint32_t> source, uint32_t transparent,
                             PixelBlend blend) {
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == transparent)
            continue;
        auto* to = reinterpret_cast<uint8_t*>(&destination[i]);
        const auto* from = reinterpret_cast<const uint8_t*>(&source[i]);
        for (size_t byte = 0; byte < sizeof(uint32_t); ++byte)
            to[byte] = PlainBlendByte(to[byte], from[byte], blend);
    }
}

template <PixelBlend Blend>
void PlainBlendPixels(uint32_t* destination, std::span<const uint32_t> source, uint32_t transparent) {
    PlainBlendPixels(destination, source, transparent, Blend);
}

// A group's picture of `from` pixels laid over its parent's with its top left corner at `at`, row by row from the top,
// by an output mode: 0 replaces, 1 averages, 2 adds. Rows above or below the parent land on its edge row, the picture
// is pushed in from the left and cut at the right. Pictures are stored bottom-up.
inline void PlainComposite(std::span<uint32_t> to, NQSize toSize, std::span<const uint32_t> from, NQSize fromSize,
                           NQPoint at, int mode, uint32_t transparent) {
    const PixelBlend blends[] = {PixelBlend::Replace, PixelBlend::Average, PixelBlend::Add};
    const int left = std::clamp(at.x, 0, toSize.cx - 1);
    for (int y = 0; y < fromSize.cy; ++y) {
        const int row = std::clamp(at.y + y, 0, toSize.cy - 1);
        for (int x = 0; x < std::min(fromSize.cx, toSize.cx - left); ++x) {
            const uint32_t source = from[(fromSize.cy - 1 - y) * fromSize.cx + x];
            uint32_t& destination = to[(toSize.cy - 1 - row) * toSize.cx + left + x];
            if (mode == 0 && (transparent & 0xFFFFFF) == 0xFFFFFF)
                destination = source;
            else if (mode >= 0 && mode <= 2 && source != transparent)
                PlainBlendPixels(&destination, {&source, 1}, transparent, blends[mode]);
        }
    }
}
