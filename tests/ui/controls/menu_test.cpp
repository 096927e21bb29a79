// Popup menus run as a user runs them: by keyboard, by mouse, deep and long, and while their owner goes away; and the
// rules for their entries and their place on the screen, which need no window.

#include "ui/controls/controls_fixture.h"
#include "ui/controls/menu/menu_manager.h"
#include "ui/controls/menu/menu_wnd.h"

namespace {

// The tests add an index to kRecent, giving 100 to 179 at most, and 1100 to 1159 for second
// entries, so these ids never meet the fixed ones below 100.
enum Command : uint32_t { kOpen = 10, kSave = 11, kLocked = 12, kSlow = 20, kFast = 21, kRecent = 100 };

class Menu : public ControlsTest {
protected:
    // The host window is open before a test body starts, so a menu has an owner, and
    // CenterOf(host) a place, from the first line.
    Menu() { OpenHost(); }

    // The usual file menu: a disabled entry first, and a sub-menu.
    NQMenu& FillFileMenu(NQMenuManager& menu) {
        // The key sequences in the tests rely on this order: the first Down passes Locked and
        // lands on Open, and Up from no selection wraps to Speed, the last entry.
        NQMenu& root = *menu.GetRootMenu(&host);
        root.AddItem(kLocked, L"Locked", kMenuDisabled);
        root.AddItem(kOpen, L"&Open");
        root.AddItem(kSave, L"Save", kMenuChecked);
        root.AddSeparator();
        NQMenu& speed = *root.AddSubMenu(L"Speed");
        speed.AddItem(kSlow, L"Slow");
        speed.AddItem(kFast, L"Fast");
        return root;
    }

    // Shows the menu at `at`, and runs `user` once its first level is up.
    NQMenu& FillFileMenu() { return FillFileMenu(manager); }

    NQMenuInfoEx Run(NQMenu& root, const NQPoint& at, std::function<void()> user) {
        return Run(manager, root, at, user);
    }
    // ShowModal returns only once the menu has ended, so the user's part is queued first and runs
    // from inside the menu's own message loop. It has to finish with a choice, with Esc or with
    // something else that ends the menu. The references it captures stay valid, because the caller
    // is still waiting in ShowModal.
    static NQMenuInfoEx Run(NQMenuManager& menu, NQMenu& root, const NQPoint& at, std::function<void()> user) {
        RunSoon([&root, user = std::move(user)] {
            // A failed ASSERT leaves only this callback, not the test; `user` is then skipped.
            ASSERT_TRUE(PumpUntil([&] { return root.IsOpen(); }));
            user();
        });
        return menu.ShowModal(at);
    }

    // Compares the whole text and returns the first match. A missing entry fails the test but
    // still yields a valid reference, the level's first entry, so the level must not be empty.
    [[nodiscard]] static NQMenuItem& ItemOf(NQMenu& level, const wchar_t* text) {
        for (NQMenuItem* item : level.GetItems()) {
            if (item->text == text)
                return *item;
        }
        ADD_FAILURE() << "no entry";
        return *level.GetItems()[0];
    }

    // Needs an open level, since the rectangle comes from its window; the result is in screen
    // coordinates, as the mouse helpers take them.
    [[nodiscard]] static POINT MiddleOf(NQMenu& level, const wchar_t* text) {
        const NQPoint center = level.GetWindow()->GetItemScreenRect(ItemOf(level, text)).Center();
        return {center.x, center.y};
    }

    NQMenuManager manager;
};

}  // namespace

