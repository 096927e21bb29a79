/*
 * Checks how a report model changes its selection and check marks, and when it refuses to. The
 * selection tests start from three plain rows, and the string they compare has one digit for each
 * item passed, 1 for selected. SetSelection answers false when it refuses or, as a rule, when
 * nothing changes, though the anchor and focus may still move. A parent opened only to show a
 * selected child closes again once the selection moves on, unless that is switched off.
 */
#include "ui/report/test_model.h"

class ReportSelection : public testing::Test {
protected:
    ReportSelection() {
        a = model.Add(L"a");
        b = model.Add(L"b");
        c = model.Add(L"c");
    }

    TestModel model;
    NQReportCtrlItem* a;
    NQReportCtrlItem* b;
    NQReportCtrlItem* c;
};

TEST_F(ReportSelection, ReplacesAddsTogglesAndClears) {
    EXPECT_TRUE(model.SetSelection(model.List({a, b})));
    EXPECT_EQ(model.Selected({a, b, c}), "110");
    EXPECT_TRUE(model.SetSelection(model.List({c}), NQSelectMode::Add));
    EXPECT_EQ(model.Selected({a, b, c}), "111");
    // With Toggle, Replace leaves the items outside the list alone: a and c go off and b stays.
    EXPECT_TRUE(model.SetSelection(model.List({a, c}), NQSelectMode::Replace, NQSelectState::Toggle));
    EXPECT_EQ(model.Selected({a, b, c}), "010");
    EXPECT_TRUE(model.SetSelection(model.List({b}), NQSelectMode::Add, NQSelectState::Deselect));
    EXPECT_EQ(model.Selected({a, b, c}), "000");

    model.SetSelection(model.List({a, b}));
    model.selectionChanges = 0;
    EXPECT_TRUE(model.ClearSelection());
    EXPECT_EQ(model.Selected({a, b, c}), "000");
    EXPECT_EQ(model.selectionChanges, 1);
    EXPECT_FALSE(model.ClearSelection());
    EXPECT_EQ(model.selectionChanges, 1);
}

TEST_F(ReportSelection, ASingleSelectionRefusesASecondItem) {
    model.SetSingleSelection(true);
    model.SetSelectedItem(a);
    // Two items are too many even for Replace, and Add would put a second one next to a; both
    // calls leave the selection as it was.
    EXPECT_FALSE(model.SetSelection(model.List({b, c})));
    EXPECT_FALSE(model.SetSelection(model.List({b}), NQSelectMode::Add));
    EXPECT_EQ(model.Selected({a, b, c}), "100");
    EXPECT_TRUE(model.SetSelection(model.List({b})));
    EXPECT_EQ(model.Selected({a, b, c}), "010");
}

TEST_F(ReportSelection, SelectingTheSelectedItemAgainOnlyMovesTheAnchor) {
    model.SetSelection(model.List({a, b}));
    model.selectionChanges = 0;
    // The item is selected already, so the answer is false and no change is reported. Once it is
    // flagged as reselectable, the same call answers true.
    EXPECT_FALSE(model.SetSelection(model.List({b}), NQSelectMode::Add));
    EXPECT_EQ(model.GetAnchorItem(), b);
    EXPECT_EQ(model.GetFocusItem(), b);
    EXPECT_EQ(model.selectionChanges, 0);

    b->SetFlag(kItemReselectable);
    EXPECT_TRUE(model.SetSelection(model.List({b}), NQSelectMode::Add));
}

TEST_F(ReportSelection, ASelectionFromAHookOfAnotherDoesNothing) {
    // Starts as true, so that false below proves the hook ran: selecting the child has to open its
    // collapsed parent first, and the selection tried from there is refused.
    bool nested = true;
    NQReportCtrlItem* parent = model.Add(L"parent");
    NQReportCtrlItem* child = model.Add(L"child", parent);
    model.onBeforeExpand = [&](NQReportCtrlItem&) { nested = model.SetSelectedItem(b); };
    model.SetSelectedItem(child);
    EXPECT_FALSE(nested);
    EXPECT_TRUE(child->IsSelected() && !b->IsSelected());
}

TEST_F(ReportSelection, AnItemCanRefuseToChange) {
    model.SetSelection(model.List({a}));
    model.canSelectItem = [&](const NQReportCtrlItem& item, bool select) {
        // The first item refuses both ways, the second only to be deselected.
        return &item != a && (select || &item != b);
    };
    EXPECT_TRUE(model.SetSelection(model.List({b, c})));
    EXPECT_EQ(model.Selected({a, b, c}), "111") << "a refuses to go";
    model.SetSelection(model.List({c}));
    EXPECT_EQ(model.Selected({a, b, c}), "111") << "b refuses to go as well";
}

