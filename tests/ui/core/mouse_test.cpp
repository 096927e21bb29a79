/*
 * Checks how mouse input finds its control and what the toolkit derives from it: click counts,
 * capture, hovering, and the choice of a context menu's target. Simulated input goes to patches on
 * `host`, which log events and may run a reaction for one. Time limits on clicks and on the hover
 * menu are tested by moving a `FixedClock`, while leave and hover events are awaited by pumping
 * messages.
 */
#include "support/fixed_clock.h"
#include "ui/core/recording_windows.h"

using namespace std::chrono_literals;
using Mouse = OpenWindowTest;

TEST_F(Mouse, ReachesTheTopmostControlInItsOwnCoordinates) {
    Patch* below = Patch::AddTo(host, {10, 10, 200, 200});
    Patch* outer = Patch::AddTo(host, {50, 50, 250, 250});
    Patch* inner = Patch::AddTo(*outer, {10, 20, 100, 100});

    ClickAt(host.ClientToScreen({65, 77}));
    // `inner` starts at 50 + 10, 50 + 20 in the host, so the point 65, 77 becomes 5, 7. `below`
    // covers that point too but gets nothing, since controls added later lie on top.
    EXPECT_EQ(inner->lastPoint, NQPoint(5, 7));
    TurnWheel(-1);

    // The click ends at `inner`, whereas the wheel turn is passed on to its parent as well.
    EXPECT_EQ(inner->events, (Events{"enter", "click", "wheel -120"}));
    EXPECT_EQ(outer->events, (Events{"enter", "wheel -120"}));
    EXPECT_EQ(below->events, Events{});
    EXPECT_FALSE(host.Saw("click"));

    MoveMouseTo({0, 0});
    EXPECT_TRUE(PumpUntil([&] { return inner->Saw("leave") && outer->Saw("leave") && host.Saw("leave"); }));
}

TEST_F(Mouse, FallsThroughControlsThatRefuseIt) {
    Patch* below = Patch::AddTo(host, {10, 10, 200, 200});
    Patch* label = Patch::AddTo(host, {10, 10, 200, 200});
    label->refusesPresses = true;
    Patch::AddTo(host, {10, 10, 200, 200})->Enable(false);
    Patch::AddTo(host, {10, 10, 200, 200})->Hide();

    ClickAt(CenterOf(*below), MouseButton::Middle);

    // Refusing presses does not hide a control from mouse movement: `label` still gets the enter,
    // and only the press falls through to `below`.
    EXPECT_EQ(label->events, Events{"enter"});
    EXPECT_EQ(below->events, Events{"middle"});
}

TEST_F(Mouse, CountsClicksByTimeAndDistance) {
    struct Case {
        int clicks;
        int step;
        std::chrono::milliseconds pause;
        bool singleClicks;
        Events expected;
    };
    FixedClock clock;
    for (const auto& [clicks, step, pause, singleClicks, expected] : {
             // A distance of 8 still makes a double click and 9 starts afresh, as does a pause of
             // 501 ms. A fourth click in a run adds no event. With single clicks set, each press
             // counts as a plain click.
             Case{4, 0, 300ms, false, {"click", "double", "triple"}},
             Case{2, 8, 300ms, false, {"click", "double"}},
             Case{2, 9, 300ms, false, {"click", "click"}},
             Case{2, 0, 501ms, false, {"click", "click"}},
             Case{3, 0, 10ms, true, {"click", "click", "click"}},
         }) {
        Patch* patch = Patch::AddTo(host, {0, 0, 200, 200});
        patch->SetSingleClicks(singleClicks);
        for (int i = 0; i < clicks; ++i) {
            ClickAt(host.ClientToScreen({50 + i * step, 50}));
            clock.Advance(pause);
        }
        // Only the clicks are compared, so the enter that comes with moving onto the patch is
        // dropped.
        std::erase(patch->events, "enter");
        EXPECT_EQ(patch->events, expected) << clicks << " clicks, " << step << " apart";
        host.RemoveControl(patch);
    }
}

