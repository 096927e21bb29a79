/*
 * Checks the layer between toolkit objects and real window handles: creation and destruction,
 * subclassing, message decoding, window styles and z-order, clipping, touch and keyboard helpers.
 * Most tests derive a small window type inside the test, override the handlers of interest, and
 * send real messages to its handle. The recurring concern is that object and handle may end at
 * different times, and that the registry, the focus and the window classes stay consistent when
 * they do.
 */
#include <stdexcept>

#include "runtime/app/os_functions.h"
#include "support/fixed_clock.h"
#include "ui/core/native/redraw_thread.h"
#include "ui/core/native/touch.h"
#include "ui/core/native/window_utilities.h"
#include "ui/core/recording_windows.h"

using namespace std::chrono_literals;
using Native = OpenWindowTest;

namespace {

// Asks for classes registered under this program's own module, so the answer is about the
// toolkit's registration here.
bool IsClassRegistered(const wchar_t* name) {
    WNDCLASSW windowClass;
    return ::GetClassInfoW(::GetModuleHandleW(nullptr), name, &windowClass);
}

}  // namespace

TEST_F(ToolkitTest, LivesInAForeignParentAndLeavesNothingBehind) {
    UniqueWindow player = CreateForeignWindow(L"Static", SS_NOTIFY);
    auto window = std::make_unique<RecordingWnd>();
    ASSERT_TRUE(window->CreateChild(NQWndPtr(player.Get())));
    window->MoveWindow({20, 20, 380, 280});
    Patch* outer = Patch::AddTo(*window, {20, 20, 200, 200}, kRed);
    Patch* inner = Patch::AddTo(*outer, {20, 20, 80, 80}, kGreen);
    auto child = std::make_unique<RecordingWnd>();
    ASSERT_TRUE(child->CreateChild(outer));
    child->GetBackground().SetColor(NQSwapRedBlue(kBlue));
    child->MoveWindow({100, 100, 300, 150});
    // The handles are copied now because the registry is asked about them after both windows and
    // their objects are gone.
    const HWND handles[] = {window->GetHwnd(), child->GetHwnd()};
    {
        // The thread is confined to this block, so it is destroyed before `player` is reset and
        // takes the window it was started with along.
        NQRedrawThread thread;
        thread.Start(60, window.get());
        DoubleClickAt(CenterOf(*inner));
        // Clicking the child window also moves the mouse off `inner`, which brings the leave
        // awaited next.
        ClickAt(child->ClientToScreen({5, 5}));
        EXPECT_TRUE(PumpUntil([&] { return inner->Saw("leave"); }));
        EXPECT_EQ(inner->TakeEvents(), (Events{"enter", "click", "double", "leave"}));
        EXPECT_TRUE(child->Saw("click") && !outer->Saw("click") && !window->Saw("click"));

        inner->SetFocus();
        TypeText(L"k");
        // The centre of `outer` is 110, 110 in the window, so this lands on 30, 30: inside `outer`
        // but short of `inner`, which starts at 40, 40. The wheel follows the mouse even though
        // `inner` has the focus.
        MoveMouseTo(CenterOf(*outer) + NQPoint(-80, -80));
        TurnWheel(-1);
        EXPECT_TRUE(PumpUntil([&] { return outer->Saw("wheel -120"); }));
        EXPECT_EQ(inner->TakeEvents(), (Events{"focus", "char k"}));

        const Capture painted = PaintedPicture(*window);
        // The window's own picture leaves out the child window, so only `inner` is taken from the
        // red area. The screen picture does show the child, cut to 80 of its 200 pixels in width,
        // because `outer` is 180 wide and the child starts at 100 in it.
        EXPECT_EQ(painted.Count(kGreen), 60 * 60);
        EXPECT_EQ(painted.Count(kRed), 180 * 180 - 60 * 60);
        EXPECT_TRUE(PumpUntil([&] { return Capture::OfWindow(player.Get()).Count(kBlue) == 80 * 50; }));
        Capture::OfWindow(player.Get()).Save(L"toolkit");
    }

    // Destroying the foreign parent destroys the child windows with it. The C++ objects outlive
    // their handles here and have to report that they are terminated.
    player.Reset();
    EXPECT_TRUE(window->IsTerminated() && child->IsTerminated());
    window.reset();
    child.reset();

    for (const HWND handle : handles)
        EXPECT_EQ(GetWindowRegistry()->Lookup(handle), nullptr);
    // The window class outlasts the windows; it is gone only once `stopped` has been constructed.
    EXPECT_TRUE(IsClassRegistered(kControlWindowClass));
    const WithoutSiblings stopped;
    EXPECT_FALSE(IsClassRegistered(kControlWindowClass));
}

