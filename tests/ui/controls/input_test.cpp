// The basic controls driven as a user drives them: with the mouse, and with the keyboard alone; and the slider's
// arithmetic.

#include "ui/controls/gallery.h"

namespace {

// Builds the whole gallery in the host and opens it, so that each test starts with the controls in
// place and their first values set. The gallery is a member declared here and the host belongs to
// the base class, so the host exists before the gallery uses it.
class Input : public ControlsTest {
protected:
    Input() {
        // The list's type is spelled out because the pointers are of different classes and no
        // common type could be deduced. A link belongs here too, since a label shares the base
        // class of the buttons.
        for (NQButtonBase* control : std::initializer_list<NQButtonBase*>{
                 gallery.ok.Get(), gallery.disabled.Get(), gallery.plain.Get(), gallery.up.Get(), gallery.link.Get()})
            log.Listen(*control, {NQButtonBase::kClicked});
        log.Listen(*gallery.slider, {NQSlider::kValueChanged});
        log.Listen(*gallery.number, {NQNumberCtrl::kValueChanged, NQNumberCtrl::kValueSettled});
        // Without this, Tab would not move between the controls, and the keyboard test depends on
        // it.
        host.SetTabNavigation(true);
        OpenHost();
    }

    [[nodiscard]] NQScrollbar& VerticalBar() { return *gallery.panel->GetBars().GetVertical(); }

    Gallery gallery{host};
    CallbackLog log;
};

}  // namespace

TEST_F(Input, ClicksReachEnabledControlsOnce) {
    // A log of its own, emptied after each click, so that a click is counted for the control it
    // was meant for. The fixture's log hears the same clicks but collects them all.
    CallbackLog clicks;
    for (NQButtonBase* control : std::initializer_list<NQButtonBase*>{
             gallery.ok.Get(), gallery.disabled.Get(), gallery.plain.Get(), gallery.up.Get(), gallery.link.Get()}) {
        clicks.Listen(*control, {NQButtonBase::kClicked});
        // A link answers on its text only. The label may be much wider than its words, so the
        // middle of the control could miss them.
        const NQRect target = control == gallery.link.Get() ? control->ClientToScreenRect(gallery.link->GetTextRect())
                                                            : control->GetWindowRect();
        ClickAt({target.Center().x, target.Center().y});
        EXPECT_EQ(clicks.Take().size(), control == gallery.disabled.Get() ? 0u : 1u) << control->GetText().GetString();
    }
    EXPECT_TRUE(gallery.plain->IsChecked());

    // A click on the plain label falls through to nothing.
    ClickAt(Middle(*gallery.heading));
    EXPECT_EQ(clicks.Take().size(), 0u);
}

TEST_F(Input, DraggingTheSliderCommitsAtTheEnd) {
    const NQRect handle = gallery.slider->ClientToScreenRect(gallery.slider->GetHandleRect());
    const NQRect track = gallery.slider->GetWindowRect();
    const double before = gallery.slider->GetValue();

    PressMouse();
    MoveMouseTo({handle.Center().x, handle.Center().y});
    PressMouse();
    // Three quarters along the track, which is about 75 of 100. The tolerance of 3 below allows
    // for the handle's width, which makes its travel shorter than the track.
    MoveMouseTo({track.left + track.Width() * 3 / 4, handle.Center().y});
    EXPECT_EQ(gallery.slider->GetValue(), before) << "a drag only shows its values";
    // The shown value follows the mouse while the value proper stays behind. Code that reads
    // GetValue during a drag therefore gets the old number, until the release takes over the shown
    // one.
    EXPECT_GT(gallery.slider->GetShownValue(), 60.0);
    ReleaseMouse();
    EXPECT_NEAR(gallery.slider->GetValue(), 75.0, 3.0);
    EXPECT_GE(log.Count(NQSlider::kValueChanged), 1);
}

