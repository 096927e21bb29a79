// The Oscilloscope and the Blob Oscilloscope.

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <set>

#include "support/application.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/oscilloscope.h"
#include "vis2d/plain_lines.h"
#include "vis2d/polar.h"
#include "vis2d/vis_test_support.h"

namespace {

// Red throughout, with blue rising along the gradient.
constexpr wchar_t kRamp[] = L"{2, 1} [[0x100000,0x1000FF]]";

// Tests share one rendered surface: Draw replaces m_surface, then BlueAt and PixelAt read whatever
// was drawn last. Set the samples before drawing and read pixels after it.
class Waveform : public testing::Test {
protected:
    void SetSamples(int8_t left, int8_t right) {
        // The value reaches memset as an unsigned byte, which keeps the bit pattern, so -64 is
        // stored as 0xC0 and reads back as -64.
        std::memset(m_data.audio.waveform[0], left, kWaveformSamples);
        std::memset(m_data.audio.waveform[1], right, kWaveformSamples);
    }

    template <typename Component>
    NQRect Draw(PropertyValues values) {
        // A new component and a new surface for each call keep one case's state and pixels out of
        // the next one's bounds.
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
        // Half scale is 64 of 128, so a height of 0.2 on 100 rows gives 0.5 * 0.2 * 100 = 10
        // pixels.
        return Draw<COscilloscopeVisComponent>({{L"LineEquation", line},
                                                {L"DrawStyle", style},
                                                {L"FillStyle", fill},
                                                {L"Channel", channel},
                                                {L"MaxHeight", L"0.2"}});
    }

    // Zero does not mean unlit: the ramp keeps red at 0x10 throughout, so a drawn pixel at its
    // start has no blue and still counts for LitBounds.
    uint32_t BlueAt(int x, int y) { return PixelAt(m_surface, x, y) & 0xFF; }

    PlainSurface m_surface{{200, 100}};
    FakeLegacyData m_data;
};

// The right and bottom of each expected rectangle are exclusive: a Line style trace at row 40
// gives 40 to 41, and a fill from the line at row 50 up to row 40 gives 40 to 51. A line far below
// the picture is held at row 96, and with xy=1 the polar values draw nothing.
TEST_F(Waveform, OscilloscopeDrawsPositiveSamplesLeftOfItsLine) {
    struct Case {
        const wchar_t* line;
        const wchar_t* style;
        NQRect lit;
    };
    // Running from right to left turns the line's left side downwards, so the same positive
    // samples now light rows 50 to 60 instead of 40 to 50.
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
        // The right channel holds -64, so the fill hangs below the line, in rows 50 to 60. This
        // must come first, as the two blue checks read the surface that it draws.
        EXPECT_EQ(DrawScope(L"Across Middle", L"Filled", fill, L"Right"), NQRect(4, 50, 198, 61));
        EXPECT_EQ(BlueAt(100, 50), atLine) << fill;
        EXPECT_EQ(BlueAt(100, 60), atTip) << fill;
    }
    // The channels hold 64 and -64, which cancel out in the centre, so even a filled trace shrinks
    // to the single row of the line.
    EXPECT_EQ(DrawScope(L"Across Middle", L"Filled", L"0", L"Center").Height(), 1);
}

