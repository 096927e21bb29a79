// Surfaces, blends, gradients and dots: what the components draw with.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "support/application.h"
#include "vis2d/gradient.h"
#include "vis2d/lane_widths.h"
#include "vis2d/plain_blend.h"
#include "vis2d/polar.h"
#include "vis2d/vis_test_support.h"

using testing::Each;
using testing::ElementsAre;

namespace {

// Blends the four bytes apart, so nothing carries from one into the next, and the top byte is
// blended like the rest. Each result is widened before its shift, as a byte of 0x80 or more moved
// up by 24 would not fit an int.
uint32_t PlainBlendWord(uint32_t destination, uint32_t source, PixelBlend blend) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= uint32_t{PlainBlendByte((destination >> shift) & 0xFF, (source >> shift) & 0xFF, blend)} << shift;
    return result;
}

TEST(DibBuffer, AdvancingSwapsTwoBlackImages) {
    CDibBuffer surface;
    // Without images, advancing and clearing must pass without effect, and the getters answer null
    // or an empty size.
    surface.Advance();
    surface.ClearCurrent();
    EXPECT_EQ(surface.GetImage(0), nullptr);
    EXPECT_EQ(surface.GetBitmapInfo(), nullptr);
    EXPECT_EQ(surface.GetSize(), NQSize{});

    ASSERT_TRUE(surface.Create({7, 5}));
    CVisBufferHelper helper(surface);
    uint32_t* const first = helper.Bits();
    helper.Advance();
    EXPECT_NE(helper.Bits(), first);
    // With two images, one step back and one step forward meet the same one. Two steps do not wrap
    // round to the current image but answer null.
    EXPECT_EQ(surface.GetBits(-1), first);
    EXPECT_EQ(surface.GetBits(1), first);
    EXPECT_EQ(surface.GetBits(2), nullptr);
    EXPECT_NE(helper.GetDC(0), nullptr);
    EXPECT_THAT(CopyPixels(surface), Each(0u));
}

template <PixelBlend Blend>
void ExpectSameAsPlainBlend() {
    constexpr uint32_t kKey = 0x00123456;
    // The lengths lie on 4 and 8 and one to either side, so that full lanes, leftover pixels and
    // an empty run are all met.
    for (const unsigned length : {0, 1, 3, 4, 5, 7, 8, 9, 15, 63}) {
        std::vector<uint32_t> source(length), fast(length);
        FillWithNoise(source, length);
        // Another seed than the source's, or both would hold the same noise and a mix-up of the
        // two could go unseen.
        FillWithNoise(fast, length + 100);
        // Every third pixel holds the key: numbers 0, 6 and 12 with a top byte of 1, numbers 3 and
        // 9 exactly. Both loops must agree on whether the top byte counts.
        for (size_t i = 0; i < length; i += 3)
            source[i] = i % 2 ? kKey : kKey | 0x01000000;
        std::vector<uint32_t> plain = fast;

        BlendPixels(fast.data(), source, kKey, Blend);
        PlainBlendPixels<Blend>(plain.data(), source, kKey);
        EXPECT_EQ(fast, plain);

        // Works on the result of the blend before, in both copies. The colour differs from the
        // key, so the plain loop can stand in for it with a source of that one colour.
        BlendColor(fast, 0x81FF7F01, Blend);
        PlainBlendPixels<Blend>(plain.data(), std::vector<uint32_t>(length, 0x81FF7F01), kKey);
        EXPECT_EQ(fast, plain);
    }
}

TEST(PixelMath, BlendsEqualThePlainLoopsBitForBit) {
    ForEachLaneWidth([] {
        ExpectSameAsPlainBlend<PixelBlend::Replace>();
        ExpectSameAsPlainBlend<PixelBlend::Add>();
        ExpectSameAsPlainBlend<PixelBlend::Subtract>();
        ExpectSameAsPlainBlend<PixelBlend::Average>();
        ExpectSameAsPlainBlend<PixelBlend{4}>();
    });
}

TEST(PixelMath, BlendingRepeatedlyEqualsBlendingOverAndOver) {
    constexpr uint32_t kColor = 0x81FF7F01;
    ForEachLaneWidth([] {
        for (const PixelBlend blend :
             {PixelBlend::Replace, PixelBlend::Add, PixelBlend::Subtract, PixelBlend::Average, PixelBlend{4}}) {
            // None must leave the pixels alone, and 300 is more than the 255 steps that a byte
            // moved by one at a time needs to cross its whole range.
            for (const int times : {0, 1, 2, 7, 8, 9, 300}) {
                // One more than 256, so that lanes of any even width leave a pixel over.
                std::vector<uint32_t> fast(257);
                FillWithNoise(fast, times);
                std::vector<uint32_t> plain = fast;
                BlendColorRepeatedly(fast, kColor, blend, times);
                for (int time = 0; time < times; ++time) {
                    for (uint32_t& pixel : plain)
                        pixel = PlainBlendWord(pixel, kColor, blend);
                }
                EXPECT_EQ(fast, plain) << static_cast<int>(blend) << " " << times;
            }
        }
    });
}