TEST_F(Native, AnObjectDeletedWithoutDestroyLeavesTheRegistry) {
    auto window = std::make_unique<NQSystemWnd>();
    ASSERT_TRUE(window->CreateChild(&host));
    // Takes over the bare handle, so the window lives on after its object is deleted and is still
    // destroyed at the end of the test.
    const UniqueWindow handle(window->GetHwnd());

    window.reset();

    EXPECT_EQ(GetWindowRegistry()->Lookup(handle.Get()), nullptr);
    // The handle is still valid, but nothing of the toolkit answers behind it any more.
    EXPECT_EQ(::SendMessageW(handle.Get(), kMessageIdentify, 0, 0), 0);
}

TEST_F(Native, CreationMayNestFailAndBeRepeated) {
    struct Parent : TestHostWnd {
        // Refusing here makes the whole creation fail and must leave the object without a handle.
        // Since `accepts` starts as false, the first attempt takes this path.
        bool OnCreate(CREATESTRUCTW* create) override { return accepts && TestHostWnd::OnCreate(create); }
        void OnInitialize() override {
            // By this point the handle already leads back to the object, which creating a child
            // from within the parent's own creation relies on.
            EXPECT_EQ(NQWndPtr(GetHwnd()).Get(), this);
            EXPECT_TRUE(child.CreateChild(this));
        }
        bool accepts = false;
        TestHostWnd child;
    } parent;

    EXPECT_FALSE(parent.CreateChild(&host));
    EXPECT_EQ(parent.GetHwnd(), nullptr);
    parent.accepts = true;
    // The second round shows that a destroyed object can be created anew. While it is running,
    // another creation is refused.
    for (int life = 0; life < 2; ++life) {
        ASSERT_TRUE(parent.CreateChild(&host));
        EXPECT_FALSE(parent.CreateChild(&host));
        EXPECT_TRUE(parent.IsRunning() && parent.child.IsRunning() && parent.child.IsToolkitWindow());
        EXPECT_TRUE(parent.Destroy());
        // The child's window went down with the parent's, so there is nothing left to destroy.
        EXPECT_FALSE(parent.child.Destroy());
    }
}

TEST_F(Native, AnAttachedWindowPassesUnhandledMessagesToItsOwnProcedure) {
    const UniqueWindow list = CreateForeignWindow(L"ListBox");
    NQSystemWnd attached;
    ASSERT_TRUE(attached.AttachForeign(list.Get()));
    // The wrapper has no handler for this message, so it must reach the list box's own procedure.
    // The text then read is that of the selected item, which is why it stays empty until a
    // selection is made.
    attached.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"An item of exactly this length"));

    EXPECT_EQ(attached.GetText(), L"");
    attached.SendMessage(LB_SETCURSEL, 0);
    EXPECT_EQ(attached.GetText(), L"An item of exactly this length");
    EXPECT_TRUE(attached.WantsKey(VK_DOWN) && !attached.WantsKey(VK_TAB));
    EXPECT_TRUE(attached.Unsubclass());
    EXPECT_FALSE(attached.IsToolkitWindow());
}