TEST_F(Menu, TheKeyboardChoosesAndSkipsWhatIsDisabled) {
    struct Case {
        const char* keys;
        std::vector<int> taps;
        int32_t chosen;
    };
    // S starts both Save and Speed, so typing it only selects the first of them and Enter has to
    // follow, while O belongs to one entry and chooses at once. Right opens Speed with Slow
    // already selected, so the Down after it reaches Fast.
    for (const auto& [keys, taps, chosen] : {
             Case{"Down Enter", {VK_DOWN, VK_RETURN}, kOpen},
             Case{"Down Down Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, kSave},
             Case{"typing finds, Enter chooses", {'S', VK_RETURN}, kSave},
             Case{"Alt shows the mnemonics, and a unique one chooses", {VK_MENU, 'O'}, kOpen},
             Case{"Up wraps to the sub-menu, Right opens it, Down Enter", {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, kFast},
             // Home lands on the disabled entry; neither Enter nor Right chooses it.
             Case{"Home Enter Right Esc", {VK_HOME, VK_RETURN, VK_RIGHT, VK_ESCAPE}, NQMenuInfo::kNothingChosen},
             Case{"typing its letter, then Enter", {'L', VK_RETURN, VK_ESCAPE}, NQMenuInfo::kNothingChosen},
             Case{"Esc", {VK_ESCAPE}, NQMenuInfo::kNothingChosen},
         }) {
        SCOPED_TRACE(keys);
        // A manager for each case gives it a newly filled menu, with no selection or entries left
        // over from the case before.
        NQMenuManager menu;
        NQMenu& root = FillFileMenu(menu);
        const NQMenuInfoEx info = Run(menu, root, CenterOf(host), [&] {
            for (const int key : taps)
                TapKey(key);
        });
        EXPECT_EQ(info.id, chosen) << keys;
        if (chosen == kFast) {
            EXPECT_EQ(info.path, NQString(L"Speed\\Fast"));
        }
    }
}

TEST_F(Menu, TheMouseOpensSubMenusByRestingAndChoosesByClicking) {
    NQMenu& root = FillFileMenu();
    const NQMenuInfoEx info = Run(root, CenterOf(host), [&] {
        // Were this click taken as a choice, the menu would end here and the result would be
        // kLocked instead of kSlow.
        ClickAt(MiddleOf(root, L"Locked"));
        EXPECT_TRUE(root.IsOpen()) << "a disabled entry takes no click";

        MoveMouseTo(MiddleOf(root, L"Speed"));
        NQMenu& speed = *ItemOf(root, L"Speed").subMenu;
        // The cursor only rests on the entry, without a click, so the sub-menu may take a while to
        // open and is waited for.
        ASSERT_TRUE(PumpUntil([&] { return speed.IsOpen(); }));
        // Allows the sub-menu to overlap its parent by up to 4 pixels.
        EXPECT_GE(speed.GetWindowRect().left, root.GetWindowRect().right - 4) << "opens to the right";
        ClickAt(MiddleOf(speed, L"Slow"));
    });
    EXPECT_EQ(info.id, kSlow);
}

TEST_F(Menu, ALongMenuNearTheCornerStaysOnTheScreen) {
    NQMenu& root = *manager.GetRootMenu(&host);
    for (int i = 0; i < 60; ++i) {
        // The number in the text is one more than the index: "Recent script 60" has index 59, and
        // its entries have the ids 159 and 1159.
        const std::wstring text = L"Recent script " + std::to_wstring(i + 1);
        NQMenu& sub = *root.AddSubMenu(text.c_str());
        sub.AddItem(kRecent + i, L"Open");
        sub.AddItem(kRecent + 1000 + i, L"Open in the editor");
    }
    const NQRect screen = NQRect::OfSize({::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
    // The point lies 5 pixels from both edges of the primary screen, so the menu has room neither
    // to its right nor below.
    const NQMenuInfoEx info = Run(root, {screen.right - 5, screen.bottom - 5}, [&] {
        const NQRect rect = root.GetWindowRect();
        // The right and bottom edges are compared with <=, as a rectangle that ends exactly at the
        // screen's edge is still wholly on it.
        EXPECT_TRUE(screen.Contains(rect.TopLeft()) && rect.right <= screen.right && rect.bottom <= screen.bottom);
        EXPECT_GT(root.GetWindow()->GetMaxScrollOffset(), 0) << "sixty entries do not fit";

        // End goes to the last entry and scrolls it into view; Right opens it to the left.
        TapKey(VK_END);
        TapKey(VK_RIGHT);
        NQMenu& last = *ItemOf(root, L"Recent script 60").subMenu;
        ASSERT_TRUE(PumpUntil([&] { return last.IsOpen(); }));
        // To the left, the sub-menu's right edge meets the root's left edge, again with up to 4
        // pixels of overlap.
        EXPECT_LE(last.GetWindowRect().right, rect.left + 4);
        EXPECT_LE(last.GetWindowRect().bottom, screen.bottom);

        // A level that opened to the left swaps the two keys: Right leads out of it, Left back in.
        TapKey(VK_DOWN);
        TapKey(VK_RIGHT);
        EXPECT_TRUE(PumpUntil([&] { return !last.IsOpen(); }));
        TapKey(VK_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return last.IsOpen(); }));
        PumpMessages();
        Capture::OfScreen({screen.right - 500, screen.bottom - 400, screen.right, screen.bottom}).Save(L"menu_corner");
        // Down had moved to "Open in the editor", id 1159, before the level was closed. The
        // expected result is 159, so a level that opens again starts at its first entry.
        TapKey(VK_RETURN);
    });
    EXPECT_EQ(info.id, kRecent + 59);
}

TEST_F(Menu, EndsQuietlyWhenItsOwnerIsDestroyed) {
    NQMenu& root = FillFileMenu();
    // Starts as true so that the check at the end proves ShowModal wrote to it.
    bool quit = true;
    RunSoon([&] {
        ASSERT_TRUE(PumpUntil([&] { return root.IsOpen(); }));
        // Up and Right go into the sub-menu first, so the owner disappears while the keyboard is
        // below the root level.
        TapKey(VK_UP);
        TapKey(VK_RIGHT);
        host.Destroy();
    });
    // Called directly instead of through Run, which has no way to pass the flag. The anchor is a
    // rectangle without size at the host's centre.
    const NQMenuInfoEx info = manager.ShowModal(NQRect::At(CenterOf(host), {}), &quit);
    EXPECT_EQ(info.id, NQMenuInfo::kNothingChosen);
    EXPECT_FALSE(quit);
}

TEST_F(Menu, LooksRightAtBothScales) {
    for (const double scale : {1.0, 1.5}) {
        // The scale is set before the manager and its menu are made, so all of the menu is built
        // and measured at one scale.
        tools.SetScaleFactor(scale);
        NQMenuManager menu;
        NQMenu& root = *menu.GetRootMenu(&host);
        root.AddLabel(L"Script");
        root.AddItem(kOpen, L"&Open...\tCtrl+O");
        root.AddItem(kSave, L"Save\tCtrl+S", kMenuChecked);
        root.AddItem(kLocked, L"Export (not available)", kMenuDisabled);
        root.AddSeparator();
        NQMenu& speed = *root.AddSubMenu(L"Speed");
        speed.AddItem(kSlow, L"Slow");
        speed.AddItem(kFast, L"Fast", kMenuChecked);
        RunSoon([&] {
            ASSERT_TRUE(PumpUntil([&] { return root.IsOpen(); }));
            // Up from no selection goes to the last entry, the sub-menu, without stepping over the
            // others.
            TapKey(VK_UP);
            TapKey(VK_RIGHT);
            ASSERT_TRUE(PumpUntil([&] { return speed.IsOpen(); }));
            // IsOpen does not promise that the level has been painted; handling the queued
            // messages lets it paint before the capture.
            PumpMessages();
            const NQRect both = root.GetWindowRect().Union(speed.GetWindowRect()).Inflated(8, 8);
            EXPECT_LE(speed.GetWindowRect().right, ::GetSystemMetrics(SM_CXSCREEN)) << scale;
            Capture::OfScreen(both).Save(scale == 1.0 ? L"menu_scale_1" : L"menu_scale_1_5");
            // One Esc closes the sub-menu and the second the root, which lets ShowModal return.
            TapKey(VK_ESCAPE);
            TapKey(VK_ESCAPE);
        });
        std::ignore = menu.ShowModal(host.ClientToScreen({20, 20}));
    }
}

TEST_F(Menu, ShowsMultiLineEntriesAndAnEmptyLevelAsNotAvailable) {
    NQMenu& root = *manager.GetRootMenu(&host);
    root.AddItem(kOpen, L"Open the script that was playing when the player last closed, and carry on from there",
                 kMenuMultiLine);
    NQMenu& empty = *root.AddSubMenu(L"Recent scripts");
    const NQMenuInfoEx info = Run(root, CenterOf(host), [&] {
        // The first Down selects the long entry, the second the sub-menu, and Right opens it.
        TapKey(VK_DOWN);
        TapKey(VK_DOWN);
        TapKey(VK_RIGHT);
        ASSERT_TRUE(PumpUntil([&] { return empty.IsOpen(); }));
        // Nothing was added to this level, yet once open it holds one disabled entry, found in the
        // same list as ordinary entries.
        ASSERT_EQ(empty.GetItems().GetCount(), 1);
        EXPECT_EQ(empty.GetItems()[0]->text, NQString(L"n/a"));
        EXPECT_TRUE(empty.GetItems()[0]->Has(kMenuDisabled));
        const NQRect multiLine = root.GetItems()[0]->itemRect;
        // Two lines would not be enough. With text 16 high and insets of 4 in all, a single row is
        // 20 and the limit 40; two lines make 36, three make 52.
        EXPECT_GT(multiLine.Height(), 2 * root.GetItems()[1]->itemRect.Height()) << "the long text wraps";
        PumpMessages();
        Capture::OfScreen(root.GetWindowRect().Union(empty.GetWindowRect()).Inflated(4, 4)).Save(L"menu_multi_line");
        // Enter on the disabled entry must choose nothing; the two Escs then close the sub-menu
        // and the root.
        TapKey(VK_RETURN);
        TapKey(VK_ESCAPE);
        TapKey(VK_ESCAPE);
    });
    EXPECT_EQ(info.id, NQMenuInfo::kNothingChosen);
}

// A step is the height of an entry's text, without the rows' insets of 2 pixels above and below it.
TEST_F(Menu, OneWheelNotchScrollsALongMenuByThreeTextHeights) {
    NQMenu& root = *manager.GetRootMenu(&host);
    for (int i = 0; i < 80; ++i)
        root.AddItem(kRecent + i, (L"Script " + std::to_wstring(i + 1)).c_str());
    const NQMenuInfoEx info = Run(root, CenterOf(host), [&] {
        NQMenuWnd& window = *root.GetWindow();
        // Without room to scroll, the wheel would move nothing and the offsets below would prove
        // nothing.
        ASSERT_GT(window.GetMaxScrollOffset(), 0);
        // The distance between two neighbouring tops is a full row, insets included, whatever the
        // font's height.
        const int32_t row = ItemOf(root, L"Script 2").itemRect.top - ItemOf(root, L"Script 1").itemRect.top;
        MoveMouseTo(MiddleOf(root, L"Script 3"));
        TurnWheel(-1);
        constexpr int32_t kRowInsets = 2 * 2;
        // With rows of 20 the text is 16 high, so a notch scrolls by 48 and not by 60.
        EXPECT_EQ(window.GetScrollOffset(), 3 * (row - kRowInsets));
        TurnWheel(1);
        EXPECT_EQ(window.GetScrollOffset(), 0);
        TapKey(VK_ESCAPE);
    });
    EXPECT_EQ(info.id, NQMenuInfo::kNothingChosen);
}

namespace {

// Fills each level as it first opens, and counts the entries that keep the menu open.
class LazyFiller final : public INQMenuManagerCallback {
public:
    void FillSubMenu(const NQMenuInfoEx& info) override {
        // Copies the path into a string of its own, so the list stays valid after `info` is gone.
        fills.emplace_back(info.path.View());
        // Only the level named Scripts gets an entry. It is added during the call, so it is there
        // to be selected when the level shows.
        if (info.level && info.path == NQString(L"Scripts"))
            static_cast<NQMenu*>(info.level)->AddItem(kSlow, L"Slow Waves");
    }
    // Collects ids in the order of the calls, repeats included, so that a test can tell two
    // invocations from one.
    void OnItemInvoked(NQMenuItem& item) override { invoked.push_back(item.id); }

    std::vector<std::wstring> fills;
    std::vector<int32_t> invoked;
};

}  // namespace

TEST_F(Menu, FillsLevelsAsTheyOpenAndKeepsOpenForEntriesThatAskIt) {
    LazyFiller filler;
    NQMenu& root = *manager.GetRootMenu(&host, &filler);
    root.AddItem(kSave, L"Toggle", kMenuStaysOpen);
    root.AddSubMenu(L"Scripts");
    const NQMenuInfoEx info = Run(root, CenterOf(host), [&] {
        // Down selects Toggle and each Enter invokes it, leaving the menu open and the selection
        // in place. The next Down therefore reaches Scripts, Right opens it on Slow Waves, and the
        // last Enter chooses that and ends the menu.
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
        TapKey(VK_RETURN);
        EXPECT_TRUE(root.IsOpen());
        TapKey(VK_DOWN);
        TapKey(VK_RIGHT);
        TapKey(VK_RETURN);
    });
    // Toggle appears twice and kSlow not at all: an entry that ends the menu is reported by
    // ShowModal's result, not by this callback.
    EXPECT_EQ(filler.invoked, (std::vector<int32_t>{kSave, kSave}));
    // Asks only that Scripts is among the fills, so calls for other levels, such as the root, do
    // not matter.
    EXPECT_THAT(filler.fills, testing::Contains(L"Scripts"));
    EXPECT_EQ(info.id, kSlow);
    EXPECT_EQ(info.path, NQString(L"Scripts\\Slow Waves"));
}

TEST_F(Menu, AnInnerMenuLeavesTheOuterOneRunning) {
    NQMenu& root = FillFileMenu();
    int32_t innerChoice = 0;
    const NQMenuInfoEx info = Run(root, CenterOf(host), [&] {
        // A second manager runs its own modal loop inside the callback of the first, so two
        // ShowModal calls are active at once, and the inner one has to return before the outer
        // menu gets its keys.
        NQMenuManager inner;
        NQMenu& innerRoot = *inner.GetRootMenu(&host);
        innerRoot.AddItem(kFast, L"Fast");
        // Queued before the inner ShowModal, which blocks; the keys wait until the inner menu is
        // open, as they would otherwise reach the outer one.
        RunWhen([&] { return innerRoot.IsOpen(); },
                [] {
                    TapKey(VK_DOWN);
                    TapKey(VK_RETURN);
                });
        innerChoice = inner.ShowModal(root.GetWindowRect().TopLeft() + NQPoint(40, 40)).id;
        EXPECT_TRUE(root.IsOpen());
        // This Down lands on Open, the first enabled entry, which shows that the inner menu's keys
        // did not move the outer selection. Had they done so, it would land on Save.
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    });
    EXPECT_EQ(innerChoice, kFast);
    EXPECT_EQ(info.id, kOpen);
}

// A path names its sub-menus from the root down; the result of an entry names them again.
TEST(MenuModel, AddsAPathOnceAndTheResultNamesTheWholePath) {
    NQMenuManager manager;
    NQMenu& root = *manager.GetRootMenu({});
    // The first pass creates View, Zoom and In; the second finds all three and adds nothing. The
    // 42 is the entry's user value, read back below.
    for (int pass = 0; pass < 2; ++pass)
        root.AddItemByPath(7, L"View\\Zoom\\In", 0, 42);
    root.AddItem(8, L"Plain");
    // Plain is already an ordinary entry, so this path cannot go through it, and nothing is added.
    root.AddItemByPath(9, L"Plain\\Deeper");
    // The second of two separators in a row is dropped, which brings the count to three.
    root.AddSeparator();
    root.AddSeparator();
    ASSERT_EQ(root.GetItems().GetCount(), 3) << "View, Plain and one separator";
    EXPECT_EQ(root.GetItems()[1]->subMenu, nullptr) << "an entry without a sub-menu takes no path";

    NQMenu& zoom = *root.GetItems()[0]->subMenu->GetItems()[0]->subMenu;
    ASSERT_EQ(zoom.GetItems().GetCount(), 1);
    const NQMenuItem& in = *zoom.GetItems()[0];
    // Given only the entry and the level that holds it, FillInfo finds the names of the levels
    // above, so the texts and values cover View, Zoom and In.
    const NQMenuInfoEx info = NQMenuManager::FillInfo(&in, &zoom);
    EXPECT_EQ(info.path, NQString(L"View\\Zoom\\In"));
    EXPECT_EQ(info.pathTexts.GetCount(), 3);
    EXPECT_EQ(info.pathValues.GetCount(), 3);
    EXPECT_EQ(info.GetUserValue(), 42);
    EXPECT_EQ(info.id, 7);
    EXPECT_EQ(info.level, &zoom);

    // The text goes into a fixed buffer whose last place is the terminator, so it is cut to one
    // less than the capacity, while entryText keeps all 2000 characters.
    const std::wstring longText(2000, L'x');
    root.AddItem(10, longText.c_str());
    const NQMenuInfoEx cut = NQMenuManager::FillInfo(root.GetItems().GetLast(), &root);
    EXPECT_EQ(std::wcslen(cut.text), NQMenuInfo::kTextCapacity - 1);
    EXPECT_EQ(cut.entryText.GetLength(), 2000);
}

TEST(MenuModel, GivesEachEntryWithoutAMnemonicItsFirstFreeCharacter) {
    NQMenuManager manager;
    NQMenu& root = *manager.GetRootMenu({});
    // Save has marked S, so "stop" moves on to t. Open gets o, as "O&ne" marks its n, and Options,
    // finding o taken, gets p. The text that begins with a tab has nothing before it to mark and
    // stays as it is.
    for (const wchar_t* text : {L"&Save", L"stop", L"\tTab", L"Open", L"Options", L"O&ne"})
        root.AddItem(1, text);
    root.AssignMnemonics();
    std::vector<std::wstring> shown;
    for (const NQMenuItem* item : root.GetItems())
        shown.emplace_back(item->displayText.View());
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"&Save", L"s&top", L"\tTab", L"&Open", L"O&ptions", L"O&ne"}))
        << "marked letters count in lower case, and a tab ends the search";
}