TEST_F(Mouse, CaptureClimbsToTheHandleAndEndsWithItsControl) {
    Patch* outer = Patch::AddTo(host, {50, 50, 250, 250});
    Patch* inner = Patch::AddTo(*outer, {10, 10, 50, 50});
    MoveMouseTo(CenterOf(*inner));
    inner->SetCapture();
    // A patch has no window handle of its own, so the system capture is held by the host's.
    EXPECT_EQ(::GetCapture(), host.GetHwnd());

    // The point lies far outside `inner`, whose origin in the host is 60, 60; 390 - 60 and 290 -
    // 60 give 330, 230. While the capture lasts, no leave is recorded either.
    ClickAt(host.ClientToScreen({390, 290}));
    PumpFor(150ms);
    EXPECT_EQ(inner->events, (Events{"enter", "click"}));
    EXPECT_EQ(inner->lastPoint, NQPoint(330, 230));

    // The host must not keep the capture for a control that is gone; this is checked after one
    // more mouse move.
    delete inner;
    MoveMouseTo(CenterOf(host));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Mouse, HoversOnceForEachRest) {
    Patch* patch = Patch::AddTo(host, {10, 10, 200, 200});
    patch->hoverable = true;

    MoveMouseTo(CenterOf(*patch));
    EXPECT_TRUE(PumpUntil([&] { return patch->Saw("hover"); }));
    // Resting longer must not repeat the hover. A move of three pixels begins a new rest and
    // brings the second one.
    PumpFor(500ms);
    EXPECT_EQ(patch->Saw("hover"), 1);

    MoveMouseTo(CenterOf(*patch) + NQPoint(3, 0));
    EXPECT_TRUE(PumpUntil([&] { return patch->Saw("hover") == 2; }));
}

class HoverMenu : public OpenWindowTest {
protected:
    // Runs `whileOpen` inside the patch's OnHover, with a window of the menu class holding the focus.
    void HoverWithMenu(const std::function<void()>& whileOpen) {
        bool done = false;
        patch->hoverable = true;
        // This runs nested inside the `PumpUntil` below, and `whileOpen` pumps messages in turn.
        // `done` is set only after it returns, so the outer wait covers the whole life of the menu
        // window.
        patch->reactions["hover"] = [&] {
            TestHostWnd menu;
            menu.Create(0, kMenuWindowClass, L"", WS_POPUP | WS_VISIBLE, {600, 100, 700, 200}, &host);
            menu.SetFocus();
            whileOpen();
            done = true;
        };
        MoveMouseTo(CenterOf(*patch) + NQPoint(1, 1));
        EXPECT_TRUE(PumpUntil([&] { return done; }));
    }

    Patch* patch = Patch::AddTo(host, {10, 10, 100, 100});
    FixedClock clock;
};

TEST_F(HoverMenu, LosesTheFocusOnceTheMouseHasStayedAway) {
    HoverWithMenu([&] {
        MoveMouseTo(CenterOf(host));
        // The limit is exclusive: at exactly 750 ms away the menu keeps the focus, and one more
        // millisecond hands it to the patch. The pumping in between gives the check time to run.
        clock.Advance(750ms);
        PumpFor(300ms);
        EXPECT_FALSE(patch->Saw("focus"));
        clock.Advance(1ms);
        EXPECT_TRUE(PumpUntil([&] { return patch->Saw("focus"); }));
    });
}

TEST_F(HoverMenu, MayCostTheHoveredControlItsLife) {
    HoverWithMenu([&] {
        // The patch is removed while its own hover reaction is still running, so its life is
        // watched through a weak pointer.
        const NQWndPtr weak(patch);
        patch->reactions["focus"] = [&] { host.RemoveControl(patch); };
        patch->SetCapture();
        MoveMouseTo(CenterOf(host));
        clock.Advance(1s);
        PressMouse();  // With the button down the mouse does not count as away; its release lets the check through.
        ReleaseMouse();
        clock.Advance(1s);
        EXPECT_TRUE(PumpUntil([&] { return !weak; }));
    });
}

TEST_F(Mouse, ContextMenuGoesToThePointOrElseToTheFocus) {
    Patch* focused = Patch::AddTo(host, {0, 0, 50, 50});
    Patch* pointed = Patch::AddTo(host, {100, 100, 150, 150});
    focused->SetFocus();

    ClickAt(CenterOf(*pointed), MouseButton::Right);
    EXPECT_TRUE(pointed->Saw("menu") && pointed->Saw("right") && !focused->Saw("menu"));

    // A position of -1, -1 is how Windows marks a context menu asked for by keyboard. With no
    // point to go by, the focused control gets it.
    host.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.GetHwnd()), MAKELPARAM(-1, -1));
    EXPECT_TRUE(focused->Saw("menu"));
}
