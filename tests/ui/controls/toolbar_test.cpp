// The toolbar under the mouse: commands, menus, and the states that refuse them; and how its items are stored and
// named.

#include "runtime/app/settings.h"
#include "ui/controls/bar/bar.h"
#include "ui/controls/controls_fixture.h"
#include "ui/controls/menu/menu_manager.h"

namespace {

// The first four are ids of toolbar items. kFullScreen is the one entry of the menu that
// ShowItemMenu builds, so finding it in commands proves that such a menu was opened and ended by a
// choice.
enum Command : int32_t { kPlay = 1, kStop = 2, kView = 3, kPresets = 4, kFullScreen = 30 };

// A toolbar that keeps a record of what it was made to run. Plain items arrive through
// OnItemCommand and menu items through ShowItemMenu, and both append to commands, so a test can
// compare one list for content and order.
class PlayerBar : public NQBar {
public:
    // The tests lean on this order: the settings test removes Stop as index 1, and the overflow
    // test expects Presets to be the last hidden item.
    void FillDefaultItems(NQBarItemArray& items, int32_t) override {
        items.RemoveAll();
        items.Add({.kind = NQBarItemKind::Command, .caption = L"Play", .id = kPlay, .image = 0, .tooltip = L"Play"});
        items.Add({.kind = NQBarItemKind::Command, .caption = L"Stop", .id = kStop, .image = 1});
        items.Add({.kind = NQBarItemKind::Separator});
        items.Add({.kind = NQBarItemKind::Menu, .caption = L"View", .id = kView});
        items.Add({.kind = NQBarItemKind::DropDown, .caption = L"Presets", .id = kPresets, .image = 2});
    }
    // Stop is the one item refused. The fixture also uses it as a sign that the states have been
    // asked for, since it turns disabled only then.
    uint32_t GetCommandState(const NQBarItem& item) override {
        return item.id == kStop ? kBarCommandDisabled : kBarCommandNormal;
    }
    void OnItemCommand(const NQBarItem& item, NQBarActivation) override { commands.push_back(item.id); }
    // Runs a whole menu before it returns, with the message loop of ShowModal inside it. Anything
    // can happen to the toolbar meanwhile, including its deletion, so members may be touched
    // afterwards only once the probe has been asked.
    void ShowItemMenu(int32_t, const NQBarItem&, const NQRect& anchor, NQBarActivation) override {
        // Counted before the menu opens, so that a test waiting for a certain count together with
        // an open menu knows which menu it has in front of it.
        ++menusShown;
        NQMenuManager manager;
        manager.GetRootMenu(this)->AddItem(kFullScreen, L"Full Screen");
        // Has to exist before ShowModal, as it must witness a deletion that happens during that
        // call.
        const NQWndDeleteProbe probe(this);
        const int32_t chosen = manager.ShowModal(anchor).id;
        if (probe.IsAlive())
            commands.push_back(chosen);
    }

    // Gives screen coordinates, which is what the mouse helpers take. The id must belong to an
    // item, because the index found is used unchecked, and the item must be laid out: one hidden
    // by overflow has an empty rectangle and so no middle to click.
    [[nodiscard]] POINT MiddleOf(int32_t id) {
        const int32_t index = GetItems().FindIndex([id](const NQBarItem& item) { return item.id == id; });
        const NQPoint center = ClientToScreenRect(GetItems()[index].rect).Center();
        return {center.x, center.y};
    }
    [[nodiscard]] int32_t IndexOf(int32_t id) {
        return GetItems().FindIndex([id](const NQBarItem& item) { return item.id == id; });
    }

    // The name and version come from members so that a test can set them between construction and
    // Create.
    NQString GetSettingsName(int32_t) override { return settingsName; }
    NQString GetVersionText() override { return version; }

    std::vector<int32_t> commands;
    int menusShown = 0;
    NQString settingsName;
    NQString version = L"1.0.0";
};

class Toolbar : public ControlsTest {
protected:
    // Puts one toolbar at the top of the host and returns only when Stop is disabled. Without that
    // wait a test could click Stop while it still has its initial state.
    Toolbar() {
        auto created = std::make_unique<PlayerBar>();
        created->Create(&host);
        bar = host.AdoptControl(std::move(created)).Get();
        // The layout reads bar when it runs, not when it is set, so a test that replaces
        // host.layout or bar later is not tied to the value of this moment.
        host.layout = [this](CLayoutHelper& helper) { host.PlaceTop(bar, helper); };
        OpenHost();
        // A paint asks for the commands' states once they are a second old.
        EXPECT_TRUE(PumpUntil([&] {
            // Redraws on each poll so that some paint falls after that second; a single early one
            // could leave Stop enabled until the wait runs out.
            bar->Redraw();
            return bar->GetItems()[bar->IndexOf(kStop)].IsDisabled();
        }));
    }