TEST_F(Waveform, OscilloscopeSpreadsTheSamplesOverTheUnclippedLine) {
    // The line spans 400 pixels from column -200. With 1024 samples along it, number 768 lies 300
    // pixels on, at column 100. Spreading the samples over the visible half alone would put the
    // step near column 150.
    std::memset(m_data.audio.waveform[0] + 768, 64, 256);
    DrawScope(L"x1=-1;y1=.5;x2=1;y2=.5", L"Line", L"0", L"Left");
    // Row 45 lies halfway between the silent trace at row 50 and the raised one at row 40, so it
    // is lit only where the trace climbs.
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
    // The colour index falls as the height grows: the line itself takes entry 65024 and the tip of
    // the sample takes entry 0.
    const auto colorAt = [&](int height) { return colors[kAmplitude - height]; };

    SetSamples(127, 127);
    Draw<COscilloscopeVisComponent>(
        {{L"LineEquation", L"Across Middle"}, {L"DrawStyle", L"Mirrored"}, {L"MaxHeight", L"1000"}});
    for (const int x : {4, 100, 197}) {
        // Heights 46 to 65024 all land on this row, and the tip is drawn last. One row further in,
        // only height 45 lands.
        EXPECT_EQ(PixelAt(m_surface, x, kBandTop), colorAt(kAmplitude)) << x;
        EXPECT_EQ(PixelAt(m_surface, x, kBandTop + 1), colorAt(kLine - kBandTop - 1)) << x;
        EXPECT_EQ(PixelAt(m_surface, x, kBandBottom - 1), colorAt(kBandBottom - 1 - kLine)) << x;
        // Below the line the farthest height is drawn first, so the one that stays is the nearest
        // that lands here, 96 - 50 = 46.
        EXPECT_EQ(PixelAt(m_surface, x, kBandBottom), colorAt(kBandBottom - kLine)) << x;
    }
}

