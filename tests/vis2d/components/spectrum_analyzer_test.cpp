/*
 * Checks how spectrum levels become bar and peak heights, and how those are painted. The first
 * tests feed flat spectra straight into SpectrumBars::Advance and read heights back on a scale
 * where a level of 256 would be 1000. The fixture's tests go through the whole component instead:
 * Draw sets properties and rectangle, renders some frames with an unchanging sound, and the pixels
 * left on a new surface are measured.
 */
#include "vis2d/components/spectrum_analyzer.h"

#include <gmock/gmock.h>

#include <cstring>

#include "support/application.h"
#include "vis2d/vis_test_support.h"

using testing::ElementsAre;

namespace {

LEGACY_VIS_DATA FlatSpectrum(uint8_t left, uint8_t right) {
    LEGACY_VIS_DATA audio{};
    std::memset(audio.spectrum[0], left, kSpectrumBins);
    std::memset(audio.spectrum[1], right, kSpectrumBins);
    return audio;
}

constexpr SpectrumScale kPlainScale{.frequencyScale = 1, .topWeight = 0, .upScale = 100};

// A level L gives L * 1000 / 256, rounded down. Both channels average 150, so the first bar's two
// bins give 300 / 3 = 100 and a height of 390; the left channel alone gives 400 / 3 = 133 and 519.
// With 2048 elements the second bar's average drops from 149 to 74, hence 289, as the added bins
// count in the divisor but add nothing.
TEST(SpectrumBars, ABarAveragesItsBinsOverOneMoreThanTheirNumber) {
    struct Case {
        SpectrumScale scale;
        int first, second;  // Of two bars: bins 0 to 1, and 1 to half the elements.
    };
    const auto with = [](auto SpectrumScale::*field, auto value) {
        SpectrumScale scale = kPlainScale;
        scale.*field = value;
        return scale;
    };
    for (const auto& [scale, first, second] : {
             Case{kPlainScale, 390, 582},
             Case{with(&SpectrumScale::channels, AudioChannel::Left), 519, 777},
             Case{with(&SpectrumScale::channels, AudioChannel{3}), 0, 0},
             Case{with(&SpectrumScale::topWeight, 5), 343, 933},
             Case{with(&SpectrumScale::upScale, 50), 621, 757},
             Case{with(&SpectrumScale::elementCount, 2048), 390, 289},
             Case{with(&SpectrumScale::elementCount, -5), 0, 0},
         }) {
        SpectrumBars bars;
        bars.Advance(FlatSpectrum(200, 100), 2, scale, {});
        EXPECT_EQ(bars.BarHeight(0), first);
        EXPECT_EQ(bars.BarHeight(1), second);
    }
}

// Speeds are in 1/256 of a height unit, and a bar moves before its speed grows, so the first
// silent frame still shows 390. Later drops are 4, 8 and 12; with {1024, 1536} the speed grows by
// 1024 / 256 = 4 and stops at 1536 / 256 = 6. A throw force of 100 starts the peak at 390 * 100 /
// 256 = 152 upwards, and it then loses 2 a frame.
TEST(SpectrumBars, BarsFallEverFasterAndThrowTheirPeaks) {
    const auto heightsAfterOneHit = [](const SpectrumPhysics& physics, auto height) {
        SpectrumBars bars;
        bars.Advance(FlatSpectrum(150, 150), 1, kPlainScale, physics);
        std::vector<int> heights;
        for (int frame = 0; frame < 4; ++frame) {
            bars.Advance({}, 1, kPlainScale, physics);
            heights.push_back((bars.*height)(0));
        }
        return heights;
    };
    EXPECT_THAT(heightsAfterOneHit({}, &SpectrumBars::BarHeight), ElementsAre(390, 386, 378, 366));
    EXPECT_THAT(heightsAfterOneHit({.bars = {1024, 1536}}, &SpectrumBars::BarHeight), ElementsAre(390, 386, 380, 374));
    EXPECT_THAT(heightsAfterOneHit({}, &SpectrumBars::PeakHeight), ElementsAre(390, 388, 384, 378));
    EXPECT_THAT(heightsAfterOneHit({.peakThrowForce = 100}, &SpectrumBars::PeakHeight),
                ElementsAre(542, 692, 840, 986));
}

// One bar, half as wide as the surface, at 39 % of its height.
class SpectrumAnalyzer : public testing::Test {
protected:
    void Draw(PropertyValues values, int frames = 1) {
        CVisPropertyList list;
        for (const PropertyValues& part : {PropertyValues{{L"BarWidth", L"0.5"},
                                                          {L"BarSpacing", L"0.1"},
                                                          {L"TopWeight", L"0"},
                                                          {L"UpScale", L"100"},
                                                          {L"Gradient", L"{2, 1} [[0x010000,0x0100FF]]"}},
                                           values}) {
            for (const auto& [name, value] : part)
                list.AddText(name, value);
        }
        m_surface = PlainSurface({20, 100});
        m_data.audio = FlatSpectrum(150, 150);
        m_analyzer.SetProperties(&list);
        m_analyzer.SetRect({0, 0, 20, 100});
        for (int frame = 0; frame < frames; ++frame)
            m_analyzer.Render(m_surface, m_data);
    }

