/*
 * Checks the scope's equation language and its line drawing. An equation is cut at "|" into a
 * start section, one run for each point, and then sections for each frame, for beats and for
 * impacts; their variables live on between frames. The fixture's tests read the result from the
 * bounds or color of the lit pixels, and the last test compares the component with a plain line
 * drawer, pixel by pixel, while limiting how many lines it may draw.
 */
#include "vis2d/components/super_scope.h"

#include <gtest/gtest.h>

#include "support/application.h"
#include "vis2d/plain_lines.h"
#include "vis2d/vis_test_support.h"

namespace {

// The middle is at (32, 16).
constexpr NQSize kSize{63, 32};

class SuperScope : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_surface.Create(kSize)); }

    void Start(const wchar_t* equation, const wchar_t* gradient = L"Take Red") {
        Configure(m_component, {{L"ScopeEquation", equation}, {L"Gradient", gradient}});
    }

    NQRect RenderOnBlack() {
        m_surface.ClearCurrent();
        m_component.Render(m_surface, m_data);
        return LitBounds(m_surface);
    }

    CSuperScopeVisComponent m_component;
    CDibBuffer m_surface;
    FakeLegacyData m_data;
};

}  // namespace

// The count is cut to a whole number, and i is the point's index divided by it, so it never
// reaches 1. With n=4 the last i is 0.75, which lands at 32 + 0.75 * 32 = 56 and makes the right
// bound 57. A single point joins to nothing, and a count that is not a number draws nothing.
TEST_F(SuperScope, JoinsThePointsThatItsEquationPlaces) {
    const std::pair<const wchar_t*, NQRect> cases[] = {
        {L"n=2.9|x=i*2-1;y=x", {0, 0, 33, 17}},
        {L"n=4|x=i", {32, 16, 57, 17}},
        {L"n=2|y=i*1e4", {32, 16, 33, 32}},
        {L"n=2e9|t=t+1;x=t/131072", {32, 16, 49, 17}},  // Stops at 65536 points.
        {L"n=1|x=i", {}},
        {L"n=log(-1)|x=i", {}},
        {L"", {}},
    };
    for (const auto& [equation, expected] : cases) {
        Start(equation);
        EXPECT_EQ(RenderOnBlack(), expected) << equation;
    }
}

// Three points read samples 0, 341 and 682, that is index * 1024 / 3 rounded down. Sample -128 is
// v = -1, the top row; 64 is 0.5, row 16 + 8 = 24. The second channel is filled with 127 so that
// reading it would show.
TEST_F(SuperScope, SamplesTheFirstChannelEvenly) {
    std::ranges::fill(m_data.audio.waveform[1], 127);
    m_data.audio.waveform[0][341] = -128;
    m_data.audio.waveform[0][682] = 64;
    Start(L"n=3|y=v");
    EXPECT_EQ(RenderOnBlack(), NQRect(32, 0, 33, 25));
}

// The line spans a pixels, so its width is a + 1. After the first frame the fourth section (beat)
// makes a 1 + 2 = 3, the fifth (impact) 3 * 3 = 9, and the third (frame) 9 - 1 = 8; another order
// gives another width. The next frame has no beat, and a level of 100 is no impact, so only the
// frame section runs, giving 7. The sixth section is ignored.
TEST_F(SuperScope, RunsBeatImpactAndFrameSectionsInThatOrderAfterThePoints) {
    Start(L"n=2;a=1|x=i*a/16|a=a-1|a=a+2|a=a*3|a=0");
    m_data.beat = 1;
    m_data.level = 101;
    EXPECT_EQ(RenderOnBlack().Width(), 1 + 1);
    m_data.beat = 0;
    m_data.level = 100;
    EXPECT_EQ(RenderOnBlack().Width(), 8 + 1);
    EXPECT_EQ(RenderOnBlack().Width(), 7 + 1);
}

TEST_F(SuperScope, AFaultySectionLeavesTheOthersRunning) {
    Start(L"n=(|x=i|n=2");
    EXPECT_TRUE(RenderOnBlack().IsEmpty());
    EXPECT_EQ(RenderOnBlack(), NQRect(32, 16, 49, 17));
    Start(L"|x=i");
    EXPECT_TRUE(RenderOnBlack().IsEmpty());
}

