#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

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

template <PixelBlend Blend>
void PlainBlendPixels(uint32_t* destination, std::span<const uint32_t> source, uint32_t transparent) {
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == transparent)
            continue;
        auto* to = reinterpret_cast<uint8_t*>(&destination[i]);
        const auto* from = reinterpret_cast<const uint8_t*>(&source[i]);
        for (size_t byte = 0; byte < sizeof(uint32_t); ++byte)
            to[byte] = PlainBlendByte(to[byte], from[byte], Blend);
    }
}
