// Where a scrolling control's two bars and the stump between them go, and what one bar makes of its range.

#include "ui/controls/scroll/scrollbar_pair.h"
#include "ui/controls/controls_fixture.h"

namespace {

// A control with more content than fits either way, whose bars follow the modes that the test sets.
class PairPanel : public NQControlWnd {
public:
    // The order matters: Update decides which bars show, Layout takes their room out of the
    // helper, and the rest is noted before the base class lays out anything further.
    void OnLayout(CLayoutHelper& helper) override {
        const NQSize page = GetClientRect().Size();
        // The pages are the whole client size, before any bar has taken its share.
        m_bars.Update(this, Axis(horizontalMode, page.cx), Axis(verticalMode, page.cy));
        m_bars.Layout(helper);
        rest = helper.remaining;
        NQControlWnd::OnLayout(helper);
    }

    // Empty for a control that is hidden.
    [[nodiscard]] NQRect PlaceOf(NQWnd* control) const {
        return control && control->IsVisible() ? ScreenToClientRect(control->GetWindowRect()) : NQRect();
    }

    NQScrollbarMode verticalMode = NQScrollbarMode::WhenNeeded;
    NQScrollbarMode horizontalMode = NQScrollbarMode::WhenNeeded;
    NQRect rest;
    // Public, as are the modes and the rest, because the test changes and reads them from outside
    // between layouts.
    NQScrollbarPair m_bars{GetSkin()};

private:
    // The extent of 1000 exceeds every panel size used here, so a bar in the mode WhenNeeded is
    // always needed.
    static NQScrollAxis Axis(NQScrollbarMode mode, int32_t page) {
        return {.mode = mode, .extent = 1000, .position = 0, .page = page, .lineStep = 1, .lineIsPage = false};
    }
};

using ScrollbarPair = ControlsTest;

}  // namespace

// A pixel stays free at the ends of the vertical bar and below the horizontal one, and on both sides of the vertical
// bar when both show; a side shorter than 40 pixels, or a bar that never shows, takes no room.
TEST_F(ScrollbarPair, TheBarsTakeTheirRoomAlongTheRightAndBottomEdges) {
    auto created = std::make_unique<PairPanel>();
    created->Create(&host);
    const NQTypedWndPtr<PairPanel> panel = host.AdoptControl(std::move(created));
    NQSize size;
    // Holds the size by reference, so a later layout places the panel at whatever size the current
    // case has set.
    host.layout = [&](CLayoutHelper& helper) { host.PlaceChild(panel, NQRect::At(helper.remaining.TopLeft(), size)); };
    OpenHost();

    // The expected places are functions because the thickness is known only after a layout. Both
    // limits are tried: at 39 pixels of width the vertical bar goes, and at 39 of height the
    // horizontal one, even in the mode Always; at 40 the vertical bar still shows.
    struct Case {
        NQSize size;
        NQScrollbarMode vertical;
        NQScrollbarMode horizontal;
        // Each from the panel's width and height and the bars' thickness.
        std::function<NQRect(int32_t w, int32_t h, int32_t t)> verticalBar, horizontalBar, stump, rest;
    };
    using enum NQScrollbarMode;
    const auto none = [](int32_t, int32_t, int32_t) { return NQRect(); };
    // For the first case with a thickness of 16, say, the vertical bar is (185, 1, 199, 133), the
    // horizontal one (0, 133, 185, 149), the stump (185, 133, 199, 149) and the rest (0, 0, 184,
    // 133). Column 184 stays free left of the vertical bar and column 199 right of it. With one
    // bar alone, these side pixels are not kept.
    for (const auto& [panelSize, vertical, horizontal, verticalBar, horizontalBar, stump, rest] : {
             Case{{200, 150},
                  WhenNeeded,
                  WhenNeeded,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(w - t + 1, 1, w - 1, h - 1 - t); },
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(0, h - 1 - t, w - t + 1, h - 1); },
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(w - t + 1, h - 1 - t, w - 1, h - 1); },
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(0, 0, w - t, h - 1 - t); }},
             Case{{39, 150},
                  Always,
                  Always,
                  none,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(0, h - 1 - t, w, h - 1); },
                  none,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(0, 0, w, h - 1 - t); }},
             Case{{200, 39},
                  Always,
                  Always,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(w - t, 1, w, h - 1); },
                  none,
                  none,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(0, 0, w - t, h); }},
             Case{{40, 40},
                  Always,
                  Never,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(w - t, 1, w, h - 1); },
                  none,
                  none,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(0, 0, w - t, h); }},
             Case{{200, 150},
                  Never,
                  WhenNeeded,
                  none,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(0, h - 1 - t, w, h - 1); },
                  none,
                  [](int32_t w, int32_t h, int32_t t) { return NQRect(0, 0, w, h - 1 - t); }},
         }) {
        // Size and modes must be set before the layout is recalculated, since OnLayout reads them
        // then.
        size = panelSize;
        panel->verticalMode = vertical;
        panel->horizontalMode = horizontal;
        host.RecalcLayout(true);
        // The bar object answers its thickness even in the case where it never shows.
        const int32_t t = panel->m_bars.GetVertical()->GetThickness();
        // With a thickness of zero the expected rectangles would collapse and prove little.
        ASSERT_GT(t, 0);
        const auto [w, h] = size;
        const std::string name = std::to_string(w) + " x " + std::to_string(h);
        EXPECT_EQ(panel->PlaceOf(panel->m_bars.GetVertical()), verticalBar(w, h, t)) << name;
        EXPECT_EQ(panel->PlaceOf(panel->m_bars.GetHorizontal()), horizontalBar(w, h, t)) << name;
        EXPECT_EQ(panel->PlaceOf(panel->m_bars.GetStump()), stump(w, h, t)) << name;
        EXPECT_EQ(panel->rest, rest(w, h, t)) << name;
    }
}