TEST_F(Input, TheWheelAndTheArrowsScrollThePanel) {
    NQScrollbar& bar = VerticalBar();
    ASSERT_TRUE(bar.IsShown());
    MoveMouseTo(Middle(*gallery.panel));
    TurnWheel(-1);
    EXPECT_GT(bar.GetPos(), 0);

    const int32_t afterWheel = bar.GetPos();
    const NQRect rect = bar.GetWindowRect();
    // Three pixels above the lower end, which is on the bar's arrow. One click moves three lines
    // of 10 each, the line step that the panel sets.
    ClickAt({rect.Center().x, rect.bottom - 3});
    EXPECT_EQ(bar.GetPos(), afterWheel + 30) << "three lines of ten";

    // A click on the track moves a page toward the cursor, and no further.
    const int32_t page = static_cast<int32_t>(bar.GetScrollInfo().nPage);
    // Two pixels above the arrow, whose height equals the bar's thickness, so the click hits the
    // far end of the track. It adds exactly one page to the position reached before.
    ClickAt({rect.Center().x, rect.bottom - bar.GetThickness() - 2});
    EXPECT_EQ(bar.GetPos(), afterWheel + 30 + page);
}

TEST_F(Input, TheKeyboardAloneReachesEveryControl) {
    gallery.ok->SetFocus();
    TapKey(VK_SPACE);
    TapKey(VK_RETURN);
    // Space and Enter both press the focused button, once each. Taking the codes also empties the
    // log.
    EXPECT_EQ(log.Take(), (std::vector<uint32_t>{NQButtonBase::kClicked, NQButtonBase::kClicked}));

    // Tab skips the disabled button and the plain labels.
    std::vector<std::string> visited;
    // Twelve presses have to reach both the check box and the slider. They must not bring the
    // focus to the check box twice, because a second Space would clear it again and fail the check
    // below.
    for (int i = 0; i < 12; ++i) {
        TapKey(VK_TAB);
        const NQWndPtr focus = NQWndPtr::GetFocusWindow();
        visited.emplace_back(focus ? focus->GetClassName() : "none");
        if (focus == gallery.plain)
            TapKey(VK_SPACE);
        if (focus == gallery.slider)
            TapKey(VK_RIGHT);
    }
    // The label class is expected because the link takes the focus, although plain labels do not.
    // Classes are compared as a set, so the exact order of the stops is left open.
    EXPECT_THAT(visited, testing::IsSupersetOf({"NQSpinButton", "NQCheckbox", "NQStatic", "NQSlider", "NQComboBox"}));
    EXPECT_THAT(visited, testing::Not(testing::Contains("none")));
    EXPECT_TRUE(gallery.plain->IsChecked());
    // The gallery starts the slider at 30, so any larger value shows that the arrow key arrived.
    EXPECT_GT(gallery.slider->GetValue(), 30.0);
}

TEST_F(Input, TheNumberControlSettlesAfterItsSliderMoves) {
    NQSlider& slider = *gallery.number->GetSlider();
    slider.SetFocus();
    TapKey(VK_RIGHT);
    EXPECT_GT(gallery.number->GetValue(), 1.5);
    // The change is reported at once, the settling only later, after messages have been pumped. A
    // listener with costly work can wait for the second code instead of acting on each step.
    EXPECT_EQ(log.Count(NQNumberCtrl::kValueChanged), 1);
    EXPECT_TRUE(PumpUntil([&] { return log.Count(NQNumberCtrl::kValueSettled) == 1; }));
    EXPECT_NE(gallery.number->GetValueLabel()->GetText(), NQString(L"+1.50x"));
}

TEST_F(Input, AHeldSpinButtonRepeatsAndStepsOnceMoreOnRelease) {
    CallbackLog steps;
    steps.Listen(*gallery.down, {NQButtonBase::kClicked});
    MoveMouseTo(Middle(*gallery.down));
    PressMouse();
    // More than one click from a single press can only come from the repeat. Four of them are
    // waited for, without relying on the speed.
    EXPECT_TRUE(PumpUntil([&] { return steps.Count(NQButtonBase::kClicked) >= 4; }));
    ReleaseMouse();
    // Read after the release, so that a step made by the release itself is included. Only steps
    // that come later would break the comparison.
    const auto held = steps.Count(NQButtonBase::kClicked);
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(steps.Count(NQButtonBase::kClicked), held) << "nothing repeats once it is let go";
}