TEST_F(ReportSelection, ExcludedItemsCanOnlyBeDeselected) {
    NQOwnedItem heading = model.CreateItem();
    // The heading comes in with its selected flag set. SelectAll leaves that as it is, but once
    // cleared, the heading can't be selected again.
    heading->SetFlag(kItemExcluded | kItemSelected);
    NQReportCtrlItem* excluded = model.InsertItem(std::move(heading));
    EXPECT_EQ(model.GetRowCount(), 3);

    model.SelectAll();
    EXPECT_EQ(model.Selected({a, b, c, excluded}), "1111");
    model.ClearSelection();
    model.SelectAll();
    EXPECT_EQ(model.Selected({a, b, c, excluded}), "1110");
}

TEST_F(ReportSelection, ARangeRunsFromTheAnchorInDisplayOrder) {
    // This item lies between the two ends of the range, but its parent is collapsed and automatic
    // expanding is off, so the range passes over it.
    NQReportCtrlItem* hidden = model.Add(L"hidden", b);
    model.SetAutoExpandSelection(false);
    model.SetSelectedItem(c);
    model.SelectRange(a);
    EXPECT_EQ(model.Selected({a, b, c, hidden}), "1110");
    EXPECT_EQ(model.GetAnchorItem(), c);
    EXPECT_EQ(model.GetFocusItem(), a);
}

// Every group of the script editor is called "Layer".
TEST_F(ReportSelection, WhatASelectionExpandedCollapsesEvenAmongSiblingsOfOneName) {
    NQReportCtrlItem* first = model.Add(L"Layer");
    NQReportCtrlItem* inFirst = model.Add(L"x", first);
    NQReportCtrlItem* second = model.Add(L"Layer");
    NQReportCtrlItem* inSecond = model.Add(L"y", second);
    // Expanded here before any selection, so leaving it must not close it, while the second group
    // is opened by a selection and does close. As both have one name, only the items themselves
    // tell them apart.
    model.Expand(first);

    model.SetSelectedItem(inSecond);
    EXPECT_TRUE(second->IsExpanded());
    model.SetSelectedItem(inFirst);
    EXPECT_TRUE(first->IsExpanded()) << "the user expanded it";
    EXPECT_FALSE(second->IsExpanded());

    model.SetAutoCollapse(false);
    model.SetSelectedItem(inSecond);
    model.SetSelectedItem(a);
    EXPECT_TRUE(second->IsExpanded());
}

TEST_F(ReportSelection, ADropTargetShowsInPlaceOfTheSelection) {
    model.SetSelection(model.List({a, b}));
    model.SetTrackDropTarget(true);
    EXPECT_TRUE(model.IsShownSelected(*a));

    model.MarkItem(c, NQReveal::No);
    EXPECT_FALSE(model.IsShownSelected(*a));
    EXPECT_TRUE(model.IsShownSelected(*c));
    // A target that is itself selected stands for the whole selection, so a shows as selected
    // again too.
    model.MarkItem(b, NQReveal::No);
    EXPECT_TRUE(model.IsShownSelected(*a) && model.IsShownSelected(*b) && !model.IsShownSelected(*c));

    model.RemoveItem(b);
    EXPECT_EQ(model.GetDropTarget(), nullptr);
}

TEST(ReportChecks, APropagatingParentShowsItsChildrenCombined) {
    TestModel model;
    model.SetCheckPropagation(true);
    NQReportCtrlItem* parent = model.Add(L"parent");
    NQReportCtrlItem* one = model.Add(L"one", parent);
    NQReportCtrlItem* two = model.Add(L"two", parent);
    NQReportCtrlItem* leaf = model.Add(L"leaf");

    model.SetItemCheck(parent, NQCheckState::Checked);
    EXPECT_TRUE(one->GetCheck() == NQCheckState::Checked && two->GetCheck() == NQCheckState::Checked);
    EXPECT_EQ(parent->GetCheck(), NQCheckState::Checked);

    model.SetItemCheck(two, NQCheckState::Unchecked);
    model.SetItemCheck(leaf, NQCheckState::Checked);
    EXPECT_EQ(model.ComputeCheckState(*model.GetRoot()), NQCheckState::Mixed);
    EXPECT_EQ(parent->GetCheck(), NQCheckState::Mixed);
    EXPECT_EQ(leaf->GetCheck(), NQCheckState::Checked) << "a leaf keeps its own state";

    // With its children gone the root computes as unchecked, whatever mark it is given; it isn't
    // treated like a leaf.
    model.DeleteAllItems();
    model.GetRoot()->SetCheck(NQCheckState::Checked);
    EXPECT_EQ(model.ComputeCheckState(*model.GetRoot()), NQCheckState::Unchecked);
}
