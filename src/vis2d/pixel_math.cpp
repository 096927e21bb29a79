#include "vis2d/pixel_math.h"

#include <algorithm>
#include <cstddef>

#include "vis2d/vector_lanes.h"

namespace {

// Each operation blends the pixels of one vector, and leaves the destination as it is where the mask `skip` is set.

template <class Vector>
using LanesOf = Lanes<sizeof(Vector) / sizeof(int32_t)>;

struct Replace {
    template <class Vector>
    Vector operator()(Vector destination, Vector source, Vector skip) const {
        return (skip & destination) | (~skip & source);
    }
};

struct Add {
    template <class Vector>
    Vector operator()(Vector destination, Vector source, Vector skip) const {
        return LanesOf<Vector>::AddSaturatedBytes(destination, ~skip & source);
    }
};

struct Subtract {
    template <class Vector>
    Vector operator()(Vector destination, Vector source, Vector skip) const {
        return LanesOf<Vector>::SubtractSaturatedBytes(destination, ~skip & source);
    }
};

// The processor's average rounds up, so it is taken of the complements. A skipped pixel is averaged with itself.
struct Average {
    template <class Vector>
    Vector operator()(Vector destination, Vector source, Vector skip) const {
        const Vector notDestination = ~destination;
        const Vector notSource = notDestination ^ (~skip & (destination ^ source));
        return ~LanesOf<Vector>::AverageBytes(notDestination, notSource);
    }
};

template <typename Function>
void WithOperation(PixelBlend blend, Function function) {
    switch (blend) {
    case PixelBlend::Replace:
        return function(Replace{});
    case PixelBlend::Add:
        return function(Add{});
    case PixelBlend::Subtract:
        return function(Subtract{});
    case PixelBlend::Average:
        return function(Average{});
    }
}

// Calls `blend(at, lanes)` for each vector's worth of the `count` pixels, the last one maybe short.
template <int kWidth, class Blend>
void ForEachVector(size_t count, Blend blend) {
    size_t i = 0;
#pragma GCC unroll 4
    for (; i + kWidth <= count; i += kWidth)
        blend(i, kWidth);
    if (i < count)
        blend(i, static_cast<int>(count - i));
}

}  // namespace

// In both, the pointers are copied into the innermost function, so that the compiler knows that no pixel overwrites
// them.

void BlendColor(std::span<uint32_t> pixels, uint32_t color, PixelBlend blend) {
    WithOperation(blend, [pixels, color](auto operation) {
        RunInLanes([=]<int kWidth>(LaneWidth<kWidth>) {
            using Vector = Int32xN<kWidth>;
            uint32_t* const run = pixels.data();
            const size_t count = pixels.size();
            const Vector source = Vector{} + static_cast<int32_t>(color);
            ForEachVector<kWidth>(count, [&](size_t at, int lanes) {
                StoreLanes<kWidth>(run + at, operation(LoadLanes<kWidth>(run + at, lanes), source, Vector{}), lanes);
            });
        });
    });
}

void BlendColorRepeatedly(std::span<uint32_t> pixels, uint32_t color, PixelBlend blend, int64_t times) {
    // Each average at least halves a byte's distance from the colour's, down to 0 from above and to 1 from below, and
    // no distance needs more than eight halvings.
    constexpr int64_t kAveragesToSettle = 8;
    constexpr int64_t kByteMax = 255;
    if (times <= 0)
        return;
    // Saturating n times by c is saturating once by n * c, itself saturated.
    const auto multiple = [&] {
        uint32_t result = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int64_t part = ((color >> shift) & 0xFF) * std::min(times, kByteMax);
            result |= static_cast<uint32_t>(std::min(part, kByteMax)) << shift;
        }
        return result;
    };
    switch (blend) {
    case PixelBlend::Add:
    case PixelBlend::Subtract:
        return BlendColor(pixels, multiple(), blend);
    case PixelBlend::Average:
        for (int64_t pass = 0; pass < std::min(times, kAveragesToSettle); ++pass)
            BlendColor(pixels, color, blend);
        return;
    default:  // Replacing again changes nothing; an unknown blend changes nothing at all.
        return BlendColor(pixels, color, blend);
    }
}

void BlendPixels(uint32_t* destination, std::span<const uint32_t> source, uint32_t transparent, PixelBlend blend) {
    WithOperation(blend, [=](auto operation) {
        RunInLanes([=]<int kWidth>(LaneWidth<kWidth>) {
            using Vector = Int32xN<kWidth>;
            uint32_t* const to = destination;
            const uint32_t* const run = source.data();
            const size_t count = source.size();
            const Vector key = Vector{} + static_cast<int32_t>(transparent);
            ForEachVector<kWidth>(count, [&](size_t at, int lanes) {
                const Vector above = LoadLanes<kWidth>(run + at, lanes);
                const Vector below = LoadLanes<kWidth>(to + at, lanes);
                StoreLanes<kWidth>(to + at, operation(below, above, above == key), lanes);
            });
        });
    });
}