TEST_F(Waveform, OscilloscopeRandomizesAmongItsPresets) {
    COscilloscopeVisComponent scope;
    std::set<std::wstring> lines;
    for (int i = 0; i < 200; ++i) {
        // With seven presets drawn evenly, 200 tries practically never miss one, and a line from
        // outside the presets would make the set larger than seven.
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
    // The left channel is silent, so only the base radius counts, which is 10 pixels here. The
    // loud right channel must not widen the blob.
    EXPECT_EQ(drawBlob(L""), NQRect(90, 40, 111, 61));
    EXPECT_EQ(BlueAt(110, 50), 74u);
    EXPECT_EQ(drawBlob(L"r=.5;d=.5").Center(), NQPoint(43, 50));

    // The first half of the samples points right, above and below alike.
    SetSamples(-128, 0);
    // At -128 the radius is 0.05 - 0.1, below zero, and nothing shows left of the centre. At 64 it
    // is 0.05 + 0.5 * 0.1 = 0.1, or 20 pixels, so the last lit column is 120.
    std::memset(m_data.audio.waveform[0], 64, 400);
    const NQRect lit = drawBlob(L"");
    EXPECT_EQ(lit.left, 100);
    EXPECT_EQ(lit.right, 121);
    EXPECT_EQ(lit.Center().y, 50);
}

// A blob's first frame drawn by the component and the same drawn with the rays of old.
class BlobRays : public Waveform {
public:
    // Public because Describe, outside the class, takes it. Distance and turns become d and r of
    // the location equation.
    struct Case {
        NQSize size;
        float base, delta, distance, turns;
    };

protected:
    void SetUp() override {
        // A fixed seed gives both drawings, and each run, the same waveform.
        std::mt19937 random(22);
        for (int8_t& sample : m_data.audio.waveform[0])
            sample = static_cast<int8_t>(random());
    }

    void DrawBothWays(const Case& blob) {
        CBlobOscilloscopeVisComponent component;
        // A NaN printed as text is no number to the equation, so log(-1) makes one instead. Other
        // values are written with six decimals, so a case with finer ones would differ between the
        // two drawings.
        const std::wstring distance = std::isnan(blob.distance) ? L"log(-1)" : std::to_wstring(blob.distance);
        Configure(component,
                  {{L"Gradient", kRamp},
                   {L"BaseRadius", std::to_wstring(blob.base).c_str()},
                   {L"MaxDeltaRadius", std::to_wstring(blob.delta).c_str()},
                   {L"LocationEquation", (L"d=" + distance + L";r=" + std::to_wstring(blob.turns)).c_str()}});
        m_fast = PlainSurface(blob.size);
        component.Render(m_fast, m_data);
        m_fastRays = component.RaysCast();

        CGradientEx gradient;
        gradient.FromText(kRamp);
        m_plain = PlainSurface(blob.size);
        // The centre is truncated here, not rounded as for a polar dot. Another rounding could
        // shift the plain blob by a pixel.
        const NQPoint center = PolarToPixel(blob.size, blob.distance, blob.turns).Truncated();
        m_plainRays = plain::DrawBlob(m_plain, blob.base, blob.delta, center, gradient, m_data.audio);
    }

    static std::vector<bool> LitPixels(const IVisBuffer& surface) {
        std::vector<bool> lit;
        for (const uint32_t pixel : PixelsOf(surface))
            lit.push_back(pixel != 0);
        return lit;
    }

    PlainSurface m_fast{{1, 1}};
    PlainSurface m_plain{{1, 1}};
    int64_t m_fastRays = 0;
    int64_t m_plainRays = 0;
};

testing::Message Describe(const BlobRays::Case& blob) {
    return testing::Message() << blob.size.cx << " x " << blob.size.cy << ", radii " << blob.base << " and "
                              << blob.delta << ", at " << blob.distance << " " << blob.turns;
}

// Up to four times the distance to the picture's farthest corner, which no blob meant to be seen comes near.
TEST_F(BlobRays, AreTheRaysOfOldWhereverTheBlobIsNotFarLargerThanThePicture) {
    // A radius of 2 is 400 pixels on the 200 x 100 picture, still within four times the 112 pixels
    // from its centre to a corner.
    const Case cases[] = {
        {{200, 100}, 0.12F, 0.2F, 0, 0},
        {{200, 100}, 0.3F, 0.25F, 0.4F, 0.3F},
        {{200, 100}, 0.4F, 0.15F, 0, 0},
        {{200, 100}, 2, 0, 0, 0},
        {{200, 100}, 0.6F, 0.6F, 0.3F, 0.1F},
        {{200, 100}, 0.12F, -0.2F, 0, 0},
        {{200, 100}, 0.05F, 0.05F, 0.9F, 0.125F},
        {{200, 100}, 0.1F, 0.1F, 1, 0.625F},
        {{200, 100}, 0.1F, 0.1F, 1.02F, 0.875F},
        {{200, 100}, 1000, 1000, -1e9F, 0},
        {{200, 100}, 1000, 1000, NAN, 0},
        {{63, 32}, 0.3F, 0.1F, 0, 0},
        {{5, 5}, 0.2F, 0.2F, 0, 0},
        {{300, 1}, 0.5F, 0.5F, 0.5F, 0.5F},
        {{1, 1}, 1000, 1000, 0, 0},
    };
    for (const Case& blob : cases) {
        DrawBothWays(blob);
        EXPECT_EQ(CopyPixels(m_fast), CopyPixels(m_plain)) << Describe(blob);
        EXPECT_LE(m_fastRays, m_plainRays) << Describe(blob);
    }
}

// There, as many rays as a blob of four times that distance has leave no hole; the colours may differ by a step.
TEST_F(BlobRays, LightTheSamePixelsWithFewerRaysWhereTheBlobIsFarLargerThanThePicture) {
    const Case cases[] = {
        {{200, 100}, 5, 0, 0, 0},
        {{200, 100}, 4, 1, 0.3F, 0.6F},
        {{63, 32}, 5, 0, 0.9F, 0.1F},
        {{1, 300}, 1000, 1000, 0.5F, 0.25F},
    };
    for (const Case& blob : cases) {
        DrawBothWays(blob);
        EXPECT_EQ(LitPixels(m_fast), LitPixels(m_plain)) << Describe(blob);
        // Strictly fewer, since an equal count would mean that the limit on rays never took
        // effect.
        EXPECT_LT(m_fastRays, m_plainRays) << Describe(blob);
        const std::vector<uint32_t> fast = CopyPixels(m_fast);
        const std::vector<uint32_t> plain = CopyPixels(m_plain);
        int apart = 0;  // By more than a step of the ramp.
        for (size_t i = 0; i < fast.size(); ++i) {
            // Each colour byte is compared by itself, so one pixel can add up to three to the
            // count. The top byte is left out.
            for (const int shift : {0, 8, 16})
                apart += std::abs(static_cast<int>(fast[i] >> shift & 0xFF) -
                                  static_cast<int>(plain[i] >> shift & 0xFF)) > 1;
        }
        EXPECT_EQ(apart, 0) << Describe(blob);
    }
}

}  // namespace
