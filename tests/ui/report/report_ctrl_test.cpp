/*
 * Drives a report control in a host window with simulated mouse and keyboard input, and checks
 * selection, expansion, typed search, scrolling and the callbacks the owner hears. The fixture
 * supplies the host, the control and the input helpers. Clicks and animations take effect while
 * messages are pumped, so tests wait with PumpUntil where the outcome arrives later. Callbacks are
 * recorded as strings of their codes; a test takes the earlier ones away before it counts new
 * ones.
 */
#include "ui/report/report_window.h"

#include <chrono>

#include "support/fixed_clock.h"

using namespace std::chrono_literals;
using ReportCtrl = ReportWindowTest;

TEST_F(ReportCtrl, ClicksSelectAndTheKeysMoveOn) {
    AddRows(5);
    NQReportCtrlItem* second = report->GetItemByOrdinal(1);

    ClickAt(PointOn(*second));
    ASSERT_TRUE(PumpUntil([&] { return second->IsSelected(); }));
    EXPECT_TRUE(report->HasFocus());
    // One click that changes the selection is heard once, with nothing else beside it.
    EXPECT_EQ(report->TakeCallbacks(), (std::vector<std::string>{"30"}));

    TapKey(VK_DOWN);
    EXPECT_TRUE(report->GetItemByOrdinal(2)->IsSelected() && !second->IsSelected());
    TapKey(VK_END);
    EXPECT_EQ(report->GetOnlySelectedItem(), report->GetItemByOrdinal(4));
    // End left the anchor on the last row, so Shift with Home spans all five.
    TapKeys({VK_SHIFT, VK_HOME});
    EXPECT_EQ(report->GetSelectedItems().GetCount(), 5);
    TapKey(VK_HOME);
    EXPECT_EQ(report->GetOnlySelectedItem(), report->GetItemByOrdinal(0));
    // Return is heard as the same "31" that a double click gives further down.
    TapKey(VK_RETURN);
    EXPECT_EQ(report->Heard("31"), 1u);
}

// Only the press that closed a context menu is no click; a list that has shown none takes one at once.
TEST_F(ReportCtrl, APressAsSoonAsTheControlIsMadeSelects) {
    // With the clock standing still, the press comes at the very time the control was made, so no
    // elapsed time can be what lets it through.
    const FixedClock clock;
    auto control = std::make_unique<TestReportCtrl>();
    control->Create(&host, kBounds);
    // The host owns the control from here on, and the reference stays usable as long as the host
    // keeps it.
    TestReportCtrl& fresh = *host.AdoptControl(std::move(control)).Get();
    NQReportCtrlItem* row = fresh.AddItem(L"Row");
    const NQRect text = row->LayoutParts(fresh).text;
    // Eight pixels into the text keeps the press off the parts to its left. The layout is in
    // client coordinates, the mouse needs screen ones.
    ClickAt(fresh.ClientToScreen({text.left + 8, (text.top + text.bottom) / 2}));
    EXPECT_TRUE(PumpUntil([&] { return row->IsSelected(); }));
}

TEST_F(ReportCtrl, ControlAndShiftChangeTheSelectionAroundTheAnchor) {
    AddRows(6);
    ClickAt(PointOn(*report->GetItemByOrdinal(1)));
    {
        // The key is held until the end of the block. Rows 1 to 3 are then selected, counted from
        // the anchor on row 1.
        const HeldKeys shift{VK_SHIFT};
        ClickAt(PointOn(*report->GetItemByOrdinal(3)));
    }
    EXPECT_EQ(report->GetSelectedItems().GetCount(), 3);
    {
        const HeldKeys control{VK_CONTROL};
        // Row 2 goes out and row 5 comes in, which leaves 1, 3 and 5. The count is 3 before and
        // after, hence the separate look at row 2.
        ClickAt(PointOn(*report->GetItemByOrdinal(2)));
        ClickAt(PointOn(*report->GetItemByOrdinal(5)));
    }
    EXPECT_EQ(report->GetSelectedItems().GetCount(), 3);
    EXPECT_FALSE(report->GetItemByOrdinal(2)->IsSelected());

    ClickAt(PointOn(*report->GetItemByOrdinal(4)));
    {
        // A toggle would leave nothing selected here, so the last selected row is kept.
        const HeldKeys control{VK_CONTROL};
        ClickAt(PointOn(*report->GetItemByOrdinal(4)));
    }
    EXPECT_TRUE(report->GetItemByOrdinal(4)->IsSelected()) << "the only selected item stays";
}

