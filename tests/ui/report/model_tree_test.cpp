/*
 * Checks the tree of items behind the report without mouse or key input. A test builds a
 * TestModel, hangs items under one another with Add, changes the tree and reads back the sibling
 * links, the selection, the expanded state or the recorded notices.
 */
#include "ui/report/test_model.h"

#include <algorithm>

TEST(ReportTree, AnItemLosesItsChildArrayWithItsLastChild) {
    TestModel model;
    NQReportCtrlItem* parent = model.Add(L"parent");
    NQReportCtrlItem* a = model.Add(L"a", parent);
    NQReportCtrlItem* b = model.Add(L"b", parent);

    // Two children make 0 and 1 the valid indices; the nearest misses on both sides give null.
    EXPECT_EQ(parent->GetChild(-1), nullptr);
    EXPECT_EQ(parent->GetChild(2), nullptr);
    EXPECT_TRUE(a->GetNext() == b && b->GetPrevious() == a && !a->GetPrevious() && !b->GetNext());
    EXPECT_EQ(a->GetChildArray(), nullptr);

    // Taking out a must also clear the back link of b, which would otherwise still point at the
    // removed item.
    ASSERT_TRUE(model.RemoveItem(a));
    EXPECT_EQ(b->GetPrevious(), nullptr);
    ASSERT_TRUE(model.RemoveItem(b));
    EXPECT_EQ(parent->GetChildArray(), nullptr);
    EXPECT_EQ(model.GetItemCount(), 1);
    EXPECT_FALSE(model.RemoveItem(b)) << "a stale item";

    // Without leave to create, the size of 10 has no effect. With it the array exists while still
    // empty, so HasChildren must go by the number of children, not by the presence of an array.
    EXPECT_EQ(parent->GetChildArray(NQCreate::No, 10), nullptr);
    const NQItemArray* made = parent->GetChildArray(NQCreate::IfMissing, 10);
    ASSERT_NE(made, nullptr);
    EXPECT_GE(made->GetAllocated(), 10);
    EXPECT_FALSE(parent->HasChildren());
    model.Add(L"c", parent);
    EXPECT_EQ(parent->GetChildArray(), made);
}

TEST(ReportTree, OnlyTheMapKeepsTextsBeyondTheFirstColumn) {
    for (const NQCellStorage storage : {NQCellStorage::Map, NQCellStorage::Single, NQCellStorage::Pool}) {
        TestModel model;
        model.SetCellStorage(storage);
        NQReportCtrlItem* item = model.Add(L"first");
        item->SetCellText(NQString(L"second"), 1);
        EXPECT_EQ(item->GetCellText(0), L"first");
        // Single and Pool drop the text for column 1, and reading it gives an empty string, not
        // the text of column 0.
        EXPECT_EQ(item->GetCellText(1), storage == NQCellStorage::Map ? L"second" : L"");

        item->SetCellText(NQString(), 0);
        EXPECT_EQ(item->GetCellText(0), L"");
        item->SetCellText(NQString(L"again"), 0);
        EXPECT_EQ(item->GetCellText(0), L"again");
    }
}

TEST(ReportTree, ATreeItemIsAsWideAsItsEstimatedTextAndChrome) {
    struct Case {
        const wchar_t* text;
        uint32_t flags;
        int32_t width;
    };
    TestModel model;  // An average character is 10 pixels wide.
    for (const auto& [text, flags, width] :
         {Case{L"0123456789", 0, 110 + 44}, Case{L"", kWidthBare, 0}, Case{L"0123456789", kWidthBare, 110},
          Case{std::wstring(70, L'x').c_str(), 0, 640}}) {
        // Ten characters of 10 pixels make 100, and the estimate adds 10; the 44 of chrome is left
        // out under kWidthBare. An empty text gets no addition, so bare it is 0 wide.
        EXPECT_EQ(model.Add(text)->GetIdealWidth(flags), width) << text;
    }
}