// On a monitor of 1000 x 800; a menu is at most three quarters of its height.
TEST(MenuPlacement, HangsBelowItsAnchorOrStandsAboveItAndOpensLeftWhereThereIsMoreRoom) {
    // Three quarters of 800 is 600, so the menu asked to be 1000 high comes out 600 high, from 120
    // to 720.
    constexpr NQRect kMonitor{0, 0, 1000, 800};
    constexpr NQSize kSize{200, 300};
    const NQRect entry{100, 200, 300, 220};
    const NQRect entryAtTheRight{850, 200, 990, 220};
    // A sub-menu 200 wide fits on either side of this entry, at 700 to 900 or at 300 to 500, so
    // the direction in the request decides. Beside the entry at the right only the left has room,
    // as 990 + 200 goes past 1000.
    const NQRect entryInTheMiddle{500, 200, 700, 220};
    using enum NQMenuDirection;
    struct Case {
        const char* what;
        // After the size come the height limit, where 0 adds none, the distance a sub-menu is
        // raised above its entry's top, so that 200 becomes 197, the direction to prefer, and
        // whether to shorten the menu instead of pushing it up.
        NQMenuPlaceRequest request;
        NQRect rect;
        NQMenuDirection direction;
    };
    // Near the bottom, 720 + 300 passes 800, so the menu stands above its anchor, from 400 to 700.
    // A menu of 700 is first cut to 600; from 320 it would end at 920 and above the anchor only
    // 300 are free, so it moves up by 120 to start at 200. With shortening it stays at 320 and
    // keeps 480. At the right edge, 900 + 200 passes 1000, so its right side lines up with the
    // anchor's at 950.
    for (const auto& [what, request, rect, direction] : {
             Case{"below", {kMonitor, {100, 100, 150, 120}, kSize}, {100, 120, 300, 420}, Right},
             Case{"at the right edge", {kMonitor, {900, 100, 950, 120}, kSize}, {750, 120, 950, 420}, Left},
             Case{"near the bottom", {kMonitor, {100, 700, 150, 720}, kSize}, {100, 400, 300, 700}, Right},
             Case{"tall", {kMonitor, {100, 100, 150, 120}, {200, 1000}}, {100, 120, 300, 720}, Right},
             Case{"with a height limit", {kMonitor, {100, 100, 150, 120}, kSize, 250}, {100, 120, 300, 370}, Right},
             Case{"pushed up by what does not fit",
                  {kMonitor, {100, 300, 150, 320}, {200, 700}},
                  {100, 200, 300, 800},
                  Right},
             Case{"shortened instead",
                  {kMonitor, {100, 300, 150, 320}, {200, 700}, 0, 0, Right, true},
                  {100, 320, 300, 800},
                  Right},
             Case{
                 "beside its entry", {kMonitor, NQSubMenuAnchor(entry), {200, 100}, 0, 3}, {300, 197, 500, 297}, Right},
             Case{"left of its entry",
                  {kMonitor, NQSubMenuAnchor(entryAtTheRight), {200, 100}, 0, 3},
                  {650, 197, 850, 297},
                  Left},
             Case{"left again after a left one",
                  {kMonitor, NQSubMenuAnchor(entryInTheMiddle), {200, 100}, 0, 3, Left},
                  {300, 197, 500, 297},
                  Left},
             Case{"right where it fits",
                  {kMonitor, NQSubMenuAnchor(entryInTheMiddle), {200, 100}, 0, 3, Right},
                  {700, 197, 900, 297},
                  Right},
         }) {
        const NQMenuPlace place = NQPlaceMenu(request);
        EXPECT_EQ(place.rect, rect) << what;
        // The direction is a result of its own, since a further level can be asked to go on the
        // same way, as in the case of a left one after a left one.
        EXPECT_EQ(place.direction, direction) << what;
    }
}