TEST_F(ReportCtrl, FromNothingSelectedAnArrowGoesToTheFirstItem) {
    AddRows(4);
    report->RecalcLayout();
    {
        const HeldKeys control{VK_CONTROL};
        EXPECT_TRUE(report->ProcessKey(VK_DOWN, NQReportCtrl::KeyKind::VirtualKey));
    }
    EXPECT_TRUE(report->GetSelectedItems().IsEmpty()) << "with Ctrl only the focus moves";
    EXPECT_EQ(report->GetFocusItem(), report->GetItemByOrdinal(0));

    report->DeleteAllItems();
    AddRows(4);
    // Right normally opens a branch, but with no item to start from it selects the first row as
    // Down would.
    EXPECT_TRUE(report->ProcessKey(VK_RIGHT, NQReportCtrl::KeyKind::VirtualKey));
    EXPECT_EQ(report->GetOnlySelectedItem(), report->GetItemByOrdinal(0));
}

TEST_F(ReportCtrl, TheExpandButtonOpensAndClosesWithoutSelecting) {
    NQReportCtrlItem* group = Add(L"Group");
    Add(L"Child", group);
    NQReportCtrlItem* after = Add(L"After");

    ClickAt(PointOnButton(*group));
    ASSERT_TRUE(PumpUntil([&] { return group->IsExpanded(); }));
    EXPECT_FALSE(group->IsSelected());
    // The opened child pushes this row down, and finding an item by a point has to follow the new
    // layout.
    EXPECT_EQ(report->ItemFromPoint(report->ScreenToClient(PointOn(*after))), after);
    ClickAt(PointOnButton(*group));
    EXPECT_TRUE(PumpUntil([&] { return !group->IsExpanded(); }));

    DoubleClickAt(PointOn(*after));
    EXPECT_TRUE(PumpUntil([&] { return report->Heard("31") == 1; }));
}

TEST_F(ReportCtrl, TheArrowsOpenAndCloseBranches) {
    NQReportCtrlItem* group = Add(L"Group");
    NQReportCtrlItem* child = Add(L"Child", group);
    // Selecting an item must not open it by itself, so that the arrow keys alone account for what
    // follows.
    report->SetAutoExpandSelection(false);
    ClickAt(PointOn(*group));

    TapKey(VK_RIGHT);
    EXPECT_TRUE(group->IsExpanded());
    TapKey(VK_DOWN);
    EXPECT_TRUE(child->IsSelected());
    // From a child, Left goes to the parent; a second Left closes that parent.
    TapKey(VK_LEFT);
    EXPECT_TRUE(group->IsSelected());
    TapKey(VK_LEFT);
    EXPECT_FALSE(group->IsExpanded());
}

TEST_F(ReportCtrl, TypingFindsTheItemsThatBeginSo) {
    for (const wchar_t* text : {L"Apple", L"Banana", L"Blueberry", L"Cherry", L"Bramble"})
        Add(text);
    ClickAt(PointOn(*report->GetItemByOrdinal(0)));

    // The b lands on Banana, and the l then narrows the search to Blueberry.
    TypeText(L"bl");
    EXPECT_EQ(report->GetOnlySelectedItem()->GetCellText(), L"Blueberry");
    // The space key is wanted as text while a search runs, so losing interest in it shows the
    // search has ended. Without the wait the next letter would be added to "bl".
    ASSERT_TRUE(PumpUntil([&] { return !report->WantsKey(VK_SPACE); })) << "the search times out";
    TypeText(L"b");
    EXPECT_EQ(report->GetOnlySelectedItem()->GetCellText(), L"Bramble");
    ASSERT_TRUE(PumpUntil([&] { return !report->WantsKey(VK_SPACE); }));
    TypeText(L"b");
    EXPECT_EQ(report->GetOnlySelectedItem()->GetCellText(), L"Banana") << "the same letter moves on, and wraps";

    const HeldKeys control{VK_CONTROL};
    // With Control held a letter is no search text; otherwise this c would have found Cherry.
    EXPECT_FALSE(report->ProcessKey(L'c', NQReportCtrl::KeyKind::Character));
    EXPECT_EQ(report->GetOnlySelectedItem()->GetCellText(), L"Banana");
}