TEST(Gradient, ReadsWhatItCanAndFallsBackToTheDefault) {
    // Each text is paired with what is written back. Missing colours become black and surplus ones
    // in a row are dropped. Text without a size gives an empty gradient, but empty text gives the
    // default. So do sizes that cannot be used, even where their product looks harmless: -2 * -2
    // is 4, and 0 * 2000000000 is 0.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {kDefaultGradientText, kDefaultGradientText},
        {L"{2, 1} [[0x014701, 0x008000]]", L"{2, 1} [[0x014701,0x008000]]"},
        {L"{3, 2} [[FF,0XFF", L"{3, 2} [[0x0000FF,0x000000,0x000000][0x000000,0x000000,0x000000]]"},
        {L"{1, 2} [[0x1,0x2][0x3]]", L"{1, 2} [[0x000001][0x000003]]"},
        {L"nonsense", L"{0, 0} []"},
        {L"", kDefaultGradientText},
        {L"{-2, -2} [[0x1,0x2][0x3,0x4]]", kDefaultGradientText},
        {L"{40000, 40000} [", kDefaultGradientText},
        {L"{0, 2000000000} [", kDefaultGradientText},
    };
    for (const auto& [text, written] : cases) {
        CGradientEx gradient;
        // A gradient unlike any expected one comes first, so that colours left over from it would
        // show.
        gradient.FromText(L"{1, 1} [[0x777777]]");
        gradient.FromText(text);
        EXPECT_STREQ(gradient.ToText(), written) << text;
    }
}

TEST(Gradient, MixesFourCornersAndTruncatesEach) {
    CGradientEx gradient;
    // Half of 255 is 127.5, which is cut to 127, or 0x7F.
    EXPECT_EQ(gradient.GetColorAt(0, 0.5F), 0x007F7Fu);
    EXPECT_EQ(gradient.GetColorAt(0, 1), 0xFF0000u);

    gradient.FromText(L"{2, 1} [[0xFFFFFF,0xFF0000]]");
    // The second of two entries lies halfway. Each colour gives red 127 after the cut, so the sum
    // is 254, or 0xFE, and not 255. The range takes its ends from two calls, so both must answer
    // with the same storage.
    EXPECT_THAT(std::vector(gradient.BuildTable(0.7F, 2).begin(), gradient.BuildTable(0.7F, 2).end()),
                ElementsAre(0xFFFFFF, 0xFE7F7F));
    // A single colour comes back exactly, with nothing lost to truncation at any position.
    gradient.FromText(L"{1, 1} [[0x102030]]");
    EXPECT_EQ(gradient.GetColorAt(0.3F, 0.9F), 0x102030u);
    gradient.FromText(L"{0, 3} []");
    EXPECT_EQ(gradient.GetColorAt(0.3F, 0.9F), 0u);
}

// The polar unit of this surface is 51 pixels.
constexpr NQSize kDotSurface{80, 60};

TEST(PolarDot, LiesWhereDistanceAndAngleSay) {
    struct Case {
        float distance, turns, size;
        NQRect lit;
    };
    // The radius is cut to whole pixels: 51 * 0.1 gives 5, whose outermost rows have no length, so
    // nine rows are lit. 51 * 0.02 gives 1, a single row of two pixels, and 51 * 0.01 gives 0,
    // which draws nothing.
    for (const Case& dot : {Case{0, 0, 0.1F, {35, 26, 45, 35}}, Case{0.4F, 0.25F, 0.1F, {35, 6, 45, 15}},
                            Case{0, 0, 0.02F, {39, 30, 41, 31}}, Case{0, 0, 0.01F, {}}, Case{0, 0, -1, {}},
                            Case{0, 0, 1e7F, {0, 0, 80, 60}}}) {
        PlainSurface surface(kDotSurface);
        DrawPolarDot(CVisBufferHelper(surface), dot.distance, dot.turns, dot.size, 1, PixelBlend::Replace);
        EXPECT_EQ(LitBounds(surface), dot.lit) << dot.size;
    }
}

