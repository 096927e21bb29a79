// Where popups go, what they remember of it, and whom they disable.

#include "runtime/app/settings.h"
#include "ui/controls/controls_fixture.h"
#include "ui/controls/menu/menu_manager.h"
#include "ui/controls/menu/menu_wnd.h"
#include "ui/controls/popup/placement_rules.h"
#include "ui/controls/popup/popup_wnd.h"
#include "ui/core/display/monitor.h"

namespace {

// Every placement test goes through this one settings value: RememberedPopup answers it as its
// placement name, the fixture deletes it before each test, and Store writes it directly. The three
// must use the same name, or a placement left by one test would reach the next.
constexpr wchar_t kPlacementName[] = L"Test Popup Placement";

class RememberedPopup : public NQPopupWnd {
public:
    // The mode is given per object because the tests compare a fixed popup, which takes only its
    // place from the settings, with a free one, which takes its size too.
    explicit RememberedPopup(NQSizingMode mode = NQSizingMode::Fixed) : m_mode(mode) {}
    NQString GetPlacementName() const override { return kPlacementName; }
    NQSizingMode GetSizingMode() const override { return m_mode; }

private:
    NQSizingMode m_mode;
};

// Only the length, the flags and the normal rectangle carry meaning here; the show command and the
// minimized and maximized points stay zero.
WINDOWPLACEMENT PlacementOf(const NQRect& rect, UINT flags = 0) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.flags = flags;
    placement.rcNormalPosition = rect;
    return placement;
}

class Popup : public ControlsTest {
protected:
    // The stored placement goes first, so each test starts with none. The host's rectangle has its
    // centre at (500, 450), which the centring test counts on.
    Popup() {
        OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).DeleteValue(kPlacementName);
        OpenHost(1.0, {200, 200, 800, 700});
    }

    // Takes raw bytes and a count rather than a WINDOWPLACEMENT, so that a test can also store a
    // value of the wrong length. A failed assertion here leaves only this helper, not the test
    // that called it.
    void Store(const void* bytes, int32_t count) {
        NQSettingsKey key = OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing);
        ASSERT_TRUE(key.SetBinary(kPlacementName, bytes, count));
    }
};

}  // namespace

TEST(PopupPlacement, IsStoredAtBaseScaleInWholeFactors) {
    struct Case {
        double scale;
        NQRect shown;
        NQRect stored;
    };
    // The scale is rounded up to a whole factor before dividing: 1.5 divides by 2, so 400 becomes
    // 200 and not 267. Odd coordinates lose their half: at 2.0, 11 becomes 5 and 401 becomes 200.
    for (const auto& [scale, shown, stored] : {
             Case{1.0, {10, 10, 400, 300}, {10, 10, 400, 300}},
             Case{1.5, {10, 10, 400, 300}, {5, 5, 200, 150}},
             Case{2.0, {11, 10, 401, 300}, {5, 5, 200, 150}},
         }) {
        const WINDOWPLACEMENT kept = NQPlacementToStored(PlacementOf(shown), scale);
        EXPECT_EQ(NQRect(kept.rcNormalPosition), stored) << scale;
        // Flag 0x100 marks a placement as held at base scale. Without it nothing is multiplied on
        // the way back, which the last check of this test shows: (5, 5, 200, 150) stays as it is
        // at 1.5 instead of doubling.
        EXPECT_TRUE(kept.flags & 0x100) << scale;
        // The case at 2.0 cannot make the round trip, since 11 is stored as 5 and would come back
        // as 10.
        if (scale != 2.0) {
            EXPECT_EQ(NQRect(NQPlacementFromStored(kept, scale).rcNormalPosition), shown) << scale;
        }
    }
    // One stored before the flag existed is taken as it is.
    EXPECT_EQ(NQRect(NQPlacementFromStored(PlacementOf({5, 5, 200, 150}), 1.5).rcNormalPosition),
              NQRect(5, 5, 200, 150));
}

TEST(PopupPlacement, MovesOntoTheMonitorsWithoutResizing) {
    const NQRect monitors[] = {{0, 0, 1000, 800}, {1000, 0, 2000, 800}};
    struct Case {
        NQRect rect;
        NQRect expected;
    };
    // A rectangle whose centre lies in the box around both monitors, (0, 0, 2000, 800), is only
    // shifted inside: (-50, -20) moves by 50 and 20. Otherwise it is centred on the first monitor:
    // 200 x 200 in 1000 x 800 lands at (400, 300). The box's right and bottom edges are outside
    // it, so a centre at (2000, 800) counts as off.
    for (const auto& [rect, expected] : {
             Case{{100, 100, 300, 200}, {100, 100, 300, 200}},
             Case{{-50, -20, 150, 80}, {0, 0, 200, 100}},
             Case{{1850, 650, 2050, 850}, {1800, 600, 2000, 800}},
             Case{{1900, 700, 2100, 900}, {400, 300, 600, 500}},  // Its centre is just off the edge.
             Case{{900, 100, 1200, 200}, {900, 100, 1200, 200}},  // Across both: the box of all is what counts.
             Case{{5000, 5000, 5200, 5100}, {400, 350, 600, 450}},
         }) {
        EXPECT_EQ(NQFitToMonitors(rect, monitors), expected);
    }
}

