// The Oscilloscope and the Blob Oscilloscope.

#include <gmock/gmock.h>

#include <cstring>
#include <set>

#include "support/application.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/oscilloscope.h"
#include "vis2d/vis_test_support.h"

namespace {

// Red throughout, with blue rising along the gradient.
constexpr wchar_t kRamp[] = L"{2, 1} [[0x100000,0x1000FF]]";

class Waveform : public testing::Test {
protected:
    void SetSamples(int8_t left, int8_t right) {
        std::memset(m_data.audio.waveform[0], left, kWaveformSamples);
        std::memset(m_data.audio.waveform[1], right, kWaveformSamples);
    }

    template <typename Component>
    NQRect Draw(PropertyValues values) {
        Component component;
        Configure(component, {{L"Gradient", kRamp}});  // Survives the settings that follow.
        Configure(component, values);
        m_surface = PlainSurface({200, 100});
        component.Render(m_surface, m_data);
        return LitBounds(m_surface);
    }

    // Samples at half scale reach 10 pixels from the line.
    NQRect DrawScope(const wchar_t* line, const wchar_t* style, const wchar_t* fill = L"0",
                     const wchar_t* channel = L"0") {
        return Draw<COscilloscopeVisComponent>({{L"LineEquation", line},
                                                {L"DrawStyle", style},
                                                {L"FillStyle", fill},
                                                {L"Channel", channel},
                                                {L"MaxHeight", L"0.2"}});
    }

    uint32_t BlueAt(int x, int y) { return PixelAt(m_surface, x, y) & 0xFF; }

    PlainSurface m_surface{{200, 100}};
    FakeLegacyData m_data;
};

TEST_F(Waveform, OscilloscopeDrawsPositiveSamplesLeftOfItsLine) {
    struct Case {
        const wchar_t* line;
        const wchar_t* style;
        NQRect lit;
    };
    constexpr wchar_t kLeftwards[] = L"x1=.75;y1=.5;x2=.25;y2=.5";
    SetSamples(64, 64);
    for (const auto& [line, style, lit] : {
             Case{L"Across Middle", L"Line", {4, 40, 198, 41}},
             Case{L"Across Middle", L"Filled", {4, 40, 198, 51}},
             Case{L"Across Middle", L"3", {4, 40, 198, 61}},
             Case{kLeftwards, L"ABS (filled)", {51, 50, 152, 61}},
             Case{kLeftwards, L"5", {51, 40, 152, 51}},
             Case{L"Top-to-Bottom", L"Filled", {100, 4, 112, 97}},
             Case{L"r1=0;d1=0;r2=.25;d2=.2", L"Filled", {100, 28, 112, 51}},
             Case{L"x1=0;y1=5;x2=1;y2=5", L"Mirrored", {4, 96, 198, 97}},
             Case{L"r2=.25;d2=.2;xy=1", L"Filled", {}},
         })
        EXPECT_EQ(DrawScope(line, style), lit) << line << " " << style;
}

TEST_F(Waveform, OscilloscopeColorsByFillStyleAndFollowsOneChannel) {
    SetSamples(64, -64);
    for (const auto& [fill, atLine, atTip] : {std::tuple(L"Solid", 121u, 121u), std::tuple(L"1", 121u, 0u),
                                              std::tuple(L"2", 0u, 121u), std::tuple(L"9", 121u, 121u)}) {
        EXPECT_EQ(DrawScope(L"Across Middle", L"Filled", fill, L"Right"), NQRect(4, 50, 198, 61));
        EXPECT_EQ(BlueAt(100, 50), atLine) << fill;
        EXPECT_EQ(BlueAt(100, 60), atTip) << fill;
    }
    EXPECT_EQ(DrawScope(L"Across Middle", L"Filled", L"0", L"Center").Height(), 1);
}

TEST_F(Waveform, OscilloscopeSpreadsTheSamplesOverTheUnclippedLine) {
    std::memset(m_data.audio.waveform[0] + 768, 64, 256);
    DrawScope(L"x1=-1;y1=.5;x2=1;y2=.5", L"Line", L"0", L"Left");
    EXPECT_EQ(PixelAt(m_surface, 100, 45), 0u);
    EXPECT_NE(PixelAt(m_surface, 101, 45), 0u);
    EXPECT_EQ(PixelAt(m_surface, 103, 45), 0u);
}

// Heights beyond the image land on the band inside its edges, and there the last one drawn shows: the farthest
// above the line, the nearest below it, since the heights are drawn upwards.
TEST_F(Waveform, OscilloscopeKeepsTheLastHeightThatLandsOnTheEdgeOfItsBand) {
    constexpr int kFullScale = 65536;                   // MaxHeight 1000 gives the largest colour table.
    constexpr int kAmplitude = 127 * kFullScale / 128;  // Of a loud sample.
    constexpr int kLine = 50;
    constexpr int kBandTop = 4;
    constexpr int kBandBottom = 96;
    CGradientEx gradient;
    gradient.FromText(kRamp);
    const std::span<const uint32_t> colors = gradient.BuildTable(NextCyclePosition(0), kFullScale + 1);
    const auto colorAt = [&](int height) { return colors[kAmplitude - height]; };

    SetSamples(127, 127);
    Draw<COscilloscopeVisComponent>(
        {{L"LineEquation", L"Across Middle"}, {L"DrawStyle", L"Mirrored"}, {L"MaxHeight", L"1000"}});
    for (const int x : {4, 100, 197}) {
        EXPECT_EQ(PixelAt(m_surface, x, kBandTop), colorAt(kAmplitude)) << x;
        EXPECT_EQ(PixelAt(m_surface, x, kBandTop + 1), colorAt(kLine - kBandTop - 1)) << x;
        EXPECT_EQ(PixelAt(m_surface, x, kBandBottom - 1), colorAt(kBandBottom - 1 - kLine)) << x;
        EXPECT_EQ(PixelAt(m_surface, x, kBandBottom), colorAt(kBandBottom - kLine)) << x;
    }
}

TEST_F(Waveform, OscilloscopeRandomizesAmongItsPresets) {
    COscilloscopeVisComponent scope;
    std::set<std::wstring> lines;
    for (int i = 0; i < 200; ++i) {
        scope.Randomize();
        lines.insert(PropertyOf(scope, L"LineEquation"));
    }
    EXPECT_EQ(lines.size(), 7u);
}

TEST_F(Waveform, BlobGrowsWithTheLeftChannelAroundItsCenter) {
    const auto drawBlob = [&](const wchar_t* location) {
        return Draw<CBlobOscilloscopeVisComponent>(
            {{L"BaseRadius", L"0.05"}, {L"MaxDeltaRadius", L"0.1"}, {L"LocationEquation", location}});
    };
    SetSamples(0, 127);
    EXPECT_EQ(drawBlob(L""), NQRect(90, 40, 111, 61));
    EXPECT_EQ(BlueAt(110, 50), 74u);
    EXPECT_EQ(drawBlob(L"r=.5;d=.5").Center(), NQPoint(43, 50));

    // The first half of the samples points right, above and below alike.
    SetSamples(-128, 0);
    std::memset(m_data.audio.waveform[0], 64, 400);
    const NQRect lit = drawBlob(L"");
    EXPECT_EQ(lit.left, 100);
    EXPECT_EQ(lit.right, 121);
    EXPECT_EQ(lit.Center().y, 50);
}

}  // namespace
