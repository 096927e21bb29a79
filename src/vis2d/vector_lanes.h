#pragma once

#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

// The pixel passes work on several neighbouring pixels at a time: four with SSE2, or eight with AVX2 where the
// processor has it. Each pass is written once, as a template of the lane width, and RunInLanes picks the instance.
//
// Vectors of eight lanes cross no function boundary: the AVX2 instance of a pass is inlined into one function that is
// compiled for AVX2, so the warning about their calling convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

// A comparison yields -1 in the lanes where it holds and 0 in the others. Arithmetic wraps.
using Int32x4 = int32_t __attribute__((vector_size(16)));
using Int32x8 = int32_t __attribute__((vector_size(32)));
// Two words for each byte of a pixel word: the four bytes of two pixels, or of four.
using Uint16x8 = uint16_t __attribute__((vector_size(16)));
using Uint16x16 = uint16_t __attribute__((vector_size(32)));

// The operations that the processor has for one width and that plain vector arithmetic does not express. Those that
// work on bytes or words do so within each half of 16 bytes, as AVX2 does.
template <int kWidth>
struct Lanes;

template <>
struct Lanes<4> {
    using Int32 = Int32x4;
    using Words = Uint16x8;

    static constexpr Int32 kIndexes{0, 1, 2, 3};

    // The first `count` words, one to three, and 0 in the other lanes. Word by word: a call of memcpy would cost more
    // than the rest of a short row.
    static Int32 LoadFirst(const void* from, int count) {
        const auto* words = static_cast<const int32_t*>(from);
        Int32 lanes{words[0]};
        if (count > 1)
            lanes[1] = words[1];
        if (count > 2)
            lanes[2] = words[2];
        return lanes;
    }
    static void StoreFirst(void* to, Int32 lanes, int count) {
        auto* words = static_cast<int32_t*>(to);
        words[0] = lanes[0];
        if (count > 1)
            words[1] = lanes[1];
        if (count > 2)
            words[2] = lanes[2];
    }

    static Int32 Gather(const uint32_t* pixels, Int32 indexes) {
        const auto load = [&](int lane) { return _mm_loadu_si32(pixels + indexes[lane]); };
        return Int32(_mm_unpacklo_epi64(_mm_unpacklo_epi32(load(0), load(1)), _mm_unpacklo_epi32(load(2), load(3))));
    }
    // The bytes of the first and of the second pixel of each pair, as words.
    static Words WidenLower(Int32 pixels) { return Words(_mm_unpacklo_epi8(__m128i(pixels), _mm_setzero_si128())); }
    static Words WidenUpper(Int32 pixels) { return Words(_mm_unpackhi_epi8(__m128i(pixels), _mm_setzero_si128())); }
    // The way back, each word clamped to 0 to 255 as a signed number.
    static Int32 Narrow(Words lower, Words upper) { return Int32(_mm_packus_epi16(__m128i(lower), __m128i(upper))); }
    static bool Any(Int32 mask) { return _mm_movemask_epi8(__m128i(mask)) != 0; }
    // The 16-bit halves of each lane multiplied by those of `factors`, and the two products added.
    static Int32 MultiplyAddHalves(Int32 lanes, Int32 factors) {
        return Int32(_mm_madd_epi16(__m128i(lanes), __m128i(factors)));
    }
    static Int32 AddSaturatedBytes(Int32 a, Int32 b) { return Int32(_mm_adds_epu8(__m128i(a), __m128i(b))); }
    static Int32 SubtractSaturatedBytes(Int32 a, Int32 b) { return Int32(_mm_subs_epu8(__m128i(a), __m128i(b))); }
    // Rounds up.
    static Int32 AverageBytes(Int32 a, Int32 b) { return Int32(_mm_avg_epu8(__m128i(a), __m128i(b))); }
};

template <>
struct Lanes<8> {
    using Int32 = Int32x8;
    using Words = Uint16x16;

    static constexpr Int32 kIndexes{0, 1, 2, 3, 4, 5, 6, 7};