TEST_F(ReportCtrl, SpaceTogglesTheCheckOfTheSelectedItem) {
    report->SetCheckBoxes(true);
    NQReportCtrlItem* item = Add(L"Checked");
    report->SetItemCheck(item, NQCheckState::Mixed);
    // Setting up the check may have been heard already, and just the two toggles below are to be
    // counted.
    report->TakeCallbacks();
    ClickAt(PointOn(*item));

    // Mixed goes to Checked first and from there to Unchecked.
    TapKey(VK_SPACE);
    EXPECT_EQ(item->GetCheck(), NQCheckState::Checked);
    TapKey(VK_SPACE);
    EXPECT_EQ(item->GetCheck(), NQCheckState::Unchecked);
    EXPECT_EQ(report->Heard("1004"), 2u);

    ClickAt(report->ClientToScreen(item->LayoutParts(*report).checkBox.Center()));
    EXPECT_TRUE(PumpUntil([&] { return item->GetCheck() == NQCheckState::Checked; }));
}

TEST_F(ReportCtrl, TheWheelScrollsSmoothlyAndHitsFollowWhatShows) {
    AddRows(300);
    report->RecalcLayout();
    ASSERT_TRUE(report->HasVerticalScrollbar());
    // The vertical bar takes its width from the items.
    EXPECT_LT(report->GetItemsArea().Width(), kBounds.right - kBounds.left);

    MoveMouseTo(report->ClientToScreen({100, 100}));
    TurnWheel(-3);
    // The position is already the goal of the scroll while the picture is still catching up, which
    // is why SettlesAt has to wait.
    const int32_t target = report->GetScrollPosition().y;
    EXPECT_GT(target, 0);
    EXPECT_TRUE(SettlesAt(target));
    // The pointer's height plus the scrolled distance, divided by the row height, gives the row.
    // With rows 20 high and a scroll of 60, it would be (100 + 60) / 20 = 8.
    const int32_t row = (100 + target) / report->GetItemHeight();
    EXPECT_EQ(report->ItemFromPoint({100, 100}), report->GetItemByOrdinal(row));

    TurnWheel(3);
    EXPECT_TRUE(SettlesAt(0));
}

TEST_F(ReportCtrl, AShortListHasNoBar) {
    AddRows(3);
    report->RecalcLayout();
    EXPECT_FALSE(report->HasVerticalScrollbar());
    EXPECT_EQ(report->GetItemsArea(), NQRect::OfSize({300, 200}));

    MoveMouseTo(report->ClientToScreen({100, 30}));
    TurnWheel(-3);
    EXPECT_EQ(report->GetScrollPosition(), (NQPoint{0, 0}));
}

TEST_F(ReportCtrl, PageKeysMoveByWhatShows) {
    AddRows(100);
    ClickAt(PointOn(*report->GetItemByOrdinal(0)));
    const int32_t page = report->CountVisibleRows().GetPageStep();
    TapKey(VK_NEXT);
    // Starting at row 0, the new ordinal equals the page step itself.
    EXPECT_EQ(report->GetOnlySelectedItem()->GetOrdinal(), page);
    // The row comes into view by an animated scroll, so its place is checked after that has ended.
    EXPECT_TRUE(PumpUntil([&] { return !report->IsAnimating(); }));
    EXPECT_TRUE(report->IsRectInView(report->GetOnlySelectedItem()->GetRect()));
}

TEST_F(ReportCtrl, ARightClickOpensAMenuForTheItemsAfterTheClick) {
    AddRows(5);
    ClickAt(PointOn(*report->GetItemByOrdinal(0)));
    ClickAt(PointOn(*report->GetItemByOrdinal(2)), MouseButton::Right);
    ASSERT_TRUE(PumpUntil([&] { return !report->menus.empty(); }));
    EXPECT_EQ(report->menus, (std::vector<int32_t>{1}));
    // Row 2 is only marked as drop target while the menu is up. The selection on row 0 survives,
    // and the mark is gone afterwards.
    EXPECT_TRUE(report->GetItemByOrdinal(0)->IsSelected()) << "the drop target stands in for the selection";
    EXPECT_FALSE(report->IsMenuOpen());
    EXPECT_EQ(report->GetDropTarget(), nullptr);
}