// Checks the label and the slider together. The slider stands at (value - minimum) / (maximum -
// minimum) times its range, with the fraction dropped: -1.25 within -2 to 2 is 0.75 of 4, which is
// 18.75 of 100, so 18. The plus sign appears only when the range reaches below zero, as the second
// and third cases show. Whole numbers are rounded away from zero at the half, so 1.5 reads 2 and
// -1.5 reads -2.
TEST_F(Input, TheNumberControlShowsEachDisplayMode) {
    struct Case {
        NQNumberDisplay mode;
        const wchar_t* format;
        double minimum;
        double maximum;
        double value;
        const wchar_t* shown;
        double sliderAt;
    };
    NQNumberCtrl& number = *gallery.number;
    for (const auto& [mode, format, minimum, maximum, value, shown, sliderAt] : {
             Case{NQNumberDisplay::Format, L"%.0f sec", 1, 60, 30, L"30 sec", 29},
             Case{NQNumberDisplay::SignedFactor, L"", -2, 2, 0.5, L"+0.50x", 62},
             Case{NQNumberDisplay::SignedFactor, L"", 0, 2, 0.5, L"0.50x", 25},
             Case{NQNumberDisplay::SignedFactor, L"", -2, 2, -1.25, L"-1.25x", 18},
             Case{NQNumberDisplay::SignedFormat, L"%.1f dB", -10, 10, -3, L"-3.0 dB", 35},
             Case{NQNumberDisplay::Integer, L"", -5, 5, 1.5, L"2", 65},
             Case{NQNumberDisplay::Integer, L"", -5, 5, -1.5, L"-2", 35},
             Case{NQNumberDisplay::Integer, L"", 0, 10, 12, L"12", 100},  // Shown as it is, the slider at the end.
             Case{NQNumberDisplay::Integer, L"", 3, 3, 3, L"3", 0},
         }) {
        number.SetRange(minimum, maximum);
        // With 59 steps for the range 1 to 60, each step is one whole unit, and 30 stands at 29.
        // The other cases use 100 steps. An empty range such as 3 to 3 puts the slider at 0.
        number.SetSliderRange(minimum == 1 ? 59 : 100);
        number.SetDisplayMode(mode, format);
        number.SetValue(value);
        // Brings the label and the slider up to date before they are read.
        number.UpdateDisplay();
        EXPECT_EQ(number.GetValueLabel()->GetText(), NQString(shown)) << shown;
        EXPECT_EQ(number.GetSlider()->GetValue(), sliderAt) << shown;
    }
}

// A vertical slider has its minimum at the bottom: Up and the wheel turned away raise it, wherever the keys come from.
TEST_F(Input, SlidersMoveTheWayTheirArrowsAndTheWheelPoint) {
    struct Case {
        NQSlider* slider;
        int key;
        int notches;
        double change;
    };
    // A key of 0 marks a wheel case. No case comes near an end of the range: the horizontal slider
    // goes from 30 to 31, 30 and 31, and the vertical one from 70 to 71, 70, 71 and 69. The full
    // change is thus seen each time.
    for (const auto& [slider, key, notches, change] : {
             Case{gallery.slider.Get(), VK_RIGHT, 0, 1.0},
             Case{gallery.slider.Get(), VK_DOWN, 0, -1.0},
             Case{gallery.slider.Get(), 0, 1, 1.0},
             Case{gallery.vertical.Get(), VK_UP, 0, 1.0},
             Case{gallery.vertical.Get(), VK_DOWN, 0, -1.0},
             Case{gallery.vertical.Get(), 0, 1, 1.0},
             Case{gallery.vertical.Get(), 0, -2, -2.0},
         }) {
        const double before = slider->GetValue();
        // The key goes to the control with the focus, while the wheel is turned over the control
        // under the mouse, so both are set up for either kind of case.
        slider->SetFocus();
        MoveMouseTo(Middle(*slider));
        if (key)
            TapKey(key);
        else
            TurnWheel(notches);
        EXPECT_EQ(slider->GetValue() - before, change) << key << " " << notches;
    }
}

