#include "image/blit.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "image/dib.h"
#include "image/shapes.h"

namespace {

// Blue, green and red, each times the alpha (0 to 1), then the alpha (0 to 255). In this form a transparent pixel adds
// no colour to an average.
struct Weighted {
    void Add(const Weighted& other, float weight) { lanes += other.lanes * weight; }

    __m128 lanes = _mm_setzero_ps();
};

Weighted Weigh(uint32_t pixel) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int32_t>(pixel));
    const __m128 channels = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
    if (AlphaOf(pixel) == kOpaque)
        return {channels};
    const float alpha = static_cast<float>(AlphaOf(pixel)) / kOpaque;
    return {channels * _mm_setr_ps(alpha, alpha, alpha, 1.0f)};
}

uint32_t Unweigh(const Weighted& sum) {
    constexpr float kNearlyOpaque = 254.9f;
    __m128 channels = sum.lanes;
    if (const float alpha = channels[3]; alpha > 0.0f && alpha < kNearlyOpaque)
        channels *= _mm_setr_ps(kOpaque / alpha, kOpaque / alpha, kOpaque / alpha, 1.0f);
    const __m128i words = _mm_cvtps_epi32(channels);
    const __m128i halves = _mm_packs_epi32(words, words);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
}

struct Range {
    [[nodiscard]] double Length() const { return static_cast<double>(end) - start; }

    int32_t start;
    int32_t end;
};

// Along one axis: which source pixels make up each visible target pixel.
class AxisFilter {
public:
    struct Tap {
        int32_t position;
        float weight;
    };

    // A target pixel averages the source under a window around its centre. A window one source pixel wide is linear
    // interpolation.
    AxisFilter(Range from, Range to, Range visible, bool interpolate) {
        const double step = from.Length() / to.Length();
        const double width = interpolate ? std::max(step, 1.0) : step;
        for (int32_t target = visible.start; target < visible.end; ++target) {
            const double center = from.start + (target + 0.5 - to.start) * step;
            AddWindow(std::max<double>(center - width / 2, from.start), std::min<double>(center + width / 2, from.end));
        }
    }

    [[nodiscard]] std::span<const Tap> TapsOf(size_t index) const {
        return {m_taps.data() + m_starts[index], m_taps.data() + m_starts[index + 1]};
    }
    [[nodiscard]] Range Reach() const { return m_reach; }

private:
    void AddWindow(double low, double high) {
        for (auto position = static_cast<int32_t>(low); position < high; ++position) {
            const double covered = std::min(high, position + 1.0) - std::max<double>(low, position);
            m_taps.push_back({position, static_cast<float>(covered / (high - low))});
            m_reach = {std::min(m_reach.start, position), std::max(m_reach.end, position + 1)};
        }
        m_starts.push_back(m_taps.size());
    }

    std::vector<Tap> m_taps;
    std::vector<size_t> m_starts{0};
    Range m_reach{INT32_MAX, 0};
};

// Lays `count` pixels, stored as the source stores them, on a row of the target.
void PutRow(const Pixels& source, const uint32_t* from, const Canvas& target, uint32_t* to, int32_t count,
            const BlitStyle& style) {
    const auto isOpaque = [&] {
        return !source.hasAlpha || std::all_of(from, from + count, [](uint32_t pixel) { return pixel >= kAlphaBits; });
    };
    if (style.mode == NQDrawMode::Copy || (style.opacity == kOpaque && isOpaque())) {
        const uint32_t added = source.FromStored(0);
        const uint32_t kept = target.ToStored(~0u);
        int32_t x = 0;
        for (; x + 4 <= count; x += 4) {
            const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                             (pixels | _mm_set1_epi32(added)) & _mm_set1_epi32(kept));
        }
        for (; x < count; ++x)
            to[x] = (from[x] | added) & kept;
        return;
    }
    for (int32_t x = 0; x < count; ++x) {
        const uint32_t pixel = source.FromStored(from[x]);
        target.Blend(to[x], WithAlpha(pixel, MultiplyBytes(AlphaOf(pixel), style.opacity)));
    }
}