TEST_F(Native, DefaultStillMeansTheOuterMessageAfterANestedOneThatThrew) {
    struct Nesting : TestHostWnd {
        LRESULT OnFrameworkMessage(WPARAM, LPARAM) override { throw std::runtime_error("a handler's failure"); }
        LRESULT OnNcHitTest(const NQPoint&) override {
            // The nested message goes to the same window while the hit test is still being
            // handled, and its handler throws. The failure must end as a result of 0, and
            // `Default()` must afterwards answer for the hit test again, not for the nested
            // message.
            EXPECT_EQ(SendMessage(kMessageFramework), 0);
            return Default();
        }
    } window;
    window.Open();
    EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(200, 200)), HTCLIENT);
}

TEST_F(Native, MessagesAreDecodedForTheirHandlers) {
    struct Decoding : TestHostWnd {
        void Note(const char* name, std::initializer_list<int64_t> values) {
            seen = name;
            for (const int64_t value : values)
                seen += " " + std::to_string(value);
        }
        void OnCommand(uint32_t id, uint32_t code) override { Note("command", {id, code}); }
        void OnCommand1800(uint32_t id) override { Note("1800", {id}); }
        void OnFlick(const NQPoint& at, uint32_t direction) override { Note("flick", {at.x, at.y, direction}); }
        void OnXButtonDown(const NQPoint& at, uint32_t button) override { Note("x", {at.x, at.y, button}); }
        void OnMouseHWheel(int32_t delta, const NQPoint& at) override { Note("tilt", {delta, at.x, at.y}); }
        void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override { Note("up", {key, repeat, flags}); }
        void OnVScroll(uint32_t code, uint32_t at, const NQWndPtr&) override { Note("scroll", {code, at}); }
        // The header carries 3 and 4, giving 7. As `wParam` is 0 in that case, the id must come
        // from the header; with a null header the handler is not called and the result stays 0.
        void OnNotify(uint32_t id, uint32_t code, NMHDR*, LRESULT* result) override { *result = id + code; }
        LRESULT OnAppCommand(WPARAM, LPARAM) override { return 9; }
        NQSize GetMinTrackSize() override { return {kNoSize, 77}; }
        std::string seen;
    } window;
    window.Open();
    NMHDR header{nullptr, 3, 4};

    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* seen;
        LRESULT result;
    };
    for (const auto& [message, wParam, lParam, seen, result] : {
             // Each case packs its values as Windows does, and `seen` shows what the handler got.
             // Points are signed, so -4 and -9 survive. The tilt's -120 arrives as its 16-bit
             // pattern, 65536 - 120 = 65416, and its screen point 110, 120 becomes 10, 20 in the
             // window. For the key, the high word 0xC01E is 49182.
             Case{WM_COMMAND, MAKEWPARAM(5, 6), 0, "command 5 6", 0},
             Case{WM_COMMAND, MAKEWPARAM(5, 0x1800), 0, "1800 5", 0},
             Case{0x02CB, 3 << 5, MAKELPARAM(-4, -9), "flick -4 -9 3", 1},
             Case{WM_XBUTTONDOWN, MAKEWPARAM(0, 2), MAKELPARAM(-1, 8), "x -1 8 2", 0},
             Case{WM_MOUSEHWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(110, 120), "tilt 65416 10 20", 0},
             Case{WM_KEYUP, 'A', MAKELPARAM(2, 0xC01E), "up 65 2 49182", 0},
             Case{WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0, "scroll 5 40", 0},
             Case{WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header), "", 7},
             Case{WM_NOTIFY, 0, 0, "", 0},
             Case{WM_APPCOMMAND, 0, 0, "", 9},
             Case{WM_ERASEBKGND, 0, 0, "", 1},
             Case{WM_SETCURSOR, 0, MAKELPARAM(HTERROR, WM_MBUTTONDOWN), "", 0},
         }) {
        window.seen.clear();
        EXPECT_EQ(window.SendMessage(message, wParam, lParam), result) << message;
        EXPECT_EQ(window.seen, seen);
    }

    MINMAXINFO limits{};
    // `kNoSize` as the width leaves the value already in the structure, while the height 77
    // replaces the 2.
    limits.ptMinTrackSize = {1, 2};
    window.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(NQPoint(limits.ptMinTrackSize), NQPoint(1, 77));
}