TEST_F(Popup, KeepsItsPlaceButNotItsSizeWhenFixed) {
    {
        RememberedPopup popup;
        ASSERT_TRUE(popup.Create(&host, {300, 200}));
        // Moves the popup while it keeps the size it was created with, 300 x 200, so that the
        // saved rectangle differs from where Create put it.
        popup.MoveWindow({250, 260, 550, 460});
        popup.SavePlacement();
        popup.Destroy();
    }
    // A new object, so only the settings can carry the place over. The corner (250, 260) is the
    // saved one, but the size is the 320 x 240 asked for now, which gives 570 and 500.
    RememberedPopup popup;
    ASSERT_TRUE(popup.Create(&host, {320, 240}));
    EXPECT_EQ(popup.GetWindowRect(), NQRect(250, 260, 570, 500));
}

TEST_F(Popup, TakesASavedSizeWhenResizable) {
    // The flag says base scale, and the host is open at 1.0, so the numbers come back unchanged.
    // The saved 400 x 300 wins over the 300 x 200 passed to Create.
    const WINDOWPLACEMENT saved = PlacementOf({240, 250, 640, 550}, 0x100);
    Store(&saved, sizeof saved);
    RememberedPopup popup(NQSizingMode::Free);
    ASSERT_TRUE(popup.Create(&host, {300, 200}));
    EXPECT_EQ(popup.GetWindowRect(), NQRect(240, 250, 640, 550));
}

TEST_F(Popup, IgnoresAnOverlongPlacementAndCentresOnItsOwner) {
    // One byte too many, with a well-formed placement in front: only the length can be the reason
    // for turning it down. Taken as valid, it would not lead to the centred rectangle expected
    // below.
    std::vector<uint8_t> bytes(sizeof(WINDOWPLACEMENT) + 1, 0);
    const WINDOWPLACEMENT saved = PlacementOf({10, 10, 300, 200});
    std::memcpy(bytes.data(), &saved, sizeof saved);
    Store(bytes.data(), static_cast<int32_t>(bytes.size()));

    RememberedPopup popup;
    ASSERT_TRUE(popup.Create(&host, {300, 200}));
    // Centred on the host's (500, 450): half of 300 x 200 taken off gives (350, 350).
    EXPECT_EQ(popup.GetWindowRect(), NQRect(350, 350, 650, 550));
}

TEST_F(Popup, LeavesAnOwnerDisabledThatWasDisabledBefore) {
    for (const bool disabledBefore : {false, true}) {
        host.Enable(!disabledBefore);
        NQPopupWnd popup;
        // Queued before ShowModal, which does not return until the popup ends; the callback runs
        // inside its loop. There the host is disabled in both rounds, and the 3 posted with the
        // end message comes back as the result.
        RunSoon([&] {
            EXPECT_FALSE(host.IsEnabled());
            popup.PostMessage(NQPopupWnd::kMessageEnd, 3, 0);
        });
        EXPECT_EQ(popup.ShowModal(&host, {200, 100}), 3);
        // The end restores the state found at the start instead of simply enabling the owner, so
        // an owner that was already disabled stays so.
        EXPECT_EQ(host.IsEnabled(), !disabledBefore);
    }
}