    // Owned by the host. The test that removes the toolbar sets this to null, and uses that as its
    // sign that the removal took place.
    PlayerBar* bar = nullptr;
};

}  // namespace

TEST_F(Toolbar, RunsACommandOnceForAPressAndReleaseOnIt) {
    ClickAt(bar->MiddleOf(kPlay));
    EXPECT_EQ(bar->commands, std::vector<int32_t>{kPlay});

    // A later press elsewhere that ends over the same button runs nothing.
    const NQRect rect = bar->GetWindowRect();
    // Three pixels inside the right edge lies beyond the last item, so the press starts on no
    // button.
    MoveMouseTo({rect.right - 3, rect.top + rect.Height() / 2});
    PressMouse();
    MoveMouseTo(bar->MiddleOf(kPlay));
    ReleaseMouse();
    MoveMouseTo(bar->MiddleOf(kPlay));
    // The same rule for the middle button, from the other side: pressed on Play but let go off it,
    // it runs nothing. The second release over Play has no press of its own to complete.
    PressMouse(MouseButton::Middle);
    MoveMouseTo({rect.right - 3, rect.top + rect.Height() / 2});
    ReleaseMouse(MouseButton::Middle);
    MoveMouseTo(bar->MiddleOf(kPlay));
    ReleaseMouse(MouseButton::Middle);
    EXPECT_EQ(bar->commands, std::vector<int32_t>{kPlay});
}

TEST_F(Toolbar, ADisabledCommandRunsNeitherByClickNorByActivation) {
    ClickAt(bar->MiddleOf(kStop));
    // The activation reports true although nothing runs, so its result must not be read as "the
    // command was run"; the empty list is what shows the refusal.
    EXPECT_TRUE(bar->ActivateItem(bar->IndexOf(kStop), NQBarActivation::Press));
    EXPECT_EQ(bar->commands, std::vector<int32_t>{});
}

namespace {

// Searches the top-level windows by class, so it tells that some menu is open but not which. Tests
// with two menus in a row need menusShown as well.
bool IsMenuOpen() {
    const HWND menu = ::FindWindowW(L"Talvex Menu Class", nullptr);
    return menu && ::IsWindowVisible(menu);
}

}  // namespace

TEST_F(Toolbar, AMenuItemOpensItsMenuUnderIt) {
    const auto menuIsOpen = IsMenuOpen;
    // Set up before the click, since ShowModal holds on until the menu ends and the keys that end
    // it must therefore come from inside its loop.
    RunWhen(menuIsOpen, [&] {
        // Lets the menu finish painting before the screen is captured.
        PumpMessages();
        const NQRect area = bar->GetWindowRect();
        Capture::OfScreen({area.left, area.top, area.left + 300, area.bottom + 60}).Save(L"toolbar_menu");
        // Nothing is selected when the menu opens by mouse: Down goes to the first entry, here the
        // only one, and Return chooses it.
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    });
    ClickAt(bar->MiddleOf(kView));
    ASSERT_TRUE(PumpUntil([&] { return !bar->commands.empty(); }));
    EXPECT_EQ(bar->commands, std::vector<int32_t>{kFullScreen});
}

TEST_F(Toolbar, MovingOntoAnotherMenuButtonWhileAMenuIsOpenOpensThatOne) {
    RunWhen(IsMenuOpen, [&] {
        // Armed while the first menu is still open, so an open menu alone would be true at once
        // and the keys would go to the wrong one. The count of 2 holds the keys back until the
        // menu of Presets is being shown.
        RunWhen([&] { return bar->menusShown == 2 && IsMenuOpen(); },
                [] {
                    TapKey(VK_DOWN);
                    TapKey(VK_RETURN);
                });
        MoveMouseTo(bar->MiddleOf(kPresets));
    });
    ClickAt(bar->MiddleOf(kView));
    // Waits for two entries because each ShowItemMenu call adds its own result: first the one of
    // View, which was left, then the one of Presets.
    ASSERT_TRUE(PumpUntil([&] { return bar->commands.size() == 2; }));
    EXPECT_EQ(bar->menusShown, 2);
    EXPECT_EQ(bar->commands, (std::vector<int32_t>{NQMenuInfo::kNothingChosen, kFullScreen}))
        << "the first menu ends with nothing chosen";
}

