/*
 * Renders the component on a small black surface and checks the filled rectangle, the frames in
 * which it fills, and its colour. Start applies the settings and the area, and RenderOnBlack draws
 * one frame on a cleared surface, so nothing carries over from the frame before. Time passes only
 * through the clock's Advance, which makes the colour periods exact to the millisecond.
 */
#include "vis2d/components/flush.h"

#include <gtest/gtest.h>

#include "support/application.h"
#include "support/fixed_clock.h"
#include "vis2d/vis_test_support.h"

using namespace std::chrono_literals;

namespace {

constexpr NQSize kSize{40, 20};

class Flush : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_surface.Create(kSize)); }

    void Start(PropertyValues values) {
        Configure(m_component, values);
        m_component.SetRect(NQRect::OfSize(kSize));
    }

    // The colour of the top left pixel.
    uint32_t RenderOnBlack() {
        m_surface.ClearCurrent();
        m_component.Render(m_surface, m_data);
        // Tells the colour only if the filled rectangle covers this corner; the rectangle test
        // therefore uses LitBounds.
        return PixelAt(m_surface, 0, 0);
    }

    FixedClock m_clock;
    CFlushVisComponent m_component;
    CDibBuffer m_surface;
    FakeLegacyData m_data;
};

}  // namespace

TEST_F(Flush, FillsItsRectangleWithinTheArea) {
    // The edges are fractions of the 40 by 20 area, split by commas or semicolons and limited to 0
    // to 1. In the second case 0.26 * 40 = 10.4 ends at 10, and 9 counts as 1. A left edge beyond
    // the right one fills nothing.
    const std::pair<const wchar_t*, NQRect> cases[] = {
        {L"0,0.5,1,1", {0, 10, 40, 20}}, {L"-2;-1e30;0.26;9", {0, 0, 10, 20}}, {L"0.8,0,0.2,1", {}}};
    for (const auto& [rectangle, expected] : cases) {
        Start({{L"Color", L"0x010203"}, {L"Rectangle", rectangle}});
        RenderOnBlack();
        EXPECT_EQ(LitBounds(m_surface), expected) << rectangle;
    }
}

TEST_F(Flush, FillsOnlyWhileItsEquationSays) {
    Start({{L"Color", L"FF8000"}, {L"FlushEquation", L"Impact Flush"}});
    m_data.level = 100;
    EXPECT_EQ(RenderOnBlack(), 0U);
    m_data.level = 101;
    EXPECT_EQ(RenderOnBlack(), 0xFF8000U);

    // An equation that cannot be read fills nothing.
    Start({{L"Color", L"FF8000"}, {L"FlushEquation", L"f=1+"}});
    EXPECT_EQ(RenderOnBlack(), 0U);
}

TEST_F(Flush, StepsToItsNextColorInTheFirstFlushedFrameAfterEachPeriod) {
    Start({{L"AlternatingColors", L"2;0xFF0000;00FF00;0x0000FF"}, {L"FlushEquation", L"f=beat"}});
    // Exactly 2000 ms is not yet past the period of 2 seconds; 1 ms more is. The next period
    // counts from that step, so 1999 ms changes nothing. The 9000 ms without a beat pass several
    // periods, yet the next beat moves on by one colour only. After the last colour comes the
    // first.
    const struct {
        std::chrono::milliseconds wait;
        int beat;
        uint32_t expected;
    } frames[] = {{0ms, 1, 0xFF0000}, {2000ms, 1, 0xFF0000}, {1ms, 1, 0x00FF00},   {1999ms, 1, 0x00FF00},
                  {9000ms, 0, 0},     {0ms, 1, 0x0000FF},    {2001ms, 1, 0xFF0000}};
    for (const auto& [wait, beat, expected] : frames) {
        m_clock.Advance(wait);
        m_data.beat = beat;
        EXPECT_EQ(RenderOnBlack(), expected);
    }
}

TEST_F(Flush, StartsWithTheColorThatWasNamedLast) {
    Start({{L"Color", L"0x111111"}, {L"AlternatingColors", L"1;0xFF0000;0x00FF00"}});
    EXPECT_EQ(RenderOnBlack(), 0xFF0000U);
    Start({{L"AlternatingColors", L"1;0xFF0000;0x00FF00"}, {L"Color", L"0x111111"}});
    EXPECT_EQ(RenderOnBlack(), 0x111111U);
    // A list with a period but no colours leaves the single colour in force, even after the period
    // has passed.
    Start({{L"Color", L"0x111111"}, {L"AlternatingColors", L"1"}});
    m_clock.Advance(5s);
    EXPECT_EQ(RenderOnBlack(), 0x111111U);
}
