/*
 * Shades a strip of pixels in groups of four. Each group gathers its samples from the source, adds
 * a sixteenth of the sum of the neighbours around the destination position, then applies fade and
 * add. The work is done in two halves, because a register holds only two pixels once their bytes
 * are widened to words.
 */
#include "vis2d/components/warp/row_shader.h"

#include <bit>

namespace {

using Neighbours = std::array<Int32x4, 4>;

__m128i ForTwoPixels(ChannelWords words) {
    return _mm_set1_epi64x(std::bit_cast<int64_t>(words));
}

__m128i WidenFirstPair(Int32x4 pixels) {
    return _mm_unpacklo_epi8(__m128i(pixels), _mm_setzero_si128());
}

__m128i WidenSecondPair(Int32x4 pixels) {
    return _mm_unpackhi_epi8(__m128i(pixels), _mm_setzero_si128());
}

// All four indexes are loaded before the mask applies, so even a hidden or unused lane needs an
// index inside the image. Hidden lanes become 0.
Int32x4 Gather(const uint32_t* pixels, const Sources& sources) {
    const auto load = [&](int lane) { return _mm_loadu_si32(pixels + sources.indexes[lane]); };
    return Int32x4(_mm_unpacklo_epi64(_mm_unpacklo_epi32(load(0), load(1)), _mm_unpacklo_epi32(load(2), load(3)))) &
           sources.visible;
}

template <auto kWiden>
__m128i ShadePair(Int32x4 samples, const Neighbours& around, __m128i fade, __m128i add) {
    // Four bytes add up to at most 1020, a sixteenth of which is 63, so a blurred word is at most
    // 318.
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(kWiden(around[0]), kWiden(around[1])),
                                      _mm_add_epi16(kWiden(around[2]), kWiden(around[3])));
    const __m128i blurred = _mm_add_epi16(kWiden(samples), _mm_srli_epi16(sum, 4));
    // Only the low 16 bits of the product stay: 318 * 204 = 64872 fits and gives 253, while 318 *
    // 224 = 71232 wraps to 5696 and gives 22.
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(blurred, fade), 8), add);
}

}  // namespace

// Flattened, so that the main loop copies a constant number of lanes.
[[gnu::flatten]] void RowShader::ShadeStrip(ptrdiff_t first, const Sources* sources, int count) const {
    // In locals, so that the compiler knows that no pixel overwrites them.
    const uint32_t* const source = m_frame.source;
    uint32_t* const destination = m_frame.destination;
    const NeighbourOffsets offsets = m_neighbours;
    const __m128i fade = ForTwoPixels(m_shading.fade);
    const __m128i add = ForTwoPixels(m_shading.add);

    const auto shade = [&](ptrdiff_t index, const Sources& from, int lanes) {
        const Int32x4 samples = Gather(source, from);
        const auto neighbour = [&](int which) { return LoadLanes(source + index + offsets[which], lanes); };
        const Neighbours around{neighbour(0), neighbour(1), neighbour(2), neighbour(3)};
        // Packing reads the words as signed and saturates, so a sum of -5 becomes 0 and one of 300
        // becomes 255.
        const __m128i pixels = _mm_packus_epi16(ShadePair<WidenFirstPair>(samples, around, fade, add),
                                                ShadePair<WidenSecondPair>(samples, around, fade, add));
        std::memcpy(destination + index, &pixels, lanes * sizeof(uint32_t));
    };
    int done = 0;
    for (; done + kLanes <= count; done += kLanes)
        shade(first + done, *sources++, kLanes);
    // A count of 10 leaves 2 pixels here, and only those are written.
    if (done < count)
        shade(first + done, *sources, count - done);
}