TEST_F(Toolbar, LooksRightWithAndWithoutCaptionsAtBothScales) {
    for (const double scale : {1.0, 1.5}) {
        TestHostWnd window;
        PlayerBar* bars[2] = {};
        for (PlayerBar*& bar : bars) {
            auto created = std::make_unique<PlayerBar>();
            created->Create(&window);
            bar = window.AdoptControl(std::move(created)).Get();
        }
        // Only the second bar shows all captions; the first keeps the default mode and serves as
        // the measure for the width compared below.
        bars[1]->SetTextMode(NQBarTextMode::All);
        window.layout = [&](CLayoutHelper& helper) {
            for (PlayerBar* bar : bars)
                window.PlaceTop(bar, helper);
        };
        tools.SetScaleFactor(scale);
        // The window grows with the scale: 420 x 90 at 1.0 becomes 630 x 135 at 1.5, so both
        // pictures show the same share of the bars.
        window.Open({100, 100, 100 + static_cast<int32_t>(420 * scale), 100 + static_cast<int32_t>(90 * scale)});
        // These bars are new and have not asked for their states yet, so the wait of the fixture
        // has to be repeated for them.
        ASSERT_TRUE(PumpUntil([&] {
            bars[1]->Redraw();
            return bars[1]->GetItems()[bars[1]->IndexOf(kStop)].IsDisabled();
        }));
        MoveMouseTo(bars[1]->MiddleOf(kPlay));
        PumpMessages();
        Capture::OfWindow(window.GetHwnd()).Save(scale == 1.0 ? L"toolbar_scale_1" : L"toolbar_scale_1_5");
        EXPECT_GT(bars[1]->GetItems()[bars[1]->IndexOf(kPlay)].rect.Width(),
                  bars[0]->GetItems()[bars[0]->IndexOf(kPlay)].rect.Width())
            << "the caption takes room";
        // Takes the cursor off the window so that the next scale does not start with a button
        // under the mouse.
        MoveMouseTo({0, 0});
    }
}

// The menu belongs to the window, which stays, and the user ends it.
TEST_F(Toolbar, OutlivesItsMenuBeingLeftWhenTheToolbarIsDeleted) {
    // Deletes the toolbar while its ShowItemMenu is still on the stack. The keys then end the
    // menu, ShowModal returns into a method of a deleted object, and only the probe keeps it from
    // writing to commands.
    RunWhen(IsMenuOpen, [&] {
        host.RemoveControl(bar);
        bar = nullptr;
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    });
    ClickAt(bar->MiddleOf(kView));
    EXPECT_TRUE(PumpUntil([&] { return bar == nullptr && !IsMenuOpen(); }));
    // One more click checks that the host still handles the mouse after losing the control that
    // opened the menu.
    ClickAt(CenterOf(host));
}

TEST_F(Toolbar, ItemsThatDoNotFitGoIntoTheOverflowMenu) {
    bar->SetTextMode(NQBarTextMode::All);
    host.layout = [this](CLayoutHelper& helper) {
        // Scale(90) is too narrow for all the captions, which forces items out of the bar.
        host.PlaceChild(bar, NQRect::At(helper.remaining.TopLeft(), {Scale(90), bar->GetIdealSize().cy}));
    };
    host.RecalcLayout(true);
    PumpMessages();
    const int32_t overflow =
        bar->GetItems().FindIndex([](const NQBarItem& item) { return item.kind == NQBarItemKind::Overflow; });
    ASSERT_NE(overflow, NQBar::kNoItem);
    // A hidden item stays in the array, with its id, and is marked by an empty rectangle.
    EXPECT_TRUE(bar->GetItems()[bar->IndexOf(kPresets)].rect.IsEmpty());

    RunWhen(IsMenuOpen, [&] {
        PumpMessages();
        const HWND menu = ::FindWindowW(L"Talvex Menu Class", nullptr);
        RECT rect{};
        ::GetWindowRect(menu, &rect);
        Capture::OfScreen({rect.left - 100, rect.top - 30, rect.right + 10, rect.bottom + 10})
            .Save(L"toolbar_overflow");
        // The overflow menu does not pass through ShowItemMenu, so menusShown is still 0 while it
        // is open. It becomes 1 when Presets, chosen by End and Return, opens its own menu. This
        // must be armed before those keys are sent.
        RunWhen([&] { return bar->menusShown == 1 && IsMenuOpen(); },
                [] {
                    TapKey(VK_DOWN);
                    TapKey(VK_RETURN);
                });
        TapKey(VK_END);
        TapKey(VK_RETURN);
    });
    const NQPoint center = bar->ClientToScreenRect(bar->GetItems()[overflow].rect).Center();
    ClickAt({center.x, center.y});
    EXPECT_TRUE(PumpUntil([&] { return !bar->commands.empty(); }));
    EXPECT_EQ(bar->commands, std::vector<int32_t>{kFullScreen}) << "the last hidden item, a menu, runs its menu";
}