    // Masked, so that the words after them are neither read nor written.
    [[gnu::target("avx2")]] static Int32 LoadFirst(const void* from, int count) {
        return Int32(_mm256_maskload_epi32(static_cast<const int*>(from), __m256i(kIndexes < count)));
    }
    [[gnu::target("avx2")]] static void StoreFirst(void* to, Int32 lanes, int count) {
        _mm256_maskstore_epi32(static_cast<int*>(to), __m256i(kIndexes < count), __m256i(lanes));
    }

    // Load by load: on some processors the gather instruction takes longer.
    [[gnu::target("avx2")]] static Int32 Gather(const uint32_t* pixels, Int32 indexes) {
        const auto load = [&](int lane) { return static_cast<int32_t>(pixels[indexes[lane]]); };
        return Int32{load(0), load(1), load(2), load(3), load(4), load(5), load(6), load(7)};
    }
    [[gnu::target("avx2")]] static Words WidenLower(Int32 pixels) {
        return Words(_mm256_unpacklo_epi8(__m256i(pixels), _mm256_setzero_si256()));
    }
    [[gnu::target("avx2")]] static Words WidenUpper(Int32 pixels) {
        return Words(_mm256_unpackhi_epi8(__m256i(pixels), _mm256_setzero_si256()));
    }
    [[gnu::target("avx2")]] static Int32 Narrow(Words lower, Words upper) {
        return Int32(_mm256_packus_epi16(__m256i(lower), __m256i(upper)));
    }
    [[gnu::target("avx2")]] static bool Any(Int32 mask) { return _mm256_movemask_epi8(__m256i(mask)) != 0; }
    [[gnu::target("avx2")]] static Int32 MultiplyAddHalves(Int32 lanes, Int32 factors) {
        return Int32(_mm256_madd_epi16(__m256i(lanes), __m256i(factors)));
    }
    [[gnu::target("avx2")]] static Int32 AddSaturatedBytes(Int32 a, Int32 b) {
        return Int32(_mm256_adds_epu8(__m256i(a), __m256i(b)));
    }
    [[gnu::target("avx2")]] static Int32 SubtractSaturatedBytes(Int32 a, Int32 b) {
        return Int32(_mm256_subs_epu8(__m256i(a), __m256i(b)));
    }
    [[gnu::target("avx2")]] static Int32 AverageBytes(Int32 a, Int32 b) {
        return Int32(_mm256_avg_epu8(__m256i(a), __m256i(b)));
    }
};

template <int kWidth>
using Int32xN = typename Lanes<kWidth>::Int32;

// Passed to a pass to name its width.
template <int kWidth>
using LaneWidth = std::integral_constant<int, kWidth>;

// `count` words, and 0 in the lanes after them.
template <int kWidth>
Int32xN<kWidth> LoadLanes(const void* from, int count = kWidth) {
    if (count < kWidth)
        return Lanes<kWidth>::LoadFirst(from, count);
    Int32xN<kWidth> lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <int kWidth>
void StoreLanes(void* to, Int32xN<kWidth> lanes, int count = kWidth) {
    if (count < kWidth)
        Lanes<kWidth>::StoreFirst(to, lanes, count);
    else
        std::memcpy(to, &lanes, sizeof lanes);
}

// 8 where the processor has AVX2 and no narrower width was asked for, else 4.
[[nodiscard]] int GetLaneWidth();

// 4 keeps to four lanes; anything else follows the processor again. For tests, which hold every width to the plain
// versions, and for benchmarks, which time both.
void ChooseLaneWidth(int width);

template <class Pass>
[[gnu::flatten]] void RunInNarrowLanes(const Pass& pass) {
    pass(LaneWidth<4>{});
}

template <class Pass>
[[gnu::flatten, gnu::target("avx2")]] void RunInWideLanes(const Pass& pass) {
    pass(LaneWidth<8>{});
    // Without it, SSE2 code that runs later is slowed down; the compiler may leave it out on its own.
    _mm256_zeroupper();
}

// Calls `pass(LaneWidth<kWidth>{})` at the width that GetLaneWidth gives. The pass and all that it calls are inlined.
template <class Pass>
void RunInLanes(const Pass& pass) {
    if (GetLaneWidth() == 8)
        RunInWideLanes(pass);
    else
        RunInNarrowLanes(pass);
}