TEST_F(Popup, ClosedByItsCloseBoxAnswersNoResult) {
    NQPopupWnd popup;
    // Posts the system command that a click on the close box produces, so the popup ends by its
    // own handling of it and not through kMessageEnd with a result.
    RunSoon([&] { popup.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(popup.ShowModal(&host, {200, 100}), NQPopupWnd::kNoResult);
}

TEST_F(Popup, LeavesTheLoopButStaysOpenWhenTheThreadIsToldToQuit) {
    NQPopupWnd popup;
    // The quit message breaks the modal loop without ending the popup, so ShowModal returns while
    // the window still exists and the host is still disabled. OnOK then does the part that was
    // left: it enables the host and destroys the window.
    RunSoon([] { ::PostQuitMessage(0); });
    EXPECT_EQ(popup.ShowModal(&host, {200, 100}), NQPopupWnd::kNoResult);
    EXPECT_TRUE(popup.IsValid());
    EXPECT_FALSE(host.IsEnabled()) << "the owner waits for the popup to end";
    popup.OnOK();
    EXPECT_TRUE(host.IsEnabled());
    EXPECT_FALSE(popup.IsValid());
}

// A popup takes the foreground a moment after it shows, and a busy thread can make that moment come late. A menu that
// the user has opened from it by then keeps the foreground, and with it the keyboard.
TEST_F(Popup, AMenuOpenedAsItAppearsKeepsTheKeyboard) {
    enum Command : int32_t { kFirst = 1, kSecond = 2 };
    NQPopupWnd popup;
    ASSERT_TRUE(popup.Create(&host, {300, 200}));
    NQMenuManager menu;
    NQMenu& root = *menu.GetRootMenu(&popup);
    root.AddItem(kFirst, L"First");
    root.AddItem(kSecond, L"Second");
    bool keptForeground = false;
    // Set up before the menu's ShowModal, which blocks until the menu ends; the condition lets the
    // step run only once the menu is open.
    RunWhen([&] { return root.IsOpen(); },
            [&] {
                const HWND menuWindow = root.GetWindow()->GetHwnd();  // A menu that ends takes its levels along.
                // Sent, not posted: the popup handles the late foreground timer before the call
                // returns, so the next line sees its effect.
                popup.SendMessage(WM_TIMER, NQPopupWnd::kTimerForeground);
                keptForeground = ::GetForegroundWindow() == menuWindow;
                // The first Down selects the first item, the second Down the second, and Return
                // picks it. The answer kSecond therefore proves that the keys reached the menu.
                for (const int key : {VK_DOWN, VK_DOWN, VK_RETURN})
                    TapKey(key);
            });
    EXPECT_EQ(menu.ShowModal(NQRect::At(CenterOf(popup), {})).id, kSecond);
    EXPECT_TRUE(keptForeground);
}

// A resizable popup that was left partly beyond the work area is maximized, unless the user asks otherwise.
TEST_F(Popup, OnePartlyBeyondItsWorkAreaIsMaximizedUnlessTheSettingSaysNo) {
    const NQRect work = NQMonitor().GetWorkArea();
    // 300 pixels wide, with the last 50 beyond the right edge of the work area.
    const NQRect across{work.right - 250, work.top + 100, work.right + 50, work.top + 400};
    for (const auto& [setting, maximized] : {std::pair{1, true}, std::pair{0, false}}) {
        OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).SetInt(L"Maximize Offscreen Windows", setting);
        const WINDOWPLACEMENT saved = PlacementOf(across, 0x100);
        Store(&saved, sizeof saved);
        RememberedPopup popup(NQSizingMode::Free);
        ASSERT_TRUE(popup.Create(&host, {300, 200}));
        // Checked before any message is pumped: with either setting the popup first opens exactly
        // where it was saved, and maximizing comes later.
        EXPECT_EQ(popup.GetWindowRect(), across) << setting;
        // When maximizing is expected the wait ends as soon as it happens; when it is not, the
        // full 500 milliseconds must pass without it.
        EXPECT_EQ(PumpUntil([&] { return ::IsZoomed(popup.GetHwnd()) != FALSE; }, std::chrono::milliseconds(500)),
                  maximized)
            << setting;
    }
    // The fixture deletes only the placement, so this setting has to be removed here, or it would
    // stay for later tests.
    OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).DeleteValue(L"Maximize Offscreen Windows");
}

namespace {

class OneWayPopup : public NQPopupWnd {
public:
    explicit OneWayPopup(NQSizingMode mode) : m_mode(mode) {}
    NQSizingMode GetSizingMode() const override { return m_mode; }

private:
    NQSizingMode m_mode;
};

}  // namespace

// Resizing one way only: the other way is held at the present size, and its edges show the arrow.
TEST_F(Popup, SizedOneWayHoldsTheOtherAndShowsItsCursors) {
    // System cursors loaded without a module are shared, so the same handle comes back each time
    // and can be compared with what GetCursor returns.
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // The edge is one that the mode holds still, such as the top for WidthOnly; the corner is the
    // cursor that both tested corners show, a straight arrow along the free way instead of a
    // diagonal one.
    struct Case {
        NQSizingMode mode;
        int32_t edge;
        HCURSOR corner;
    };
    for (const auto& [mode, edge, corner] :
         {Case{NQSizingMode::WidthOnly, HTTOP, ::LoadCursorW(nullptr, IDC_SIZEWE)},
          Case{NQSizingMode::HeightOnly, HTLEFT, ::LoadCursorW(nullptr, IDC_SIZENS)}}) {
        OneWayPopup popup(mode);
        ASSERT_TRUE(popup.Create(&host, {300, 200}));
        const NQSize size = popup.GetWindowRect().Size();
        // Starts zeroed, so a limit equal to the present size can only come from the handler.
        // Equal minimum and maximum are what hold that way still.
        MINMAXINFO info{};
        popup.OnGetMinMaxInfo(&info);
        if (mode == NQSizingMode::WidthOnly) {
            EXPECT_EQ(info.ptMinTrackSize.y, size.cy);
            EXPECT_EQ(info.ptMaxTrackSize.y, size.cy);
        } else {
            EXPECT_EQ(info.ptMinTrackSize.x, size.cx);
            EXPECT_EQ(info.ptMaxTrackSize.x, size.cx);
        }
        for (const int32_t hitTest : {HTTOPLEFT, HTBOTTOMRIGHT}) {
            EXPECT_TRUE(popup.OnSetCursor(&popup, hitTest, WM_MOUSEMOVE));
            EXPECT_EQ(::GetCursor(), corner);
        }
        EXPECT_TRUE(popup.OnSetCursor(&popup, edge, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), arrow);
    }
}