TEST_F(Toolbar, KeepsItsItemsInTheSettingsUntilItsVersionChanges) {
    // Leaves out the overflow button, which depends on the room the bar has and not on the stored
    // items, and writes a separator as a dash.
    const auto captions = [](PlayerBar& shown) {
        std::vector<std::wstring> texts;
        for (const NQBarItem& item : shown.GetItems()) {
            if (item.kind != NQBarItemKind::Overflow)
                texts.emplace_back(item.kind == NQBarItemKind::Separator ? L"-" : item.caption.View());
        }
        return texts;
    };
    const auto open = [&](const wchar_t* version) {
        auto created = std::make_unique<PlayerBar>();
        created->settingsName = L"Test Bar";
        created->version = version;
        created->Create(&host);
        return host.AdoptControl(std::move(created)).Get();
    };
    // Clears what an earlier run may have stored, or the first bar would not start from its
    // defaults.
    OpenSettingsKey(NQGetBarSettingsPath(L"Test Bar"), NQCreate::IfMissing).ClearValues();

    PlayerBar* first = open(L"1.0.0");
    const std::vector<std::wstring> defaults{L"Play", L"Stop", L"-", L"View", L"Presets"};
    EXPECT_EQ(captions(*first), defaults);
    // Removes Stop. Its absence marks the stored list in every bar opened later, while its return
    // marks the defaults.
    first->GetItems().RemoveAt(1);
    first->GetItems().Save(NQBar::kNoBarId);
    host.RemoveControl(first);

    // Three spellings of one version: commas count as dots, and a missing fourth part counts as 0.
    // All must find the stored items.
    for (const wchar_t* same : {L"1.0.0", L"1,0,0", L"1.0.0.0"}) {
        PlayerBar* again = open(same);
        EXPECT_EQ(captions(*again), (std::vector<std::wstring>{L"Play", L"-", L"View", L"Presets"})) << same;
        host.RemoveControl(again);
    }

    // A higher version drops the stored list in favour of the defaults, so Stop is back.
    PlayerBar* newer = open(L"1.1.0");
    EXPECT_EQ(captions(*newer), defaults);
}

TEST_F(Toolbar, ItsContextMenuRunsTheItemUnderTheCursor) {
    RunWhen(IsMenuOpen, [] {
        TapKey(VK_DOWN);
        TapKey(VK_RETURN);
    });
    ClickAt(bar->MiddleOf(kPlay), MouseButton::Right);
    EXPECT_TRUE(PumpUntil([&] { return !bar->commands.empty(); }));
    EXPECT_EQ(bar->commands, std::vector<int32_t>{kPlay});
}

namespace {

// The text stands before the clock so that the clock does not begin at the left edge, and a bar
// can end in the middle of it.
class ClockBar : public NQBar {
public:
    void FillDefaultItems(NQBarItemArray& items, int32_t) override {
        items.RemoveAll();
        items.Add({.kind = NQBarItemKind::Text, .caption = L"Now"});
        items.Add({.kind = NQBarItemKind::Clock});
    }
};

}  // namespace

// A clock has the room of its widest time; cut by the overflow button, it goes rather than show part of the time.
TEST_F(Toolbar, AClockTakesTheRoomOfItsWidestTimeAndIsNeverCut) {
    auto created = std::make_unique<ClockBar>();
    created->Create(&host);
    ClockBar* clockBar = host.AdoptControl(std::move(created)).Get();
    // The layout reads this by reference, so setting it and calling clockRect again is enough to
    // resize the bar.
    int32_t width = 0;
    host.layout = [&](CLayoutHelper& helper) {
        host.PlaceChild(clockBar, NQRect::At(helper.remaining.TopLeft(), {width, bar->GetIdealSize().cy}));
    };
    const auto clockRect = [&] {
        host.RecalcLayout(true);
        // Called for its effect on the items' rectangles, which are read next; the size itself is
        // not needed.
        static_cast<void>(clockBar->GetIdealSize());
        const NQBarItemArray& items = clockBar->GetItems();
        // Looks the clock up on each call because its index changes: the overflow button is put in
        // front of it.
        return items[items.FindIndex([](const NQBarItem& item) { return item.kind == NQBarItemKind::Clock; })].rect;
    };

    width = Scale(300);
    const NQRect whole = clockRect();
    // Measured from a fixed wide time rather than the present one, so the room does not change as
    // the minutes pass. The remaining Scale(12) is padding.
    EXPECT_EQ(whole.Width(), NQMeasureText(L"12:42 PM", nullptr, kTextSingleLine | kTextMnemonics).cx + Scale(12));

    width = whole.left + Scale(16) + 40;
    ASSERT_GT(whole.right, width) << "the overflow button lands on the clock";
    EXPECT_TRUE(clockRect().IsEmpty());
    // The items are now the text, the overflow button and the hidden clock, in this order.
    EXPECT_EQ(clockBar->GetItems()[1].kind, NQBarItemKind::Overflow);
}

