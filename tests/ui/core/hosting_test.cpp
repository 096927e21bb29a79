/*
 * Puts controls into real windows and checks what the host owes them: timers, labels, callbacks,
 * message handlers and an orderly end. Windows and controls write each event into a list by name,
 * so a test provokes something, pumps messages where they are needed, and compares the lists.
 * Several tests delete or move an object while others still refer to it, and then check what
 * remains. The last test ties this together: a reaction stored under an event's name deletes the
 * whole window from inside that event.
 */
#include "ui/core/recording_windows.h"

using namespace std::chrono_literals;
using Hosting = OpenWindowTest;

// Outer and inner both use number 1, and the inner control lies one level deeper, so a tick must
// find its way by control and not by number alone.
TEST_F(Hosting, ControlTimersAreKeptApartAtAnyDepth) {
    Patch* outer = Patch::AddTo(host);
    Patch* inner = Patch::AddTo(*outer);
    outer->SetTimer(1, 10);
    inner->SetTimer(1, 10);
    inner->SetTimer(2, 60'000);
    // Setting number 2 again replaces the minute by 10 ms; were the first setting kept, the wait
    // below would run out.
    inner->SetTimer(2, 10);
    ASSERT_TRUE(PumpUntil([&] { return outer->Saw("timer 1") && inner->Saw("timer 1") && inner->Saw("timer 2"); }));

    EXPECT_TRUE(inner->KillTimer(1) && inner->KillTimer(2));
    EXPECT_FALSE(inner->KillTimer(2));
    // Cleared only after the timers are stopped, so an event found later must come from a timer
    // that survived. The wait for more than two ticks of outer, at the same period, gives such a
    // timer its chance.
    inner->events.clear();
    outer->events.clear();
    ASSERT_TRUE(PumpUntil([&] { return outer->Saw("timer 1") > 2; }));
    EXPECT_EQ(inner->events, Events{});
}

TEST_F(Hosting, TheTimerOfADeletedControlDies) {
    Patch* patch = Patch::AddTo(host);
    patch->SetTimer(1, 10);
    // Deleted directly and not through RemoveControl, so the control itself has to take leave of
    // its host.
    delete patch;

    PumpFor(100ms);

    // The patch had the only timer among the controls; the host must not know it any more.
    EXPECT_FALSE(host.KillTimer(kTimerFirstControl));
    EXPECT_FALSE(host.RemoveControl(nullptr));
}

TEST_F(Hosting, AMovedControlTakesItsTimersAndHandlesAlong) {
    Patch* patch = Patch::AddTo(host, {0, 0, 50, 50});
    const NQWndPtr weak(patch);
    TestHostWnd nested;
    nested.CreateChild(patch);
    // Borrowed, because nested lives on the stack and must not be deleted along with the patch.
    patch->AddControl(&nested, NQOwnership::Borrowed);
    patch->SetTimer(1, 10);
    TestHostWnd other;
    other.Open({600, 100, 700, 200});

    ASSERT_TRUE(host.MoveControl(patch, other));
    // The old host ends before the tick is awaited, so the timer can only be running in the new
    // window.
    host.Destroy();

    // Drops ticks from before the move, which would satisfy the wait at once.
    patch->events.clear();
    EXPECT_TRUE(PumpUntil([&] { return patch->Saw("timer 1"); }));
    // The nested window was created under the patch, yet its parent is the window that hosts the
    // patch, so the move has to give it a new parent.
    EXPECT_EQ(::GetParent(nested.GetHwnd()), other.GetHwnd());
    other.Destroy();
    // The weak pointer outlasts the move and becomes empty only now, when the new host ends and
    // deletes the patch it took over.
    EXPECT_FALSE(weak);
}

TEST_F(Hosting, RemovingAControlRemovesItsLabelsButNoBystander) {
    const NQWndPtr label = Patch::AddTo(host);
    const NQWndPtr control = Patch::AddTo(host);
    const NQWndPtr bystander = Patch::AddTo(host);
    Patch borrowed;
    borrowed.Create(&host);
    host.AddControl(&borrowed, NQOwnership::Borrowed);
    host.AttachLabel(control, label);

    EXPECT_TRUE(host.RemoveControl(control) && host.RemoveControl(&borrowed));

    // The label goes with its control without being named. The borrowed control is only let go:
    // the host neither deletes nor stops it.
    EXPECT_TRUE(!label && !control && bystander && borrowed.IsRunning());
    // Four were added; label, control and borrowed are gone, which leaves the bystander.
    EXPECT_EQ(host.GetControlCount(), 1);
}

TEST_F(Hosting, CallbacksRunInOrderForTargetsThatAreRunning) {
    Patch* source = Patch::AddTo(host);
    Patch* stopped = Patch::AddTo(host);
    stopped->Destroy();
    Events heard;
    source->AddCallback(&host, 70, [&] { heard.push_back("plain"); });
    source->AddCallback(&host, 71, [&] { heard.push_back("other number"); });
    source->AddCallback(stopped, 70, [&] { heard.push_back("stopped target"); });
    // The target here is not a window but the address of the list, so a callback may belong to any
    // object; being stopped matters for windows only.
    source->AddCallback(&heard, 70, [&](NQCallbackEvent& event) { heard.push_back(std::to_string(event.data)); });
    source->AddCallback(&host, 70, [&] {
        host.RemoveControl(source);
        heard.push_back("deleted");
    });
    source->AddCallback(&host, 70, [&] { heard.push_back("too late"); });

    // Of the six callbacks, number 71 does not match, the stopped target is passed over, and "too
    // late" is dropped because the one before it deleted the source. The 42 arrives as the event's
    // data.
    source->FireCallback(70, false, 42);

    EXPECT_EQ(heard, (Events{"plain", "42", "deleted"}));
}

TEST_F(Hosting, AMessageHandlerAnswersInPlaceOfTheWindow) {
    struct Adder {
        LRESULT Add(WPARAM a, LPARAM b) { return static_cast<LRESULT>(a) + b; }
    } adder;
    // WM_CLOSE would normally end the window. With the handler answering, the sums 2 + 3 and 4 + 3
    // come back by both routes and the host keeps running.
    host.AddMessageHandler(&adder, WM_CLOSE, &Adder::Add);

    EXPECT_EQ(host.SendMessage(WM_CLOSE, 2, 3), 5);
    EXPECT_EQ(host.HandleDirectMessage(WM_CLOSE, 4, 3), 7);
    EXPECT_TRUE(host.IsRunning());
}

// The checked heap turns any touch of the deleted objects into a failure.
TEST_F(ToolkitTest, AWindowMayBeDeletedFromInsideAnyHandler) {
    enum Where { InHost, InControl };
    struct Case {
        Where where;
        const char* event;
        std::function<void(RecordingWnd&, Patch&)> provoke;
    };
    constexpr uint32_t kClicked = 70;
    constexpr UINT kAsked = WM_APP + 1;
    const auto click = [](MouseButton button) {
        return [=](NQWnd&, NQWnd& patch) { ClickAt(CenterOf(patch), button); };
    };
    const auto repaint = [](NQWnd& window, NQWnd&) { window.Redraw(NQWhen::Now); };
    const auto type = [](NQWnd&, NQWnd&) { TypeText(L"x"); };
    const auto ime = [](NQWnd& window, NQWnd&) { window.SendMessage(WM_IME_CHAR, 'x'); };
    // The name must be exactly what the window or control records for the event, as it is the key
    // under which the reaction is stored. Two cases may share an action, as "enter" and "click"
    // do, and differ in the moment at which the window dies.
    const Case cases[] = {
        {InControl, "enter", click(MouseButton::Left)},
        {InControl, "click", click(MouseButton::Left)},
        {InControl, "middle", click(MouseButton::Middle)},
        {InControl, "menu", click(MouseButton::Right)},
        {InControl, "hover",
         [](NQWnd&, Patch& patch) {
             patch.hoverable = true;
             MoveMouseTo(CenterOf(patch) + NQPoint(2, 5));
         }},
        {InControl, "leave",
         [](NQWnd&, NQWnd& patch) {
             MoveMouseTo(CenterOf(patch));
             MoveMouseTo({0, 0});
         }},
        {InControl, "wheel 120",
         [](NQWnd&, NQWnd& patch) {
             MoveMouseTo(CenterOf(patch));
             TurnWheel(1);
         }},
        {InControl, "char x", type},
        {InControl, "ime", ime},
        {InControl, "timer 1", [](NQWnd&, NQWnd& patch) { patch.SetTimer(1, 1); }},
        {InControl, "draw", repaint},
        {InControl, "blur", [](NQWnd&, NQWnd&) { ::SetFocus(nullptr); }},
        {InControl, "blur", [](NQWnd&, NQWnd&) { TapKey(VK_TAB); }},
        {InControl, "double", [](NQWnd&, NQWnd& patch) { DoubleClickAt(CenterOf(patch)); }},
        {InControl, "callback",
         [](NQWnd&, Patch& patch) {
             patch.AddCallback(&patch, kClicked, [&patch] { patch.Note("callback"); });
             // Follows the callback that deletes the window, so it must never be reached.
             patch.AddCallback(&patch, kClicked, [] { ADD_FAILURE() << "A handler ran after its window died"; });
             patch.FireCallback(kClicked);
         }},
        {InHost, "focus",
         [](NQWnd& window, NQWnd&) {
             ::SetFocus(nullptr);
             // The patch holds the focus from the setup, so it is taken away first; otherwise the
             // window would have nothing to gain.
             window.SetFocus();
         }},
        {InHost, "filter",
         [](RecordingWnd& window, NQWnd&) {
             window.AddMessageHandler(&window, kAsked, [&window](WPARAM, LPARAM) -> LRESULT {
                 window.Note("filter");
                 return 0;
             });
             window.PostMessage(kAsked);
         }},
        {InHost, "hot", repaint},
        {InHost, "layout",
         [](NQWnd& window, NQWnd&) {
             window.MoveWindow({0, 0, 90, 90}, SWP_SHOWWINDOW);
         }},
        {InHost, "terminate", [](NQWnd& window, NQWnd&) { window.Close(); }},
        {InHost, "terminate", [](NQWnd& window, NQWnd&) { ::DestroyWindow(window.GetHwnd()); }},
    };
    for (const auto& [where, event, provoke] : cases) {
        SCOPED_TRACE(event);
        // Takes the cursor away first, so that moving onto the new patch counts as entering it.
        MoveMouseTo({0, 0});
        auto window = std::make_unique<RecordingWnd>();
        window->Open();
        // Kept apart because the window object is gone when the handle is checked at the end.
        const HWND handle = window->GetHwnd();
        Patch* outer = Patch::AddTo(*window, {10, 10, 200, 200});
        Patch* patch = Patch::AddTo(*outer, {10, 10, 100, 100});
        // Done before the reaction is stored, so the setup cannot set it off. Typing and the loss
        // of focus need it to reach the patch.
        patch->SetFocus();
        (where == InHost ? window->reactions : patch->reactions)[event] = [&] {
            window->NQControlsWnd::OnTerminate();  // Frees the controls also when the window is terminating already.
            window.reset();
        };

        provoke(*window, *patch);

        // Some events, such as the timer and the posted message, come only with the message loop,
        // after provoke has returned.
        EXPECT_TRUE(PumpUntil([&] { return !window; }));
        EXPECT_FALSE(::IsWindow(handle));
        // The handle must also be gone from the registry, or a later lookup would lead to the
        // deleted object.
        EXPECT_EQ(GetWindowRegistry()->Lookup(handle), nullptr);
    }
}