// A bar keeps a range only when it has something to scroll, and its position only inside that range.
TEST_F(ScrollbarPair, ABarKeepsARangeWithSomethingToScrollAndAPositionInsideIt) {
    auto created = std::make_unique<NQScrollbar>(GetSkin());
    created->Create(&host, &host, NQOrientation::Vertical);
    NQScrollbar& bar = *host.AdoptControl(std::move(created));
    host.layout = [&](CLayoutHelper& helper) {
        host.PlaceChild(&bar, NQRect::At(helper.remaining.TopLeft(), {16, 200}));
    };
    OpenHost();
    bar.SetHostRect({0, 0, 300, 300});
    CallbackLog log;
    log.Listen(bar, {NQScrollbar::kScrolled});

    // Hands the bar a range starting at 0 and returns what it kept, which may differ from what was
    // given.
    const auto range = [&](int nMax, UINT nPage) {
        SCROLLINFO info{.cbSize = sizeof(SCROLLINFO),
                        .fMask = SIF_ALL,
                        .nMin = 0,
                        .nMax = nMax,
                        .nPage = nPage,
                        .nPos = 0,
                        .nTrackPos = 0};
        bar.SetScrollInfo(&info);
        return std::pair{bar.GetScrollInfo().nMax, bar.GetScrollInfo().nPage};
    };
    EXPECT_EQ(range(100, 0), (std::pair{0, 0u})) << "a range of 100 with no page is nothing to scroll";
    // Here the missing page is raised to 1 and the range stays, unlike the range of 100 above.
    EXPECT_EQ(range(50, 0), (std::pair{50, 1u}));
    EXPECT_EQ(range(100, 150), (std::pair{0, 0u})) << "a page larger than the range";
    EXPECT_FALSE(bar.IsNeeded());
    EXPECT_EQ(range(1000, 100), (std::pair{1000, 100u}));
    EXPECT_TRUE(bar.IsNeeded());

    EXPECT_TRUE(bar.SetPos(2000));
    // The range includes both ends, so 0 to 1000 is 1001 positions, and a page of 100 leaves 1001
    // - 100 = 901 as the last one.
    EXPECT_EQ(bar.GetPos(), 901);
    // Already there, so the answer is false and no callback goes out.
    EXPECT_FALSE(bar.SetPos(901));
    EXPECT_TRUE(bar.SetPos(-5));
    EXPECT_EQ(bar.GetPos(), 0);
    // One for each of the two real changes; setting the ranges above reported nothing.
    EXPECT_EQ(log.Take(), (std::vector<uint32_t>{NQScrollbar::kScrolled, NQScrollbar::kScrolled}));

    int32_t lines = 0;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The expected positions are counted in lines. A user setting of 0, or of a whole page for
    // each notch, which reads as -1 here, stops the test.
    ASSERT_GE(lines, 1);
    bar.SetLineStep(10);
    // A negative turn moves towards the end. With 3 lines a notch and a step of 10, the position
    // goes from 0 to 30.
    EXPECT_TRUE(bar.ScrollByWheel(-WHEEL_DELTA));
    EXPECT_EQ(bar.GetPos(), 10 * lines);
    // A quarter notch scrolls at once instead of waiting for a full one: 30 / 4 = 7.5 rounds to 8,
    // which makes 38.
    EXPECT_TRUE(bar.ScrollByWheel(-WHEEL_DELTA / 4));
    EXPECT_EQ(bar.GetPos(), 10 * lines + static_cast<int32_t>(std::round(10 * lines / 4.0))) << "a part of a notch";
    bar.SetLineIsPage(true);
    // Back to the start, so the position after the turn is the distance itself: the page of 100
    // set with the last range, though the turn is only 1 of the 120 in a notch.
    bar.SetPos(0);
    EXPECT_TRUE(bar.ScrollByWheel(-1));
    EXPECT_EQ(bar.GetPos(), 100) << "a page, whatever the turn";
}