namespace {

// The disc that marks the starting point serves as the sign that scrolling is on. It has to be
// visible, since a hidden window of the class would be found as well.
bool IsMiddleScrolling() {
    const HWND disc = ::FindWindowW(kMiddleScrollWindowClass, nullptr);
    return disc && ::IsWindowVisible(disc);
}

}  // namespace

TEST_F(Input, TheMiddleButtonScrollsUntilAClickOrTheEndOfADrag) {
    ScrollingPanel& panel = *gallery.panel;
    const POINT origin = Middle(panel);

    // A click starts it, and it runs on until the next click.
    ClickAt(origin, MouseButton::Middle);
    ASSERT_TRUE(PumpUntil(IsMiddleScrolling));
    MoveMouseTo({origin.x, origin.y + 60});
    // Waits for both the reported steps and the moved bar, since the steps arrive over time and
    // not with the mouse move. The mouse went straight down, so the horizontal sum stays 0.
    EXPECT_TRUE(PumpUntil([&] { return panel.middleSteps.y > 0 && panel.GetBars().GetVertical()->GetPos() > 0; }));
    EXPECT_EQ(panel.middleSteps.x, 0);
    ClickAt({origin.x, origin.y + 60});
    EXPECT_TRUE(PumpUntil([] { return !IsMiddleScrolling(); }));

    // A drag ends with its release.
    MoveMouseTo(origin);
    PressMouse(MouseButton::Middle);
    ASSERT_TRUE(PumpUntil(IsMiddleScrolling));
    MoveMouseTo({origin.x, origin.y - 60});
    // The sum is positive after the first half, so the second half is measured against its current
    // value. Scrolling upward has to make it smaller, not negative.
    const int32_t before = panel.middleSteps.y;
    EXPECT_TRUE(PumpUntil([&] { return panel.middleSteps.y < before; }));
    ReleaseMouse(MouseButton::Middle);
    EXPECT_TRUE(PumpUntil([] { return !IsMiddleScrolling(); }));
}

// The bar changes in two stages: first its thickness doubles, then its window grows when the panel
// is laid out again. With a bar 17 thick and 17 wide, both end at 34. Each stage is waited for
// separately, as the second follows from the first.
TEST_F(Input, AScrollbarThatEnlargesOnHoverDoublesAfterAPause) {
    NQScrollbar& bar = VerticalBar();
    bar.SetEnlargeOnHover(true);
    const int32_t thickness = bar.GetThickness();
    const int32_t width = bar.GetWindowRect().Width();
    MoveMouseTo(Middle(bar));
    MoveMouseTo({Middle(bar).x, Middle(bar).y + 1});
    EXPECT_TRUE(PumpUntil([&] { return bar.GetThickness() == 2 * thickness; }));
    EXPECT_TRUE(PumpUntil([&] { return bar.GetWindowRect().Width() == width + thickness; })) << "the panel lays out";
}

TEST_F(Input, AClippedLabelOffersItsWholeTextAsTooltip) {
    gallery.heading->ModifyOptions(0, NQStatic::kClippedTextTooltip);
    gallery.heading->SetLineCount(1);
    // Replaces the gallery's layout and places the heading alone, in a space too small for its
    // text. With a single line allowed, the text has to be clipped.
    host.layout = [&](CLayoutHelper& helper) {
        host.PlaceChild(gallery.heading, NQRect::At(helper.remaining.TopLeft(), {Scale(60), Scale(20)}));
    };
    // The new layout takes effect only when it is run again. The window is then updated before the
    // text's rectangle is read, so that the rectangle belongs to the small size.
    host.RecalcLayout(true);
    host.UpdateWindow();
    const NQRect text = gallery.heading->GetTextRect();
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_EQ(gallery.heading->GetTooltipText(text.Center()), gallery.heading->GetText());
    // Five pixels right of the text there is nothing to explain, so the answer is an empty string.
    // The tooltip belongs to the text, not to the whole control.
    EXPECT_EQ(gallery.heading->GetTooltipText({text.right + 5, text.Center().y}), NQString());
}

