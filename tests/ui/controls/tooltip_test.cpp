// When tooltips show, when they keep away, and how large they and their pictures are.

#include "runtime/app/settings.h"
#include "runtime/thread/event.h"
#include "ui/controls/basic/button.h"
#include "ui/controls/controls_fixture.h"
#include "ui/controls/tooltip/tooltip_layout.h"
#include "ui/controls/tooltip/tooltip_wnd.h"

namespace {

// Holds one button with a tooltip and reaches the tooltip as a user would, by moving the mouse;
// whether it shows is read from the window on the screen.
class Tooltip : public ControlsTest {
protected:
    Tooltip() {
        button = host.AddButton(L"Randomize");
        button->SetTooltipText(L"Picks another preset");
        host.layout = [this](CLayoutHelper& helper) { host.PlaceTop(button, helper); };
        OpenHost();
    }
    // Removes the value that a test may have written, also when an assertion ended that test
    // early, so the next one starts with the default.
    ~Tooltip() override { OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).DeleteValue(kSetting); }

    [[nodiscard]] static bool IsShowing() {
        const HWND tooltip = ::FindWindowW(L"Talvex Tooltip Class", nullptr);
        return tooltip && ::IsWindowVisible(tooltip);
    }
    // Starts from a state without a tooltip, then arms a new one. The last step is a single pixel,
    // so the cursor comes to rest exactly in the middle of the button, the point from which other
    // tests measure. A failed ASSERT here leaves only this helper, not the test that called it.
    void HoverOverButton() {
        MoveMouseTo({0, 0});
        ASSERT_TRUE(PumpUntil([] { return !IsShowing(); }));
        const POINT middle = Middle(*button);
        MoveMouseTo({middle.x - 1, middle.y});
        MoveMouseTo(middle);
    }

    static constexpr wchar_t kSetting[] = L"View - Tool Tips";
    NQTypedWndPtr<NQButton> button;
};

}  // namespace

TEST_F(Tooltip, FollowsTheUsersSetting) {
    // Values 1 and 2 allow tooltips, 0 and 3 keep them away. A tooltip that shows ends the wait at
    // once, but its absence can only be judged after the full 1500 ms.
    for (const auto& [value, shows] :
         std::initializer_list<std::pair<int32_t, bool>>{{1, true}, {0, false}, {2, true}, {3, false}}) {
        OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).SetInt(kSetting, value);
        HoverOverButton();
        if (shows)
            EXPECT_TRUE(PumpUntil(IsShowing)) << value;
        else
            EXPECT_FALSE(PumpUntil(IsShowing, std::chrono::milliseconds(1500))) << value;
    }
}

TEST_F(Tooltip, StaysWithinItsHoverRectangleAndGoesBeyondIt) {
    HoverOverButton();
    ASSERT_TRUE(PumpUntil(IsShowing));
    // The same point at which HoverOverButton left the cursor, so the offsets below count from
    // where the tooltip was armed.
    const POINT armed = Middle(*button);
    MoveMouseTo({armed.x + 59, armed.y});
    // Gives a wrong hide the time to happen; checked at once, the tooltip would still be there in
    // any case.
    PumpFor(std::chrono::milliseconds(150));
    EXPECT_TRUE(IsShowing()) << "59 pixels to the right is still inside";
    MoveMouseTo({armed.x + 61, armed.y});
    EXPECT_TRUE(PumpUntil([] { return !IsShowing(); }));
}