TEST(ReportTree, InsertsAtEachKindOfPosition) {
    TestModel model;
    NQReportCtrlItem* other = model.Add(L"other");
    NQReportCtrlItem* list = model.Add(L"list");
    for (const wchar_t* text : {L"a", L"b", L"b", L"c"})
        model.Add(text, list);
    // A sorted insert goes behind its equals. The mark of 1 tells this b from the two before it,
    // and finds it at index 5 once two more items stand in front.
    model.Add(L"b", list, NQItemPosition::kSorted)->SetUserData(1);
    model.Add(L"first", list, NQItemPosition::kFirst);
    model.Add(L"after a", list, NQItemPosition::After(list->GetChild(1)));
    // The predecessor named here has another parent, so the new item goes to the end of the list.
    model.Add(L"foreign", list, NQItemPosition::After(other));

    std::vector<std::wstring> texts;
    for (int32_t i = 0; i < list->GetChildCount(); ++i)
        texts.push_back(list->GetChild(i)->GetCellText().GetString());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"first", L"a", L"after a", L"b", L"b", L"b", L"c", L"foreign"}));
    EXPECT_EQ(list->GetChild(5)->GetUserData(), 1u) << "after the equal ones";
    EXPECT_EQ(model.GetItemCount(), 10);
}

TEST(ReportTree, AnnouncesARepaintBeforeEachChange) {
    TestModel model;
    NQReportCtrlItem* item = model.Add(L"item");
    model.Add(L"child", item);
    model.Expand(item);
    model.RemoveItem(item);

    // The whole sequence is compared, so a missing, extra or misplaced notice fails. Flags joined
    // by | arrive in one notice.
    EXPECT_EQ(model.changes, (std::vector<uint32_t>{kChangeRepaint, kChangeInserted, kChangeRepaint, kChangeInserted,
                                                    kChangeRepaint | kChangeInserted, kChangeExpansion, kChangeRemoved,
                                                    kChangeRepaint}));
}

TEST(ReportTree, RemovingTheSelectedItemSelectsANeighbour) {
    TestModel model;
    NQReportCtrlItem* parent = model.Add(L"parent");
    NQReportCtrlItem* first = model.Add(L"first", parent);
    NQReportCtrlItem* last = model.Add(L"last", parent);
    NQReportCtrlItem* nested = model.Add(L"nested", last);
    NQReportCtrlItem* only = model.Add(L"only", nested);

    model.SetSelectedItem(last);
    model.RemoveItem(last);
    // The removed item was the last child, so the selection falls back to the sibling before it.
    EXPECT_TRUE(first->IsSelected());

    NQReportCtrlItem* lone = model.Add(L"lone", first);
    NQReportCtrlItem* inner = model.Add(L"inner", lone);
    model.SetSelectedItem(inner);
    model.RemoveItem(inner);
    // An only child has no sibling to hand the selection to, so the parent gets it.
    EXPECT_EQ(model.GetSelectedItems().GetCount(), 1);
    EXPECT_TRUE(lone->IsSelected());
    (void)nested;
    (void)only;
}

TEST(ReportTree, DeletingAllItemsKeepsTheOptions) {
    TestModel model;
    model.SetCellStorage(NQCellStorage::Pool);
    model.SetSingleSelection(true);
    model.SetSelectedItem(model.Add(L"a"));
    model.DeleteAllItems();

    EXPECT_EQ(model.GetItemCount(), 0);
    // An anchor kept here would point at a deleted item.
    EXPECT_EQ(model.GetAnchorItem(), nullptr);
    EXPECT_TRUE(model.SingleSelection());
    EXPECT_EQ(model.Add(L"b")->GetCellText(), L"b");
}