// The color goes across in 256 frames and down in 201. At frame 64 that is 64 / 256 = 0.25 across
// and 64 / 201 = 0.32 down; at frame 256 the column has wrapped while the row stands at 55 / 201.
TEST_F(SuperScope, CyclesItsColorAlongBothAxesOfTheGradient) {
    Start(L"n=2|x=i", L"{2, 2} [[0xFF0000,0x0000FF][0x00FF00,0x00FF00]]");
    std::vector<uint32_t> colors;
    for (int frame = 0; frame <= 256; ++frame) {
        m_component.Render(m_surface, m_data);
        colors.push_back(PixelAt(m_surface, 40, 16));
    }
    EXPECT_EQ(colors[0], 0xFF0000U);
    EXPECT_EQ(colors[64], 0x82512BU);   // A quarter across, 0.32 down.
    EXPECT_EQ(colors[201], 0x3600C8U);  // The top row again.
    EXPECT_EQ(colors[256], 0xB84600U);  // The first column again.
}

TEST_F(SuperScope, KeepsItsGradientThroughAListThatDoesNotNameIt) {
    Start(L"Boomerang");
    m_component.SetProperties(nullptr);
    EXPECT_EQ(PropertyOf(m_component, L"Gradient"), L"{2, 1} [[0xC00000,0x800000]]");
    EXPECT_TRUE(PropertyOf(m_component, L"ScopeEquation").starts_with(L"n=100;t=0;|"));
}

// The limits are upper bounds: n points make n - 1 lines, four corners allow 4 * 3 = 12 directed
// lines between different corners, and two points allow 4, counting lines from a point to itself.
// A scope wholly to one side of the surface needs none.
TEST(SuperScopeLines, DrawEachLineThatCanShowOnceAndThePictureOfEveryLine) {
    constexpr uint32_t kFirstColor = 0xC00000;  // Of "Take Red", in the first frame.
    const struct {
        int count;
        const wchar_t* perPoint;
        int64_t mostLines;
    } cases[] = {
        {200, L"x=sin(i*37)*3;y=cos(i*23)*3", 199},
        {300, L"x=sin(i*13)+v;y=cos(i*17)", 299},
        {1000, L"x=sin(i*7919)*1e6;y=cos(i*104729)*1e6", 999},
        {1000, L"x=if(above(sin(i*9173),0),1e6,-1e6);y=if(above(cos(i*5501),0),1e6,-1e6)", 12},
        {1000, L"x=sin(i*71)*1e9;y=cos(i*37)*1e9", 999},
        {500, L"x=if(above(sin(i*50),.5),pow(10,400),sin(i*3));y=if(below(cos(i*40),-.5),log(-1),cos(i*5)*v)", 499},
        {500, L"x=if(above(sin(i*400),0),-.5,.5);y=0", 4},
        {100, L"x=2+i;y=v*3", 0},
        {100, L"x=v*3;y=-3-i", 0},
    };
    FakeLegacyData data;
    // A fixed seed gives the same waveform in each run, so a mismatch can be repeated.
    std::mt19937 random(22);
    for (int8_t& sample : data.audio.waveform[0])
        sample = static_cast<int8_t>(random());
    for (const NQSize size : {NQSize{63, 32}, NQSize{5, 5}, NQSize{1, 1}}) {
        for (const auto& [count, perPoint, mostLines] : cases) {
            // A new component for each case keeps the color at the gradient's first frame, which
            // the plain drawer is given as a constant.
            CSuperScopeVisComponent scope;
            const std::wstring equation = L"n=" + std::to_wstring(count) + L"|" + perPoint;
            Configure(scope, {{L"ScopeEquation", equation.c_str()}, {L"Gradient", L"Take Red"}});
            CDibBuffer fast;
            CDibBuffer plain;
            ASSERT_TRUE(fast.Create(size) && plain.Create(size));
            scope.Render(fast, data);
            ASSERT_TRUE(plain::DrawScopeLines(plain, count, perPoint, kFirstColor, data.audio)) << perPoint;
            EXPECT_EQ(CopyPixels(fast), CopyPixels(plain)) << perPoint << " on " << size.cx << " x " << size.cy;
            EXPECT_LE(scope.LinesDrawn(), mostLines) << perPoint << " on " << size.cx << " x " << size.cy;
        }
    }
}