void Stretch(const Pixels& source, const NQRect& from, const Canvas& target, const NQRect& to, const NQRect& visible,
             const BlitStyle& style) {
    const bool interpolate = style.smoothing != NQSmoothing::Average || style.mode == NQDrawMode::SmoothBlend;
    const AxisFilter across({from.left, from.right}, {to.left, to.right}, {visible.left, visible.right}, interpolate);
    const AxisFilter down({from.top, from.bottom}, {to.top, to.bottom}, {visible.top, visible.bottom}, interpolate);
    const Range columns = across.Reach();

    std::vector<Weighted> columnSums(columns.end - columns.start);
    std::vector<uint32_t> row(visible.Width());
    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        std::ranges::fill(columnSums, Weighted{});
        for (const auto [sourceY, weight] : down.TapsOf(y - visible.top)) {
            const uint32_t* pixel = source.Row(sourceY) + columns.start;
            for (Weighted& sum : columnSums)
                sum.Add(Weigh(source.FromStored(*pixel++)), weight);
        }
        for (size_t x = 0; x < row.size(); ++x) {
            Weighted sum;
            for (const auto [sourceX, weight] : across.TapsOf(x))
                sum.Add(columnSums[sourceX - columns.start], weight);
            row[x] = Unweigh(sum);
        }
        PutRow(source, row.data(), target, target.Row(y) + visible.left, visible.Width(), style);
    }
}

// Where a position of one range falls in another.
int32_t MapPosition(int32_t position, Range from, Range to) {
    return static_cast<int32_t>(
        std::llround(to.start + Range{from.start, position}.Length() * to.Length() / from.Length()));
}

}  // namespace

bool CutToBounds(const NQRect& bounds, NQRect& from, NQRect& to) {
    const NQRect inside = from.Intersection(bounds);
    if (inside.IsEmpty() || to.IsEmpty())
        return false;
    const auto mapX = [&](int32_t x) { return MapPosition(x, {from.left, from.right}, {to.left, to.right}); };
    const auto mapY = [&](int32_t y) { return MapPosition(y, {from.top, from.bottom}, {to.top, to.bottom}); };
    to = NQRect{mapX(inside.left), mapY(inside.top), mapX(inside.right), mapY(inside.bottom)};
    from = inside;
    return !to.IsEmpty();
}

void Blit(Pixels source, const NQRect& from, const Canvas& target, const NQRect& to, const BlitStyle& style) {
    const NQRect visible = to.Intersection(target.clip);
    if (visible.IsEmpty() || from.IsEmpty())
        return;
    if (style.mode == NQDrawMode::ConstantAlpha)
        source.hasAlpha = false;

    if (from.Size() == NQSize{1, 1} && style.mode != NQDrawMode::Copy) {
        const uint32_t pixel = source.FromStored(source.Row(from.top)[from.left]);
        BlendRect(target, visible, WithAlpha(pixel, MultiplyBytes(AlphaOf(pixel), style.opacity)));
    } else if (from.Size() == to.Size()) {
        const NQPoint corner = from.TopLeft() + (visible.TopLeft() - to.TopLeft());
        for (int32_t y = 0; y < visible.Height(); ++y) {
            PutRow(source, source.Row(corner.y + y) + corner.x, target, target.Row(visible.top + y) + visible.left,
                   visible.Width(), style);
        }
    } else {
        Stretch(source, from, target, to, visible, style);
    }
}

// GDI is handed only the wanted rows, since systems disagree on where a vertical source offset counts from.
void BlitToDC(const Pixels& source, const NQRect& from, HDC dc, const NQRect& to, NQSmoothing smoothing) {
    const bool isBottomUp = source.stride < 0;
    const BITMAPINFO rows =
        DescribeRows(static_cast<int32_t>(std::abs(source.stride)), isBottomUp ? from.Height() : -from.Height());
    const int previousMode = ::SetStretchBltMode(dc, smoothing == NQSmoothing::HighQuality ? HALFTONE : COLORONCOLOR);
    ::StretchDIBits(dc, to.left, to.top, to.Width(), to.Height(), from.left, 0, from.Width(), from.Height(),
                    source.Row(isBottomUp ? from.bottom - 1 : from.top), &rows, DIB_RGB_COLORS, SRCCOPY);
    ::SetStretchBltMode(dc, previousMode);
}