namespace {

// Names its commands as a command table would: with an ellipsis, a tab and a shortcut.
class NamingBar : public NQBar {
public:
    NQString GetCommandText(const NQBarItem& item) override { return item.id == kPlay ? L"Open...\tCtrl+O" : L""; }
    NQString GetMenuText(const NQBarItem& item) override { return item.id == kView ? L"&Window" : L""; }
};

}  // namespace

TEST(ToolbarItem, IsSavedAsATokenChainAndReadBackInBothFormats) {
    const NQBarItem open{.kind = NQBarItemKind::Command, .caption = L"Open", .id = 10001, .image = 1};
    // Each token is a length, a colon and that many characters, as in (5:10001). The first token
    // is the format, 2 here; caption, id, image, flags and tooltip can be recognised behind it by
    // their values.
    EXPECT_EQ(open.ToText(), NQString(L"(1:2)(1:2)(4:Open)(5:10001)(0:)(1:1)(1:0)(0:)"));
    // The length counts the minus sign too, so -1 has length 2.
    EXPECT_THAT(NQBarItem{}.ToText().View(), testing::HasSubstr(L"(2:-1)"));

    NQBarItem read;
    ASSERT_TRUE(read.FromText(L"(1:2)(1:3)(7:Presets)(2:-1)(4:note)(1:4)(1:2)(6:Choose)"));
    EXPECT_EQ(read.ToText(), NQString(L"(1:2)(1:3)(7:Presets)(2:-1)(4:note)(1:4)(1:2)(6:Choose)"));
    // Format 1 has seven tokens where format 2 has eight, as it ends with the flags: here image 3,
    // then flags 2.
    ASSERT_TRUE(read.FromText(L"(1:1)(1:2)(4:Play)(1:7)(0:)(1:3)(1:2)"));
    EXPECT_EQ(read.caption, NQString(L"Play"));
    EXPECT_EQ(read.id, 7);
    EXPECT_EQ(read.flags, 2u);
    EXPECT_TRUE(read.tooltip.IsEmpty()) << "the first format has no tooltip";
    // Apart from the leading 3 this is shaped like format 2, so the format number alone must cause
    // the refusal, before any field is written.
    EXPECT_FALSE(read.FromText(L"(1:3)(1:2)(4:Stop)(1:8)(0:)(1:3)(1:2)(0:)"));
    EXPECT_EQ(read.caption, NQString(L"Play")) << "a text of another format leaves the item alone";
}

TEST(ToolbarItem, TakesItsCaptionAndTooltipFromTheToolbar) {
    NamingBar bar;
    NQBarItemArray items(bar);
    items.Add({.kind = NQBarItemKind::Command, .caption = L"Play", .id = kPlay});
    items.Add({.kind = NQBarItemKind::Command, .caption = L"Stop", .id = kStop});
    items.Add({.kind = NQBarItemKind::Menu, .caption = L"View", .id = kView});
    items.Add({.kind = NQBarItemKind::Text, .caption = L"Now"});
    items.Validate();
    std::vector<std::pair<std::wstring, std::wstring>> texts;
    for (const NQBarItem& item : items)
        texts.emplace_back(item.caption.View(), item.tooltip.View());
    // Play shows each step: "Open...\tCtrl+O" loses ellipsis and shortcut for the caption, while
    // the tooltip keeps the ellipsis and puts the shortcut in brackets. "&Window" keeps its
    // mnemonic in the caption and loses it in the tooltip. Stop and Now use their own caption for
    // both.
    EXPECT_EQ(texts,
              (std::vector<std::pair<std::wstring, std::wstring>>{
                  {L"Open", L"Open... (Ctrl+O)"}, {L"Stop", L"Stop"}, {L"&Window", L"Window"}, {L"Now", L"Now"}}));
}