TEST_F(Native, AClickOnAWindowThatAModalPopupDisabledBringsThePopupBack) {
    TestHostWnd popup;
    ASSERT_TRUE(popup.Create(0, kPopupWindowClass, L"Modal", WS_POPUP | WS_VISIBLE, {150, 150, 250, 250}, &host));
    popup.BringToForeground();
    ASSERT_TRUE(PumpUntil([&] { return popup.HasFocus(); }));
    ::SetFocus(nullptr);
    host.Enable(false);

    // Windows does not send a disabled window the click itself; it reports it through this
    // message, with `HTERROR` and the button message. The host uses that to bring its popup back.
    EXPECT_EQ(host.SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTERROR, WM_LBUTTONDOWN)), FALSE);
    EXPECT_TRUE(PumpUntil([&] { return popup.HasFocus(); }));
    host.Enable(true);
}

TEST_F(Native, AHandleWindowFollowsItsWindowlessAncestors) {
    Patch* frame = Patch::AddTo(host, {50, 50, 150, 150});
    TestHostWnd child;
    child.CreateChild(frame);
    // The child is a local variable, so the frame may refer to it but must not delete it.
    frame->AddControl(&child, NQOwnership::Borrowed);
    const auto regionAfterMovingTo = [&](const NQRect& rect) {
        child.MoveWindow(rect);
        RECT box{};
        ::GetWindowRgnBox(child.GetHwnd(), &box);
        return NQRect(box);
    };

    // The frame is 100 by 100 and the child is placed relative to it. Of -10 to 40 across, 0 to 40
    // is visible, and of 80 to 130 down, 80 to 100. In the child's own coordinates that is 10 to
    // 50 and 0 to 20. A child wholly inside the frame needs no region, and the box stays empty.
    EXPECT_EQ(regionAfterMovingTo({-10, 80, 40, 130}), NQRect(10, 0, 50, 20));
    EXPECT_EQ(regionAfterMovingTo({10, 10, 40, 40}), NQRect());
    EXPECT_EQ(child.GetWindowRect(), host.ClientToScreenRect({60, 60, 90, 90}));
    EXPECT_FALSE(NQIsWindowUnobscured(host.GetHwnd()));

    frame->Hide();
    // Showing the child cannot override its hidden ancestor, but the request is kept and takes
    // effect when the frame is visible again.
    child.Show(SW_SHOW);
    EXPECT_FALSE(::IsWindowVisible(child.GetHwnd()));
    EXPECT_TRUE(NQIsWindowUnobscured(host.GetHwnd()));
    frame->SetVisible(true);
    EXPECT_TRUE(::IsWindowVisible(child.GetHwnd()));
}