TEST_F(ReportCtrl, DeletingTheControlInTheMiddleOfAScrollStopsTheAnimation) {
    AddRows(500);
    report->RecalcLayout();
    // Just the vertical position changes; kKeepScroll leaves the other axis as it is.
    report->SetScrollPosition(kKeepScroll, 5000);
    ASSERT_TRUE(report->IsAnimating());
    PumpFor(30ms);

    host.RemoveControl(report);
    // The host has dropped the control, so the pointer must not be used again. Pumping on gives a
    // leftover animation step the chance to show itself.
    report = nullptr;
    PumpFor(100ms);
    EXPECT_EQ(host.GetControlCount(), 0);
}

TEST_F(ReportCtrl, TheFocusLeavingTellsTheOwner) {
    AddRows(2);
    ClickAt(PointOn(*report->GetItemByOrdinal(0)));
    report->TakeCallbacks();
    TestHostWnd other;
    // A second window takes the focus away from the control.
    other.Open({600, 100, 700, 200});
    EXPECT_TRUE(PumpUntil([&] { return report->Heard("1002") == 1; }));
}

TEST_F(ReportCtrl, PaintsATreeWithItsSelectionAndBars) {
    report->SetCheckBoxes(true);
    for (int32_t group = 0; group < 3; ++group) {
        NQReportCtrlItem* layer = Add(L"Layer");
        for (const wchar_t* text : {L"Starfield", L"Oscilloscope", L"Spectrum analyzer"})
            report->SetItemCheck(Add(text, layer), group == 1 ? NQCheckState::Checked : NQCheckState::Unchecked);
    }
    // These rows make the list longer than the window, which brings up the bar.
    AddRows(20, L"Effect ");
    NQReportCtrlItem* second = report->GetRoot()->GetChild(1);
    report->Expand(second);
    ClickAt(PointOn(*second->GetChild(1)));
    // A picture taken in the middle of a scroll would have the rows elsewhere than their layout
    // says.
    ASSERT_TRUE(PumpUntil([&] { return second->GetChild(1)->IsSelected() && !report->IsAnimating(); }));
    MoveMouseTo(PointOn(*report->GetRoot()->GetChild(2)));
    PumpMessages();

    const Capture picture = PaintedPicture(*report);
    picture.Save(L"report_tree");
    const NQRect selected = second->GetChild(1)->LayoutParts(*report).background;
    const NQListColors& colors = report->GetTheme().colors;
    // The picture and the theme order red and blue differently, hence the swap. The point near the
    // right edge and just under the top of the row stays clear of the text.
    EXPECT_NE(picture.At(selected.right - 30, selected.top + 2), NQSwapRedBlue(colors.background));
    // Child 4 follows the three layers and one effect row, and is neither selected nor under the
    // mouse.
    const NQRect plain = report->GetRoot()->GetChild(4)->LayoutParts(*report).background;
    EXPECT_EQ(picture.At(plain.right - 30, plain.top + 2), NQSwapRedBlue(colors.background));
    EXPECT_TRUE(report->HasVerticalScrollbar());
}

TEST_F(ReportCtrl, TheBarScrollsTheItems) {
    AddRows(200);
    report->RecalcLayout();
    const NQScrollbar* bar = report->GetScrollbars().GetVertical();
    ASSERT_TRUE(bar && bar->IsShown());
    const NQRect track = bar->GetRectInParent();
    // The list is at its top, so a point 30 above the end of the track lies below the thumb.
    ClickAt(report->ClientToScreen({track.Center().x, track.bottom - 30}));
    EXPECT_TRUE(PumpUntil([&] { return report->GetScrollPosition().y > 0 && !report->IsAnimating(); }));
    EXPECT_EQ(report->GetScrollPosition().y, bar->GetPos());
}

TEST_F(ReportCtrl, AMiddleClickCanSelectInsteadOfScrolling) {
    AddRows(5);
    report->SetMiddleClick(NQReportCtrl::MiddleClick::Selects);
    ClickAt(PointOn(*report->GetItemByOrdinal(3)), MouseButton::Middle);
    EXPECT_TRUE(PumpUntil([&] { return report->GetItemByOrdinal(3)->IsSelected(); }));
}