TEST_F(Tooltip, StaysWhereItShowedWhileTheCursorMovesUntilItsTextChanges) {
    HoverOverButton();
    ASSERT_TRUE(PumpUntil(IsShowing));
    const HWND tooltip = ::FindWindowW(L"Talvex Tooltip Class", nullptr);
    const NQRect shown = NQWndPtr(tooltip)->GetWindowRect();
    const POINT armed = Middle(*button);
    MoveMouseTo({armed.x + 10, armed.y + 3});
    // The tooltip must neither follow the cursor nor go, so the rectangle is compared only after
    // messages have run.
    PumpFor(std::chrono::milliseconds(150));
    ASSERT_TRUE(IsShowing());
    EXPECT_EQ(shown, NQWndPtr(tooltip)->GetWindowRect());

    button->SetTooltipText(L"Picks another preset, and another, and another");
    ASSERT_TRUE(IsShowing());
    // The window is looked up anew, so the test holds whether the new text reuses the window or
    // replaces it.
    EXPECT_GT(NQWndPtr(::FindWindowW(L"Talvex Tooltip Class", nullptr))->GetWindowRect().Width(), shown.Width());
}

namespace {

// Has its text only once the test lets the worker thread go on.
class SlowProvider : public ITooltipGetInfo {
public:
    // Reporting slow sends the tooltip on to FetchSlow for the text instead of taking one from
    // here.
    bool GetInfo(const NQTooltipKey&, NQString&, NQTooltipPicture&, bool& slow) override {
        slow = true;
        return true;
    }
    bool FetchSlow(const NQTooltipKey&, NQString& text, NQTooltipPicture&) override {
        // Written before the wait, as a sign to the test that the worker has arrived; a thread id
        // is never 0, so 0 can mean "not yet".
        fetchedOn = ::GetCurrentThreadId();
        // A limit, so that a test which fails before Release does not leave the worker waiting for
        // ever.
        constexpr DWORD kPatienceMs = 20'000;
        ::WaitForSingleObject(m_release.Get(), kPatienceMs);
        text = L"Fetched slowly";
        done = true;
        return true;
    }
    void Release() { ::SetEvent(m_release.Get()); }

    // Both are written on the worker and read on the test's thread, hence atomic.
    std::atomic<DWORD> fetchedOn = 0;
    std::atomic<bool> done = false;

private:
    // Stays signalled once set, so Release may come before or after the worker begins to wait.
    UniqueHandle m_release = CreateManualResetEvent();
};

}  // namespace

// The fetch runs on a worker, and what it brings shows; but not when the tooltip was hidden meanwhile, even once the
// cursor is back and the tooltip armed again.
TEST_F(Tooltip, ASlowFetchShowsWhenItArrivesAndNotWhenHiddenMeanwhile) {
    button->SetTooltipText(L"");
    for (const bool hideMeanwhile : {false, true}) {
        HoverOverButton();
        // Declared before the tooltip and so destroyed after it, since the tooltip is given only
        // its address.
        SlowProvider provider;
        NQTooltipWnd tooltip;
        // A minute of delay keeps the hover timer out of the test: what shows can only come from
        // the Fetch below.
        tooltip.GetSettings().showDelayMs = 60'000;
        tooltip.SetOwner(button);
        tooltip.SetProvider(&provider);
        tooltip.Track(NQTooltipWnd::Force::No);
        ASSERT_TRUE(tooltip.Fetch()) << hideMeanwhile;
        ASSERT_TRUE(PumpUntil([&] { return provider.fetchedOn != 0; }));
        EXPECT_NE(provider.fetchedOn, ::GetCurrentThreadId());
        EXPECT_FALSE(tooltip.IsVisible());

        // Arming again makes the tooltip look just as it did when the fetch began. The late text
        // must be refused because its fetch belongs to the time before Hide, not because nothing
        // is armed.
        if (hideMeanwhile) {
            tooltip.Hide();
            tooltip.Track(NQTooltipWnd::Force::No);
        }
        provider.Release();
        if (hideMeanwhile) {
            ASSERT_TRUE(PumpUntil([&] { return provider.done.load(); }));
            // done is set on the worker before it returns, so the result may still be on its way
            // to this thread and needs time to arrive.
            PumpFor(std::chrono::milliseconds(200));
            EXPECT_FALSE(tooltip.IsVisible());
            EXPECT_FALSE(IsShowing());
        } else {
            EXPECT_TRUE(PumpUntil([&] { return tooltip.IsVisible() && tooltip.GetText() == L"Fetched slowly"; }));
        }
    }
}