TEST(ReportTree, ExpandingAnItemThatFillsNothingForgetsThatItCould) {
    TestModel model;
    NQReportCtrlItem* empty = model.Add(L"empty");
    empty->SetFlag(kItemFillsOnDemand);
    NQReportCtrlItem* filled = model.Add(L"filled");
    filled->SetFlag(kItemFillsOnDemand);
    model.onBeforeExpand = [&](NQReportCtrlItem& item) {
        // Filling only while there are no children keeps a repeated expansion from adding the
        // child twice.
        if (&item == filled && !item.HasChildren())
            model.Add(L"child", &item);
    };

    EXPECT_TRUE(model.Expand(empty));
    // The first attempt uses up the flag though nothing opens. The next one finds neither children
    // nor flag and returns false.
    EXPECT_FALSE(empty->IsExpanded() || empty->HasFlag(kItemFillsOnDemand));
    EXPECT_FALSE(model.Expand(empty));
    EXPECT_TRUE(model.Expand(filled));
    EXPECT_TRUE(filled->IsExpanded() && filled->HasChildren());

    model.canExpand = [](const NQReportCtrlItem&) { return false; };
    // The refusal covers closing too: the toggle would collapse this open item.
    EXPECT_FALSE(model.Expand(filled, NQExpandMode::Toggle));
    EXPECT_TRUE(filled->IsExpanded());
}

TEST(ReportTree, PathsRestoreWhatWasExpanded) {
    TestModel model;
    NQReportCtrlItem* a = model.Add(L"a");
    NQReportCtrlItem* b = model.Add(L"b", a);
    model.Add(L"c", b);
    NQReportCtrlItem* d = model.Add(L"d");
    model.Add(L"e", d);
    model.Expand(a);
    model.Expand(b);

    const NQStringArray state = model.SaveViewState();
    ASSERT_EQ(state.GetCount(), 4);
    // An item is named by the texts on the way down to it, joined by a backslash.
    EXPECT_EQ(state[3], L"a\\b");

    model.SetAllExpanded(false);
    // With d open and the others closed, restoring has to close what the state does not name as
    // well as open what it does.
    model.Expand(d);
    model.RestoreViewState(state, kRestoreTree);
    EXPECT_TRUE(a->IsExpanded() && b->IsExpanded() && !d->IsExpanded());
}

TEST(ReportTree, TypingTheSameLetterAgainMovesOn) {
    TestModel model;
    NQReportCtrlItem* apple = model.Add(L"Apple");
    NQReportCtrlItem* banana = model.Add(L"banana");
    NQReportCtrlItem* avocado = model.Add(L"avocado");
    NQReportCtrlItem* almond = model.Add(L"almond", banana);

    EXPECT_EQ(model.FindTypedItem(NQString(L"a"), nullptr), apple);
    // A single letter starts behind the given item, so Apple is not found again.
    EXPECT_EQ(model.FindTypedItem(NQString(L"a"), apple), avocado) << "the collapsed one is not searched";
    EXPECT_EQ(model.FindTypedItem(NQString(L"a"), avocado), apple) << "wraps";
    EXPECT_EQ(model.FindTypedItem(NQString(L"av"), avocado), avocado) << "a longer text starts at the item";
    EXPECT_EQ(model.FindTypedItem(NQString(L"x"), apple), nullptr);

    model.SetFindInCollapsed(true);
    // No item at the top begins with "al", so the search goes down into the closed banana.
    EXPECT_EQ(model.FindTypedItem(NQString(L"al"), apple), almond) << "deeper, at no match on the level";
}

TEST(ReportTree, EqualTextsSortByTheirPlaceInTheTree) {
    TestModel model;
    model.SetSortOrder(0, false);
    NQReportCtrlItem* first = model.Add(L"same");
    NQReportCtrlItem* second = model.Add(L"same");
    NQReportCtrlItem* other = model.Add(L"zebra");
    model.RecalcLayout(true);

    // The descending order turns the texts around but not the tie: of two equal ones the earlier
    // still comes first.
    EXPECT_LT(model.Compare(first, second), 0);
    EXPECT_LT(model.Compare(other, first), 0) << "descending";
}
