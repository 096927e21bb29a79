// Pictures of the controls for a person to look at, and the few facts about them that a machine can check.

#include "ui/controls/gallery.h"

using Look = ControlsTest;

// Runs once per scale with a new window and gallery. At 1.5 the window opens at {100, 100, 790,
// 745}, since 460 * 1.5 is 690 and 430 * 1.5 is 645.
TEST_F(Look, EveryControlDrawsAtBothScales) {
    for (const double scale : {1.0, 1.5}) {
        TestHostWnd window;
        Gallery gallery(window);
        tools.SetScaleFactor(scale);
        window.Open({100, 100, 100 + static_cast<int32_t>(460 * scale), 100 + static_cast<int32_t>(430 * scale)});
        ASSERT_TRUE(PumpUntil([&] { return window.GetLayoutCount() > 0; }));
        // A layout count above zero says only that a layout has run, so what is still queued,
        // painting included, is handled before the picture is taken.
        PumpMessages();

        const Capture picture = Capture::OfWindow(window.GetHwnd());
        picture.Save(scale == 1.0 ? L"controls_scale_1" : L"controls_scale_1_5");
        // A window left blank would hold very few colours; more than twenty shows that something
        // was drawn, not that it looks right.
        EXPECT_GT(picture.CountColors(), 20) << scale;
    }
}

TEST_F(Look, ATooltipShowsBesideTheCursorAtBothScales) {
    for (const double scale : {1.0, 1.5}) {
        TestHostWnd window;
        const NQTypedWndPtr<NQButton> button = window.AddButton(L"Randomize");
        button->SetTooltipText(L"Picks another preset\nafter every track");
        window.layout = [&](CLayoutHelper& helper) { window.PlaceTop(button, helper); };
        tools.SetScaleFactor(scale);
        window.Open();
        ASSERT_TRUE(PumpUntil([&] { return window.GetLayoutCount() > 0; }));

        // Two points one pixel apart give at least one real move, even if the cursor already stood
        // on the button.
        const POINT cursor = Middle(*button);
        MoveMouseTo({cursor.x - 1, cursor.y});
        MoveMouseTo(cursor);
        // Looks the window up again on each call, so the waits below notice a tooltip that is
        // created late or destroyed.
        const auto tooltip = [] { return ::FindWindowW(L"Talvex Tooltip Class", nullptr); };
        ASSERT_TRUE(PumpUntil([&] { return tooltip() && ::IsWindowVisible(tooltip()); })) << scale;
        PumpFor(std::chrono::milliseconds(300));  // The fade-in.

        RECT rect{};
        ::GetWindowRect(tooltip(), &rect);
        EXPECT_GE(rect.top, cursor.y) << "below the cursor";
        // With the cursor at x = 200 the left edge may lie from 187 to 203.
        EXPECT_NEAR(rect.left, cursor.x - 5, 8);
        Capture::OfScreen({rect.left - 40, rect.top - 40, rect.right + 10, rect.bottom + 10})
            .Save(scale == 1.0 ? L"tooltip_scale_1" : L"tooltip_scale_1_5");

        // The tooltip has to go before the next pass, whose lookup by class name would otherwise
        // find this one.
        MoveMouseTo({0, 0});
        EXPECT_TRUE(PumpUntil([&] { return !tooltip() || !::IsWindowVisible(tooltip()); }));
    }
}

TEST_F(Look, ButtonsShowHotPressedAndFocusedStates) {
    Gallery gallery(host);
    OpenHost(1.5);
    const NQRect row = gallery.ok->GetWindowRect().Union(gallery.plain->GetWindowRect()).Inflated(6, 6);
    const auto save = [&](const wchar_t* name) {
        PumpFor(std::chrono::milliseconds(300));  // The fades.
        Capture::OfScreen(row).Save(name);
    };
    MoveMouseTo(Middle(*gallery.ok));
    EXPECT_TRUE(PumpUntil([&] { return gallery.ok->GetVisualState() == NQVisualState::Hot; }));
    save(L"button_hot");
    PressMouse();
    EXPECT_EQ(gallery.ok->GetVisualState(), NQVisualState::Pressed);
    save(L"button_pressed");
    // The cursor leaves before the button is released, so the release does not land on the OK
    // button, and the last picture shows focus without the mouse over the row.
    MoveMouseTo({0, 0});
    ReleaseMouse();
    gallery.plain->SetFocus();
    save(L"checkbox_focused");
}

// A label is as large as its text and what it draws beside it; one that has no room for two lines centres its one.
TEST_F(Look, ALabelMeasuresWhatItDrawsAndCentresOneLineInLessThanTwo) {
    const NQTypedWndPtr<NQStatic> label = host.AddStatic(L"Speed");
    const NQTypedWndPtr<NQStatic> separator = host.AddEmptyStatic();
    int32_t height = 0;
    // The layout reads `height` by reference, so the loop at the end resizes the label by changing
    // it and laying out again.
    host.layout = [&](CLayoutHelper& helper) {
        host.PlaceChild(label, NQRect::At(helper.remaining.TopLeft(), {Scale(200), height}));
    };
    OpenHost();
    EXPECT_EQ(separator->GetIdealSize(), (NQSize{kNoSize, Scale(2)}));

    const NQSize plain = label->GetIdealSize();
    struct Case {
        uint32_t options;
        int32_t minimumWidth;
        NQSize expected;
    };
    // A frame adds to both directions and the arrow only to the width. A minimum width replaces a
    // smaller sum instead of adding to it: plain.cx + 50 wins over plain.cx + 13.
    for (const auto& [options, minimumWidth, expected] : {
             Case{NQStatic::kFrame, 0, {plain.cx + Scale(6), plain.cy + Scale(6)}},
             Case{NQStatic::kDropDownArrow, 0, {plain.cx + 13, plain.cy}},
             Case{NQStatic::kDropDownArrow, plain.cx + 50, {plain.cx + 50, plain.cy}},
             Case{NQStatic::kFrame | NQStatic::kDropDownArrow, 0, {plain.cx + 13 + Scale(6), plain.cy + Scale(6)}},
         }) {
        // Clearing every bit first keeps one case's options out of the next.
        label->ModifyOptions(~0u, options);
        label->SetMinimumWidth(minimumWidth);
        EXPECT_EQ(label->GetIdealSize(), expected) << options << " " << minimumWidth;
    }
    label->ModifyOptions(~0u, 0);
    label->SetMinimumWidth(0);

    const int32_t line = NQMeasureText(L"", label->GetFont().Get()).cy;
    label->SetLineCount(3);
    // The height follows the line count that was set, not the lines that the short text needs, and
    // the width is the hint itself.
    EXPECT_EQ(label->GetIdealSize({.widthHint = Scale(120)}), (NQSize{Scale(120), 3 * line}));
    label->SetLineCount(NQStatic::kAnyLineCount);

    // The limit is 1.9 lines, rounded: with a line of 17 pixels, 32.3 becomes 32, so a label 32
    // high centres its text and one 33 high starts it at the top.
    const int32_t mostCentred = static_cast<int32_t>(std::lround(line * 1.9));
    for (const auto& [tall, centred] : {std::pair{mostCentred, true}, std::pair{mostCentred + 1, false}}) {
        height = tall;
        host.RecalcLayout(true);
        host.UpdateWindow();
        EXPECT_EQ(label->GetTextRect().top > 0, centred) << tall;
    }
}
