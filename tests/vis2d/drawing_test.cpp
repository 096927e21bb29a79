// Surfaces, blends, gradients and dots: what the components draw with.

#include <gmock/gmock.h>

#include "support/application.h"
#include "vis2d/gradient.h"
#include "vis2d/plain_blend.h"
#include "vis2d/polar.h"
#include "vis2d/vis_test_support.h"

using testing::Each;
using testing::ElementsAre;

namespace {

TEST(DibBuffer, AdvancingSwapsTwoBlackImages) {
    CDibBuffer surface;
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
    EXPECT_EQ(surface.GetBits(-1), first);
    EXPECT_EQ(surface.GetBits(1), first);
    EXPECT_EQ(surface.GetBits(2), nullptr);
    EXPECT_NE(helper.GetDC(0), nullptr);
    EXPECT_THAT(CopyPixels(surface), Each(0u));
}

template <PixelBlend Blend>
void ExpectSameAsPlainBlend() {
    constexpr uint32_t kKey = 0x00123456;
    for (const unsigned length : {0, 1, 3, 4, 5, 63}) {
        std::vector<uint32_t> source(length), fast(length);
        FillWithNoise(source, length);
        FillWithNoise(fast, length + 100);
        for (size_t i = 0; i < length; i += 3)
            source[i] = i % 2 ? kKey : kKey | 0x01000000;
        std::vector<uint32_t> plain = fast;

        BlendPixels(fast.data(), source, kKey, Blend);
        PlainBlendPixels<Blend>(plain.data(), source, kKey);
        EXPECT_EQ(fast, plain);

        BlendColor(fast, 0x81FF7F01, Blend);
        PlainBlendPixels<Blend>(plain.data(), std::vector<uint32_t>(length, 0x81FF7F01), kKey);
        EXPECT_EQ(fast, plain);
    }
}

TEST(PixelMath, BlendsEqualThePlainLoopsBitForBit) {
    ExpectSameAsPlainBlend<PixelBlend::Replace>();
    ExpectSameAsPlainBlend<PixelBlend::Add>();
    ExpectSameAsPlainBlend<PixelBlend::Subtract>();
    ExpectSameAsPlainBlend<PixelBlend::Average>();
    ExpectSameAsPlainBlend<PixelBlend{4}>();
}

TEST(Gradient, ReadsWhatItCanAndFallsBackToTheDefault) {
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
        gradient.FromText(L"{1, 1} [[0x777777]]");
        gradient.FromText(text);
        EXPECT_STREQ(gradient.ToText(), written) << text;
    }
}

TEST(Gradient, MixesFourCornersAndTruncatesEach) {
    CGradientEx gradient;
    EXPECT_EQ(gradient.GetColorAt(0, 0.5F), 0x007F7Fu);
    EXPECT_EQ(gradient.GetColorAt(0, 1), 0xFF0000u);

    gradient.FromText(L"{2, 1} [[0xFFFFFF,0xFF0000]]");
    EXPECT_THAT(std::vector(gradient.BuildTable(0.7F, 2).begin(), gradient.BuildTable(0.7F, 2).end()),
                ElementsAre(0xFFFFFF, 0xFE7F7F));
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
    DrawPolarDot(CVisBufferHelper(surface), 40 / 51.0F, 0, 0.02F, 1, PixelBlend::Add);
    EXPECT_EQ(PixelAt(surface, 79, 30), 1u);
    EXPECT_EQ(PixelAt(surface, 0, 29), 1u);

    DrawPolarDot(CVisBufferHelper(surface), 1, 0.25F, 0.1F, 1, PixelBlend::Add);
    EXPECT_EQ(PixelAt(surface, 40, 0), 9u);
}

}  // namespace