TEST(PolarDot, WrapsAtTheRightEdgeAndPilesUpAtTheTop) {
    PlainSurface surface(kDotSurface);
    // The centre falls on column 80, so the two pixels start at column 79. The second is the next
    // one in memory, and as rows are stored from the bottom up, that is the start of the row
    // above.
    DrawPolarDot(CVisBufferHelper(surface), 40 / 51.0F, 0, 0.02F, 1, PixelBlend::Add);
    EXPECT_EQ(PixelAt(surface, 79, 30), 1u);
    EXPECT_EQ(PixelAt(surface, 0, 29), 1u);

    // The centre lies 21 rows above the picture. All nine rows of the dot that have a length are
    // moved to row 0 and add up there.
    DrawPolarDot(CVisBufferHelper(surface), 1, 0.25F, 0.1F, 1, PixelBlend::Add);
    EXPECT_EQ(PixelAt(surface, 40, 0), 9u);
}

// A dot drawn a row at a time and a pixel at a time, straight from its definition.
void DrawPlainPolarDot(IVisBuffer& surface, float distance, float turns, float size, uint32_t color, PixelBlend blend) {
    const auto [width, height] = surface.GetSize();
    const std::span<uint32_t> pixels = PixelsOf(surface);
    const NQPoint center = PolarToPixel(surface.GetSize(), distance, turns).Rounded();
    const float halfWidth = 0.5F * static_cast<float>(width);
    const float halfHeight = 0.5F * static_cast<float>(height);
    const int unit = TruncateToInt(std::sqrt(double{halfWidth * halfWidth + halfHeight * halfHeight}) + 1);
    // The limit of 16 units bounds the count of rows however large the size is. A negative size
    // gives a negative radius, and the loop never runs.
    const int radius = std::min(TruncateToInt(static_cast<float>(unit) * size), 16 * unit);
    for (int row = -radius; row <= radius; ++row) {
        const float square =
            static_cast<float>(radius) * static_cast<float>(radius) - static_cast<float>(row) * static_cast<float>(row);
        const int length = TruncateToInt(static_cast<float>(2 * std::sqrt(double{square})) + 0.5);
        // Only the start of a row is kept inside the picture. Its length stays whole, so what
        // overhangs runs on into the following rows of memory.
        const int x = std::clamp(center.x - length / 2, 0, width - 1);
        const int y = std::clamp(center.y + row, 0, height - 1);
        // Row 0 is the last in memory, so a long run from there would pass the end of the pixels
        // without the second bound.
        for (size_t at = size_t(height - 1 - y) * width + x, end = at + length; at < end && at < pixels.size(); ++at)
            pixels[at] = PlainBlendWord(pixels[at], color, blend);
    }
}

TEST(PolarDot, ALargeDotBlendsEachPixelAsOftenAsItsRowsCoverIt) {
    struct Dot {
        float distance, turns, size;
    };
    // Sizes 16 and 1000 lie at and beyond the limit on the radius, and the dot at distance 2.5 has
    // its centre outside the picture.
    constexpr Dot kDots[] = {{0, 0, 0.9F},    {0, 0, 2.5F},     {0.6F, 0, 1.7F},
                             {2.5F, 0.5F, 3}, {0.3F, 0.1F, 16}, {0, 0, 1000}};
    for (const NQSize size : {NQSize{5, 5}, NQSize{37, 23}, NQSize{3, 97}, NQSize{64, 48}}) {
        for (const auto& [distance, turns, dotSize] : kDots) {
            for (const PixelBlend blend :
                 {PixelBlend::Replace, PixelBlend::Add, PixelBlend::Subtract, PixelBlend::Average, PixelBlend{4}}) {
                for (const uint32_t color : {0x81FF7F01u, 0x0C0C0Cu}) {
                    PlainSurface fast(size);
                    FillWithNoise(PixelsOf(fast), size.cx);
                    PlainSurface plain(size);
                    // Both surfaces must begin with the same noise, since blends such as Average
                    // depend on what was there.
                    std::ranges::copy(PixelsOf(fast), PixelsOf(plain).begin());
                    DrawPolarDot(CVisBufferHelper(fast), distance, turns, dotSize, color, blend);
                    DrawPlainPolarDot(plain, distance, turns, dotSize, color, blend);
                    EXPECT_EQ(CopyPixels(fast), CopyPixels(plain))
                        << size.cx << " x " << size.cy << ", size " << dotSize << ", blend " << static_cast<int>(blend);
                }
            }
        }
    }
}

}  // namespace