TEST_F(Native, MoveFlagsChooseTheZOrderAndShowTheWindow) {
    TestHostWnd popup;
    popup.Create(WS_EX_TRANSPARENT, kPopupWindowClass, L"", WS_POPUP, {}, nullptr);
    BYTE alpha = 0;
    ::GetLayeredWindowAttributes(popup.GetHwnd(), nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 254);

    popup.MoveWindow({0, 0, 50, 50}, kMoveTopmost | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    EXPECT_TRUE(popup.IsVisible() && (popup.GetExStyle() & WS_EX_TOPMOST));
    EXPECT_EQ(NQFindProcessTopWindow(kTopOfThisProcess | kTopOfThisThread | kTopVisible), popup.GetHwnd());

    // When both z-order flags are given, `kMoveNotTopmost` wins.
    popup.MoveWindow({0, 0, 50, 50}, kMoveTopmost | kMoveNotTopmost | SWP_HIDEWINDOW | SWP_NOACTIVATE);
    EXPECT_FALSE(popup.IsVisible() || (popup.GetExStyle() & WS_EX_TOPMOST));
}

TEST_F(Native, AHandleWindowKeepsItsStateAndDoesOnlyWhatChanges) {
    struct Child : TestHostWnd {
        void OnFirstShow() override { ++firstShows; }
        int firstShows = 0;
    } child;
    ASSERT_TRUE(child.Create(0, kControlWindowClass, L"", WS_CHILD, {0, 0, 40, 40}, &host));
    EXPECT_FALSE(child.IsVisible());
    for (const int command : {SW_SHOW, SW_HIDE, SW_SHOWNOACTIVATE})
        child.Show(command);
    EXPECT_TRUE(child.IsVisible() && ::IsWindowVisible(child.GetHwnd()));
    EXPECT_EQ(child.firstShows, 1);
    EXPECT_EQ(child.GetFrameSize(), NQRect());

    // The style is already set, so nothing changes and the call returns false.
    EXPECT_FALSE(child.ModifyStyle(0, WS_CHILD));
    EXPECT_TRUE(child.ModifyStyleEx(0, WS_EX_LAYERED, SWP_FRAMECHANGED));
    EXPECT_TRUE(child.IsVisible() && child.IsChildWindow());

    const int32_t passes = host.GetLayoutCount();
    const NQRect client = host.GetClientRect();
    // The same size in the same state must not cause another layout pass. Maximizing counts as a
    // change even with an unchanged size.
    host.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    EXPECT_EQ(host.GetLayoutCount(), passes);
    host.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(client.Width(), client.Height()));
    EXPECT_EQ(host.GetLayoutCount(), passes + 1);

    constexpr UINT kQueued = WM_APP + 2;
    for (int post = 0; post < 3; ++post)
        child.PostMessage(kQueued);
    // Three messages are queued. The call with false leaves some behind, the one with true clears
    // the rest, and the last finds none.
    EXPECT_TRUE(child.RemoveQueuedMessages(kQueued, false));
    EXPECT_TRUE(child.RemoveQueuedMessages(kQueued, true));
    EXPECT_FALSE(child.RemoveQueuedMessages(kQueued, true));

    EXPECT_TRUE(child.Destroy());
    // Without a handle these calls have to fail quietly by returning false.
    EXPECT_FALSE(child.Close() || child.Destroy() || child.SetApplicationIcon());

    EXPECT_TRUE(host.SetApplicationIcon());
    EXPECT_NE(host.SendMessage(WM_GETICON, ICON_BIG), 0);
}

TEST_F(Native, TouchScrollsByTheWholeDistanceFromItsReference) {
    struct Scrolled : NQControlWnd {
        void OnTouchScroll(int32_t delta) override { deltas.push_back(delta); }
        std::vector<int32_t> deltas;
    } control;
    control.Create(&host);
    control.MoveWindow(host.GetClientRect());
    host.AddControl(&control, NQOwnership::Borrowed);

    NQUser32Functions user32;
    // The touch handles in this test are mere numbers, so there is nothing to close.
    user32.closeTouchInputHandle = nullptr;
    // A function pointer cannot capture, so the y coordinate travels in the handle argument. Touch
    // coordinates are in hundredths of a pixel, hence the factor of 100.
    user32.getTouchInputInfo = [](HTOUCHINPUT y, UINT, PTOUCHINPUT touches, int) -> BOOL {
        touches->x = 200 * 100;
        touches->y = static_cast<LONG>(reinterpret_cast<intptr_t>(y)) * 100;
        return TRUE;
    };
    FixedClock clock;
    for (const LPARAM y : {300, 290, 280, 200, 230}) {
        NQDispatchTouch(user32, 1, y);
        clock.Advance(40ms);
    }

    // Distances are taken from the reference at 300, not from the previous point: 300 - 290 = 10
    // and 300 - 280 = 20. The jump to 200 reports nothing and becomes the new reference, so 230
    // gives -30.
    EXPECT_EQ(control.deltas, (std::vector{10, 20, -30}));
}

TEST_F(Native, KeysAreSentAndShifted) {
    NQSendKeyPress('K');
    EXPECT_TRUE(PumpUntil([&] { return host.Saw("char k"); }));
    // The expected characters are those of a US keyboard layout.
    EXPECT_EQ(NQApplyShiftToChar('2', true), uint32_t{'@'});
    EXPECT_EQ(NQApplyShiftToChar(VK_OEM_7, true), uint32_t{'"'});
    EXPECT_EQ(NQApplyShiftToChar('2', false), uint32_t{'2'});
}
