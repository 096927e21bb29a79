#include "vis2d/pixel_math.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>

namespace {

constexpr size_t kPixelsPerVector = 4;

// Each operation blends four pixels, and leaves the destination as it is where the mask `skip` is set.

struct Replace {
    __m128i operator()(__m128i destination, __m128i source, __m128i skip) const {
        return _mm_or_si128(_mm_and_si128(skip, destination), _mm_andnot_si128(skip, source));
    }
};

struct Add {
    __m128i operator()(__m128i destination, __m128i source, __m128i skip) const {
        return _mm_adds_epu8(destination, _mm_andnot_si128(skip, source));
    }
};

struct Subtract {
    __m128i operator()(__m128i destination, __m128i source, __m128i skip) const {
        return _mm_subs_epu8(destination, _mm_andnot_si128(skip, source));
    }
};

// The processor's average rounds up, so it is taken of the complements. A skipped pixel is averaged with itself.
struct Average {
    __m128i operator()(__m128i destination, __m128i source, __m128i skip) const {
        const __m128i allBits = _mm_set1_epi8(-1);
        const __m128i notDestination = _mm_xor_si128(destination, allBits);
        const __m128i notSource =
            _mm_xor_si128(notDestination, _mm_andnot_si128(skip, _mm_xor_si128(destination, source)));
        return _mm_xor_si128(_mm_avg_epu8(notDestination, notSource), allBits);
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

__m128i LoadFour(const uint32_t* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

void StoreFour(uint32_t* pixels, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), value);
}

__m128i Repeat(uint32_t pixel) {
    return _mm_set1_epi32(static_cast<int>(pixel));
}

uint32_t First(__m128i pixels) {
    return static_cast<uint32_t>(_mm_cvtsi128_si32(pixels));
}

}  // namespace

void BlendColor(std::span<uint32_t> pixels, uint32_t color, PixelBlend blend) {
    WithOperation(blend, [run = pixels.data(), count = pixels.size(), source = Repeat(color)](auto operation) {
        size_t i = 0;
        for (; i + kPixelsPerVector <= count; i += kPixelsPerVector)
            StoreFour(run + i, operation(LoadFour(run + i), source, _mm_setzero_si128()));
        for (; i < count; ++i)
            run[i] = First(operation(Repeat(run[i]), source, _mm_setzero_si128()));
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
    WithOperation(blend, [=, run = source.data(), count = source.size(), key = Repeat(transparent)](auto operation) {
        const auto keyed = [&](__m128i below, __m128i above) {
            return operation(below, above, _mm_cmpeq_epi32(above, key));
        };
        size_t i = 0;
#pragma GCC unroll 4
        for (; i + kPixelsPerVector <= count; i += kPixelsPerVector)
            StoreFour(destination + i, keyed(LoadFour(destination + i), LoadFour(run + i)));
        for (; i < count; ++i)
            destination[i] = First(keyed(Repeat(destination[i]), Repeat(run[i])));
    });
}
