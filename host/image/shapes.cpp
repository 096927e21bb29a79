/*
 * Draws straight into a canvas's pixels: solid and blended rectangles, bevelled frames, lines,
 * gradients, shadows and alpha ramps. Opaque colours are converted to the canvas's stored form and
 * written over what is there, while translucent ones go through `Canvas::Blend` pixel by pixel.
 * Effects take their strength from the whole rectangle given, not from the part inside the clip,
 * so a partial repaint matches a full one. Lines follow the same rule: they are cut to the clip by
 * arithmetic before any pixel is visited.
 */
#include "image/shapes.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kShadowAlpha = 70.0;

// Ten pixels, for example, are two unaligned stores of four and two left to std::fill. `count` may
// be 0 but not negative.
void FillRow(uint32_t* row, int32_t count, uint32_t stored) {
    constexpr int32_t kLanes = 4;
    const __m128i lanes = _mm_set1_epi32(static_cast<int32_t>(stored));
    int32_t x = 0;
    for (; x + kLanes <= count; x += kLanes)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), lanes);
    std::fill(row + x, row + count, stored);
}

// How far the centre of a pixel lies along a range, from 0 to 1.
double ShareAlong(int32_t position, int32_t start, int32_t end) {
    // The half keeps the result strictly between the ends: in a range from 10 to 14, position 10
    // gives 0.125 and 13 gives 0.875. Subtracting as doubles keeps a very long range from
    // overflowing.
    return (position + 0.5 - start) / (static_cast<double>(end) - start);
}

// Both ends included.
struct Span {
    int32_t first;
    int32_t last;
};

// Calls `plot(x, y)` for each x of `along` at which the line passes a y of `across`, and returns how many times. It
// must not be steeper than a diagonal.
template <class Plot>
int64_t TraceFlatLine(NQPoint from, NQPoint to, Span along, Span across, const Plot& plot) {
    // Walking from left to right makes the rounding, and so the pixels, the same whichever end is
    // given first.
    if (from.x > to.x)
        std::swap(from, to);

    // y = from.y + sign * steps(x), where steps(x) = (rise * (x - from.x) + run / 2) / run grows from 0 to rise. Each
    // factor is below 2^32, so every product fits.
    const uint64_t run = std::max<int64_t>(int64_t{to.x} - from.x, 1);
    const uint64_t rise = std::abs(int64_t{to.y} - from.y);
    const int64_t sign = to.y < from.y ? -1 : 1;
    // The rows of `across` as steps away from from.y. A line that climbs from y = 10 through rows
    // 0 to 7 enters at row 7, after 3 steps, and may take 10 at most.
    const int64_t fewestSteps =
        std::max<int64_t>(sign * ((sign > 0 ? across.first : across.last) - int64_t{from.y}), 0);
    const int64_t mostSteps = std::min<int64_t>(sign * ((sign > 0 ? across.last : across.first) - int64_t{from.y}),
                                                static_cast<int64_t>(rise));
    // A level line, with a rise of 0, passes this test only when fewestSteps is 0, which keeps the
    // division by `rise` below from being reached.
    if (fewestSteps > mostSteps)
        return 0;
    // The first x that takes the fewest steps, and the last that takes no more than the most.
    const uint64_t firstOffset = fewestSteps == 0 ? 0 : (fewestSteps * run - run / 2 + rise - 1) / rise;
    // Both offsets solve steps(x) for x. With run 10, rise 4 and steps 1 to 2 wanted, the first is
    // (10 - 5 + 3) / 4 = 2 and the last is (30 - 5 - 1) / 4 = 6.
    const uint64_t lastOffset = rise == 0 ? run : std::min(((mostSteps + 1) * run - run / 2 - 1) / rise, run);
    const int64_t first = std::max<int64_t>(along.first, from.x + static_cast<int64_t>(firstOffset));
    const int64_t last = std::min({int64_t{along.last}, int64_t{to.x}, from.x + static_cast<int64_t>(lastOffset)});
    if (first > last)
        return 0;

    // Starts in the state the whole line would have at this x, so clipping shifts nothing. In the
    // example above, x = 2 gives 13: one step, with 3 left over.
    const uint64_t start = rise * static_cast<uint64_t>(first - from.x) + run / 2;
    int64_t y = from.y + sign * static_cast<int64_t>(start / run);
    uint64_t remainder = start % run;
    for (int64_t x = first; x <= last; ++x) {
        plot(static_cast<int32_t>(x), static_cast<int32_t>(y));
        remainder += rise;
        // One subtraction is enough because `rise` is never more than `run`. This is what the
        // limit on steepness is for.
        if (remainder >= run) {
            remainder -= run;
            y += sign;
        }
    }
    return last - first + 1;
}

// Along whichever axis the line is longer.
template <class Plot>
int64_t TraceLine(const Canvas& canvas, NQPoint from, NQPoint to, const Plot& plot) {
    // The clip's right and bottom lie just outside it, while a Span includes its last position.
    const Span columns{canvas.clip.left, canvas.clip.right - 1};
    const Span rows{canvas.clip.top, canvas.clip.bottom - 1};
    if (std::abs(int64_t{to.x} - from.x) >= std::abs(int64_t{to.y} - from.y))
        return TraceFlatLine(from, to, columns, rows, plot);
    // A steep line is traced with its axes exchanged, and the lambda puts them back before
    // plotting.
    return TraceFlatLine({from.y, from.x}, {to.y, to.x}, rows, columns, [&](int32_t y, int32_t x) { plot(x, y); });
}

}  // namespace