// A link that cannot be opened says so, with the target it tried.
TEST_F(Input, ALinkThatCannotBeOpenedShowsItsTargetInABox) {
    const NQString target = L"file:///C:/missing/Read%20me.txt";
    gallery.link->SetLink(NQLinkMode::OpenTarget, target);
    // Queued before the click, because the box opens while the click is being handled and needs
    // its answer then.
    tools.QueueBoxAnswer(IDOK);
    const NQRect text = gallery.link->ClientToScreenRect(gallery.link->GetTextRect());
    ClickAt({text.Center().x, text.Center().y});
    ASSERT_EQ(tools.Boxes().size(), 1u);
    EXPECT_EQ(tools.Boxes()[0].caption, L"Information");
    // The target appears exactly as it was set, with its %20 not turned back into a space.
    EXPECT_EQ(tools.Boxes()[0].text, L"Can't open link:\r\n\r\n" + std::wstring(target.GetString()));
    EXPECT_EQ(log.Count(NQButtonBase::kClicked), 0) << "a link that opens its target fires no callback";
}

// A handle 10 wide on a track of 110, over 0 to 100: every unit is a pixel.
TEST(SliderGeometry, PutsTheHandleWhereItsValueIsAndTakesTheValueFromWhereTheHandleIsPut) {
    const auto make = [](NQSliderStyle style) {
        NQSliderGeometry geometry(style);
        geometry.track = geometry.background = {0, 0, 110, 20};
        geometry.handleSize = {10, 20};
        return geometry;
    };
    struct Case {
        NQSliderStyle style;
        double value;
        int32_t handleLeft;
    };
    for (const auto& [style, value, handleLeft] :
         {Case{NQSliderStyle::Horizontal, 50, 50}, Case{NQSliderStyle::Horizontal, 150, 100},
          Case{NQSliderStyle::HorizontalReversed, 25, 75}}) {
        NQSliderGeometry geometry = make(style);
        geometry.value = value;
        const NQSliderGeometry::Rects rects = geometry.GetRects();
        EXPECT_EQ(rects.handle, NQRect::At({handleLeft, 0}, {10, 20})) << value;
        EXPECT_EQ(rects.front.right, handleLeft + 5) << value;
    }

    NQSliderGeometry geometry = make(NQSliderStyle::Horizontal);
    // The handle is 10 wide, so its middle at 55 puts its left edge at 50, and that is the value.
    // The result goes to the tracking value.
    geometry.SetValueFromPoint({55, 10});
    EXPECT_EQ(geometry.trackingValue, 50.0) << "the handle's middle goes under the point";
    geometry.dragging = true;
    // The handle was taken 3 pixels right of its middle, so the same point now means 55 - 3 - 5 =
    // 47. Without the offset, the handle would jump under the cursor when a drag begins.
    geometry.grabOffset = 3;
    geometry.SetValueFromPoint({55, 10});
    EXPECT_EQ(geometry.trackingValue, 47.0) << "the point where the handle was taken stays under the cursor";
    // A point far beyond the track gives the maximum, so a drag may leave the control without
    // producing a value out of range.
    geometry.SetValueFromPoint({500, 10});
    EXPECT_EQ(geometry.trackingValue, 100.0);

    // A step size of 0 means one unit, so 50 becomes 51; a size of 5 makes it 55. On the reversed
    // slider the same step forward lowers the value to 49, because its values run the other way.
    for (const auto& [style, step, expected] :
         {std::tuple{NQSliderStyle::Horizontal, 0.0, 51.0}, std::tuple{NQSliderStyle::HorizontalReversed, 0.0, 49.0},
          std::tuple{NQSliderStyle::Horizontal, 5.0, 55.0}}) {
        NQSliderGeometry stepped = make(style);
        stepped.value = 50;
        stepped.step = step;
        stepped.Step(1);
        EXPECT_EQ(stepped.value, expected) << step;
    }
}