    // The gradient runs from 0x010000 to 0x0100FF, so blue tells how far along it a pixel lies,
    // while the red of 1 keeps its dark end from being pure black.
    uint32_t BlueAt(int y) { return PixelAt(m_surface, 5, y) & 0xFF; }

    CSpectrumAnalyzerVisComponent m_analyzer;
    PlainSurface m_surface{{20, 100}};
    FakeLegacyData m_data;
};

// Mirrored bars grow both ways from row 50, so rows 40 and 60 share a color. Unmirrored, a bar of
// 39 rows has its top at row 61, and the peak takes the two rows above.
TEST_F(SpectrumAnalyzer, PlacesBarsAndPeaksInItsRectangle) {
    Draw({{L"PeakHeight", L"0.03"}});
    EXPECT_EQ(LitBounds(m_surface), NQRect(4, 28, 14, 72));
    EXPECT_EQ(PixelAt(m_surface, 5, 30), 0xFFFFFFu);
    EXPECT_EQ(BlueAt(50), 0u);
    EXPECT_EQ(BlueAt(40), 50u);
    EXPECT_EQ(BlueAt(60), 50u);

    Draw({{L"Mirrored", L"No"}, {L"DrawBars", L"No"}, {L"PeakHeight", L"0.5"}});
    EXPECT_EQ(LitBounds(m_surface), NQRect(4, 59, 14, 61));
    Draw({{L"Mirrored", L"No"}, {L"DrawPeaks", L"No"}, {L"MainRectangle", L"Top Half"}});
    EXPECT_EQ(LitBounds(m_surface), NQRect(4, 31, 14, 51));
    Draw({{L"Mirrored", L"No"}, {L"DrawPeaks", L"No"}, {L"MainRectangle", L"0.8,0.5,0,0"}});
    EXPECT_EQ(LitBounds(m_surface), NQRect(8, 0, 18, 20));
}

TEST_F(SpectrumAnalyzer, BarsThatRiseBeyondTheGradientTakeItsLastColor) {
    // Negative gravity drives the bar out of its rectangle, rows 40 to 60, and ten frames suffice
    // to fill the surface's height.
    Draw({{L"BarGravity", L"-100000"}, {L"DrawPeaks", L"0"}, {L"MainRectangle", L"0,0.4,1,0.6"}}, 10);
    EXPECT_EQ(LitBounds(m_surface), NQRect(4, 0, 14, 100));
    EXPECT_EQ(BlueAt(0), 231u);
    EXPECT_EQ(BlueAt(30), 231u);
}

TEST_F(SpectrumAnalyzer, ANewGradientIsReadBackBeforeItIsDrawn) {
    Configure(m_analyzer, {{L"Gradient", L"Pine"}});
    EXPECT_EQ(PropertyOf(m_analyzer, L"Gradient"), L"{2, 1} [[0x014701,0x008000]]");
    m_analyzer.SetProperties(nullptr);
    EXPECT_EQ(PropertyOf(m_analyzer, L"Gradient"), kDefaultGradientText);
}

}  // namespace