// At the base scale, on a monitor of 1920 x 1080 without frame margins.
TEST(TooltipLayout, APictureKeepsItsAspectUpToTwoAndAHalfWithinItsLimits) {
    constexpr NQSize kMonitor{1920, 1080};
    // Starts from the default style and changes a single property, so each case depends on that
    // property alone.
    const auto style = [](auto change) {
        NQTooltipPictureStyle made;
        change(made);
        return made;
    };
    const NQTooltipPictureStyle plain;
    using Style = NQTooltipPictureStyle;
    struct Case {
        const char* what;
        NQSize picture;
        NQSize text;
        Style style;
        NQSize expected;
    };
    for (const auto& [what, picture, text, chosen, expected] : {
             // The true aspect is 10, but the width stops at 2.5 times the height: 100 x 2.5 =
             // 250. In the next case the text's height of 40 rules, and 200 x 100 shrinks to 80 x
             // 40.
             Case{"wide", {1000, 100}, {}, plain, {250, 100}},
             Case{"no taller than its text", {200, 100}, {300, 40}, plain, {80, 40}},
             Case{"at its preferred size",
                  {200, 100},
                  {},
                  style([](Style& s) {
                      // The preferred size is a box to fit into, not a size to stretch to: the
                      // width becomes 64 and the height follows the aspect, 32.
                      s.preferredSize = {64, 64};
                  }),
                  {64, 32}},
             Case{"within its largest size",
                  {100, 100},
                  {},
                  style([](Style& s) {
                      s.maximumSize = {50, 50};
                  }),
                  {50, 50}},
             Case{"above the text, half the monitor wide",
                  {4000, 2000},
                  {},
                  style([](Style& s) { s.aboveText = true; }),
                  {960, 480}},
             Case{"beside the text, a quarter", {4000, 2000}, {}, plain, {480, 240}},
             Case{"without an area", {0, 100}, {}, plain, {0, 0}},
         })
        EXPECT_EQ(NQFitTooltipPicture(picture, text, kMonitor, {}, chosen), expected) << what;

    // Margins add 12 each way and a picture adds a gap of 6. Side by side: 100 + 40 + 12 + 6 = 158
    // wide, and the taller part gives 30 + 12 = 42. Stacked: 100 + 12 = 112 wide and 20 + 30 + 12
    // + 6 = 68 high. Without a picture the gap goes too.
    EXPECT_EQ(NQGetTooltipContentSize({100, 20}, {40, 30}, false), (NQSize{158, 42}));
    EXPECT_EQ(NQGetTooltipContentSize({100, 20}, {40, 30}, true), (NQSize{112, 68}));
    EXPECT_EQ(NQGetTooltipContentSize({100, 20}, {}, false), (NQSize{112, 32}));
}

TEST(TooltipLayout, KeepsClearOfAnotherTooltipBelowItOrElseAbove) {
    constexpr NQRect kMonitor{0, 0, 1920, 1080};
    // The overlap is cured by moving down to the other's bottom: top 40, and with the height of
    // 50, bottom 90.
    EXPECT_EQ(NQAvoidOtherTooltip({10, 10, 110, 60}, {0, 0, 200, 40}, kMonitor), (NQRect{10, 40, 110, 90}));
    // Below would end at 1060 + 50 = 1110, past the monitor's 1080, so the tooltip ends at the
    // other's top, 990, instead.
    EXPECT_EQ(NQAvoidOtherTooltip({10, 1000, 110, 1050}, {0, 990, 200, 1060}, kMonitor), (NQRect{10, 940, 110, 990}));
    // Starting at 100, it is already clear of the other's bottom at 40 and stays where it is.
    EXPECT_EQ(NQAvoidOtherTooltip({10, 100, 110, 150}, {0, 0, 200, 40}, kMonitor), (NQRect{10, 100, 110, 150}));
}