void ReplaceRect(const Canvas& canvas, const NQRect& rect, uint32_t pixel) {
    const NQRect area = rect.Intersection(canvas.clip);
    for (int32_t y = area.top; y < area.bottom; ++y)
        FillRow(canvas.Row(y) + area.left, area.Width(), canvas.ToStored(pixel));
}

void BlendRect(const Canvas& canvas, const NQRect& rect, uint32_t pixel) {
    if (AlphaOf(pixel) == kOpaque)
        ReplaceRect(canvas, rect, pixel);
    else if (AlphaOf(pixel) != kTransparent)
        ForEachPixel(canvas, rect, [=](uint32_t& stored, int32_t, int32_t) { canvas.Blend(stored, pixel); });
}

void BlendFrame(const Canvas& canvas, const NQRect& rect, uint32_t topLeft, uint32_t bottomRight) {
    // Without this, a rectangle of no width would get a right edge one column to the left of it.
    if (rect.IsEmpty())
        return;
    const int32_t right = rect.right - 1;
    const int32_t bottom = rect.bottom - 1;
    // Each pixel of the frame is blended once, so translucent corners do not darken. The top right
    // and bottom left corners belong to `bottomRight`. When the rectangle is one pixel wide or
    // high this area is empty, which drops the top and left strips that would otherwise overlap
    // the others.
    const NQRect upperLeft{rect.left, rect.top, right, bottom};
    BlendRect(canvas, upperLeft.Intersection({rect.left, rect.top, right, rect.top + 1}), topLeft);
    BlendRect(canvas, upperLeft.Intersection({rect.left, rect.top + 1, rect.left + 1, bottom}), topLeft);
    BlendRect(canvas, {right, rect.top, rect.right, bottom}, bottomRight);
    BlendRect(canvas, {rect.left, bottom, rect.right, rect.bottom}, bottomRight);
}

int64_t BlendLine(const Canvas& canvas, NQPoint from, NQPoint to, uint32_t pixel) {
    if (canvas.clip.IsEmpty())
        return 0;
    if (AlphaOf(pixel) == kOpaque) {
        const uint32_t stored = canvas.ToStored(pixel);
        return TraceLine(canvas, from, to, [&](int32_t x, int32_t y) { canvas.Row(y)[x] = stored; });
    }
    return TraceLine(canvas, from, to, [&](int32_t x, int32_t y) { canvas.Blend(canvas.Row(y)[x], pixel); });
}

void FillVerticalGradient(const Canvas& canvas, const NQRect& rect, std::span<const NQColor> stops) {
    if (stops.empty())
        return;
    const NQRect area = rect.Intersection(canvas.clip);
    const size_t last = stops.size() - 1;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // The stops are evenly spaced. With three stops over four rows, row 1 lies at 0.375 * 2 =
        // 0.75, between the first two, and row 2 at 1.25, between the last two. A single stop
        // gives 0 everywhere and is mixed with itself.
        const double position = ShareAlong(y, rect.top, rect.bottom) * static_cast<double>(last);
        const auto above = static_cast<size_t>(position);
        const auto share = static_cast<uint32_t>(std::lround((position - static_cast<double>(above)) * kOpaque));
        const NQColor color = MixColors(stops[above], stops[std::min(above + 1, last)], share);
        ReplaceRect(canvas, {area.left, y, area.right, y + 1}, PixelOf(color));
    }
}

void BlendShadow(const Canvas& canvas, const NQRect& rect, int32_t blur) {
    // At least 1, as `strength` divides by it and `blur` may be 0.
    const double reach = std::max(blur, 1);
    const auto strength = [&](int32_t position, int32_t start, int32_t end) {
        // Distance to the nearer edge, negative outside. On the edge itself t is 0.5, so the
        // strength is a half; a corner, as the product of both axes, has a quarter.
        const double inside = std::min(position + 0.5 - start, end - 0.5 - position);
        const double t = std::clamp((inside + reach) / (2 * reach), 0.0, 1.0);
        return t * t * (3 - 2 * t);  // Smoothstep: the shadow eases in and out at the edges of its reach.
    };
    ForEachPixel(canvas, rect.Inflated(blur, blur), [&](uint32_t& stored, int32_t x, int32_t y) {
        const double alpha = kShadowAlpha * strength(x, rect.left, rect.right) * strength(y, rect.top, rect.bottom);
        canvas.Blend(stored, PixelOf(kColorBlack, std::lround(alpha)));
    });
}

void RampAlpha(const Canvas& canvas, const NQRect& rect, NQRampDirection direction, double peak) {
    const bool isAcross = direction == NQRampDirection::Right || direction == NQRampDirection::Left;
    const bool isReversed = direction == NQRampDirection::Left || direction == NQRampDirection::Up;
    peak = std::clamp(peak, 0.0, 1.0);
    ForEachPixel(canvas, rect, [&](uint32_t& stored, int32_t x, int32_t y) {
        const double share = isAcross ? ShareAlong(x, rect.left, rect.right) : ShareAlong(y, rect.top, rect.bottom);
        // Scales the alpha already there, so a second ramp compounds the first. With a peak of 1
        // to the right over four pixels, an alpha of 200 becomes 25, 75, 125 and 175.
        stored = WithAlpha(stored, std::lround(AlphaOf(stored) * peak * (isReversed ? 1.0 - share : share)));
    });
}
