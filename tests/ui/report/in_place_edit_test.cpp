/*
 * Edits cells in place with real clicks and keys, and checks when the editor opens, where it sits,
 * which cell it goes to next and whether its value is stored. The fixture's constructor fills a
 * list of three columns and thirty rows and turns editing on. Tests then open an editor either by
 * clicking or through Open, and end it with a key, a click elsewhere, a scroll or EndEdit. Since
 * input and closing are handled through messages, most checks pump the queue until the expected
 * state appears. Where nothing should happen, a test pumps for a fixed time and then looks.
 */
#include <chrono>

#include "ui/controls/combo/combo_box.h"
#include "ui/edit/window/edit_ctrl.h"
#include "ui/report/editing/universal_edit.h"
#include "ui/report/list_fixture.h"

using namespace std::chrono_literals;

class InPlaceEdit : public ListTest {
protected:
    InPlaceEdit() {
        AddColumns(3);
        AddRows(30);
        list->SetEditingEnabled(true);
        PumpMessages();
    }

    // The row is inferred from the selection: the edited row must be the only one selected, so a
    // move that left the old row selected would fail here too.
    [[nodiscard]] bool IsEditing(int32_t row, int32_t column) {
        return list->GetEditor() && list->GetEditedColumn() == column && Row(row)->IsSelected() &&
               list->GetSelectedItems().GetCount() == 1;
    }
    // Waits until the control inside the editor has the focus, as keys typed earlier would go
    // elsewhere. A failed ASSERT leaves only this helper, and the calling test runs on.
    void Open(int32_t row, int32_t column) {
        ASSERT_TRUE(list->BeginEditCell(Row(row), column));
        ASSERT_TRUE(PumpUntil([&] { return list->GetEditor() && list->GetEditor()->GetEditor()->HasFocus(); }));
    }
    [[nodiscard]] std::wstring Cell(int32_t row, int32_t column) { return Row(row)->GetCellText(column).GetString(); }
};

TEST_F(InPlaceEdit, ASlowSecondClickOnACellOpensTheEditorAndADoubleClickDoesNot) {
    int32_t activations = 0;
    list->AddCallback(&host, NQReportCtrl::kItemActivated, [&] { ++activations; });
    ClickAt(CellPoint(2, 1));
    // The pause keeps the two clicks from being joined into a double click.
    PumpFor(800ms);
    ClickAt(CellPoint(2, 1));
    EXPECT_FALSE(list->GetEditor());  // Not before a double click has had its chance.
    ASSERT_TRUE(PumpUntil([&] { return list->GetEditor() != nullptr; }));
    EXPECT_TRUE(IsEditing(2, 1));
    EXPECT_EQ(list->GetEditor()->GetValue(), NQString(L"r2 c1"));
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !list->GetEditor(); }));

    ClickAt(CellPoint(4, 2));
    PumpFor(800ms);
    DoubleClickAt(CellPoint(4, 2));
    PumpFor(400ms);
    EXPECT_FALSE(list->GetEditor());
    // Only the double click activates an item; the two slow clicks before it must not have
    // counted.
    EXPECT_EQ(activations, 1);
}

TEST_F(InPlaceEdit, ACutCellShowsNoWholeTextWhileAnEditorIsOpen) {
    Row(5)->SetCellText(L"a cell text that is far too long for a column of a hundred pixels", 1);
    Open(1, 1);
    // Cell 5, 1 is cut and would normally show its whole text, but the editor open in row 1 holds
    // that back.
    MoveMouseTo(CellPoint(5, 1, 20));
    PumpFor(300ms);
    EXPECT_FALSE(IsTooltipShown());

    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !list->GetEditor(); }));
    // Another x than before, so that the mouse really moves and the tooltip gets a new chance.
    MoveMouseTo(CellPoint(5, 1, 24));
    EXPECT_TRUE(PumpUntil(IsTooltipShown)) << "once the editor is gone";
}

TEST_F(InPlaceEdit, EscapeDropsTheValueEnterStoresItAndLeavingStoresOnlyAChange) {
    Open(1, 1);
    TypeText(L"typed");
    TapKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !list->GetEditor(); }));
    EXPECT_EQ(Cell(1, 1), L"r1 c1");
    EXPECT_TRUE(list->commits.empty());

    Open(1, 1);
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !list->GetEditor(); }));
    ASSERT_EQ(list->commits.size(), 1U);  // Even unchanged.

    Open(1, 2);
    // The editor is left with its value untouched, so the count of commits stays at the one made
    // by Enter.
    ClickAt(CellPoint(5, 0));
    ASSERT_TRUE(PumpUntil([&] { return !list->GetEditor(); }));
    EXPECT_EQ(list->commits.size(), 1U);

    Open(1, 2);
    TypeText(L"changed");
    ClickAt(CellPoint(5, 0));
    ASSERT_TRUE(PumpUntil([&] { return !list->GetEditor(); }));
    EXPECT_EQ(Cell(1, 2), L"changed");
    EXPECT_TRUE(list->HasFocus());
}

// Column 0 may not be edited, so Tab from 3, 2 skips 4, 0 and lands on 4, 1, and Shift+Tab goes
// the same way back. Up, Down and Ctrl+Home change the row and keep the column.
TEST_F(InPlaceEdit, TabGoesToTheNextCellThatMayBeEdited) {
    list->editable = [](int32_t column) { return column != 0; };
    Open(3, 1);
    TapKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return IsEditing(3, 2); }));
    TapKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return IsEditing(4, 1); }));
    TapKeys({VK_SHIFT, VK_TAB});
    ASSERT_TRUE(PumpUntil([&] { return IsEditing(3, 2); }));
    TapKey(VK_DOWN);
    ASSERT_TRUE(PumpUntil([&] { return IsEditing(4, 2); }));
    TapKeys({VK_CONTROL, VK_HOME});
    ASSERT_TRUE(PumpUntil([&] { return IsEditing(0, 2); }));
    TapKey(VK_UP);
    // Row 0 has no row above it, so there is no change to wait for, only time to let a wrong move
    // show itself.
    PumpFor(100ms);
    EXPECT_TRUE(IsEditing(0, 2));
}

TEST_F(InPlaceEdit, WithNoOtherCellToGoToTheEditStays) {
    list->editable = [](int32_t column) { return column == 1; };
    list->DeleteAllItems();
    AddRows(1);
    Open(0, 1);
    // The only cell that may be edited is the one being edited, so the search comes round to it
    // and the editor stays open.
    TapKey(VK_TAB);
    PumpFor(100ms);
    EXPECT_TRUE(IsEditing(0, 1));
}

// The cell that the search starts from has gone, so the search never comes back to it.
TEST_F(InPlaceEdit, TheSearchForAnotherCellEndsFromACellThatIsGone) {
    list->editable = [](int32_t) { return false; };
    // The search takes its start from the remembered cell, which is why the cell is remembered
    // before its row is removed.
    list->RememberCell(list->ScreenToClient(CellPoint(6, 1)));
    list->RemoveItem(Row(6));
    // The keys count as handled although no cell can be edited; a search that waited to meet its
    // start again would hang here.
    for (const uint32_t key : {VK_TAB, VK_LEFT, VK_RIGHT})
        EXPECT_TRUE(list->MoveEdit(key));
    EXPECT_FALSE(list->GetEditor());
}

TEST_F(InPlaceEdit, AScrollEndsTheEditButTheWheelIsIgnored) {
    Open(2, 1);
    TypeText(L"kept");
    MoveMouseTo(CellPoint(8, 0));
    TurnWheel(-1);
    PumpFor(100ms);
    EXPECT_TRUE(list->GetEditor());
    EXPECT_EQ(list->GetDisplayedScroll().y, 0);

    // Unlike the wheel, a scroll set by the program closes the editor before the call returns and
    // stores what was typed.
    list->SetScrollPosition(kKeepScroll, 40, NQScrollMotion::Jump);
    EXPECT_FALSE(list->GetEditor());
    EXPECT_EQ(Cell(2, 1), L"kept");
}

TEST_F(InPlaceEdit, TheEditorStaysInsideTheItemsArea) {
    const NQRect area = list->GetItemsArea();
    // Takes rows 0, 7, 14, 21 and 28, so the editor is tried from the top of the list down to near
    // its end.
    for (int32_t row = 0; row < 30; row += 7) {
        Open(row, 2);
        const NQRect editor = list->GetEditor()->GetRectInParent();
        EXPECT_TRUE(area.Contains(editor)) << row;
        EXPECT_GE(editor.Height(), list->GetItemViewRect(*Row(row)).Height());
        list->EndEdit(NQEditEndReason::Escape);
    }
}

TEST_F(InPlaceEdit, AnEditorWithoutAWindowTakesAndGivesNoValue) {
    CUniversalEditCtrl editor;
    // Creation fails without a parent, and the object must still bear having its value set and
    // read: the set value is dropped and the reads come back empty.
    EXPECT_FALSE(editor.CreateEdit(nullptr));
    editor.SetValue(L"lost");
    EXPECT_TRUE(editor.GetValues().IsEmpty());
    EXPECT_TRUE(editor.GetValue().IsEmpty());
    EXPECT_EQ(editor.GetEditor(), nullptr);
}

TEST_F(InPlaceEdit, EachKeyTakesTheEditToItsRow) {
    struct Case {
        uint32_t key;
        int32_t from;
        int32_t to;
    };
    // The page step depends on the height of the window, so it is asked for instead of being
    // written into the cases.
    const int32_t page = list->CountVisibleRows().GetPageStep();
    // Moves that would leave the list stop at its ends: Page Up from row 3 gives 0, Page Down from
    // 28 gives 29 and Up from 0 stays. A key that means no move, such as F5, leaves the edit in
    // its row.
    const Case cases[] = {
        {VK_RETURN, 3, 4}, {VK_DOWN, 3, 4},        {VK_UP, 3, 2},    {VK_UP, 0, 0},     {VK_HOME, 7, 0},
        {VK_END, 7, 29},   {VK_NEXT, 3, 3 + page}, {VK_PRIOR, 3, 0}, {VK_NEXT, 28, 29}, {VK_F5, 3, 3},
    };
    for (const auto& [key, from, to] : cases) {
        Open(from, 1);
        EXPECT_TRUE(list->MoveEdit(key));
        EXPECT_TRUE(IsEditing(to, 1)) << key << " from " << from;
        // Closes the editor so that the next case starts from its own row and not from where this
        // one ended.
        list->EndEdit(NQEditEndReason::Escape);
    }
    Open(29, 1);
    EXPECT_TRUE(list->MoveEdit(VK_DOWN));  // Past the last row the selection is edited again.
    EXPECT_TRUE(IsEditing(29, 1));
    list->EndEdit(NQEditEndReason::Escape);

    list->SetKeyboardMovesEdit(false);
    Open(3, 1);
    // False tells the caller that the key was not used, and the open edit is left as it was.
    EXPECT_FALSE(list->MoveEdit(VK_DOWN));
    EXPECT_TRUE(IsEditing(3, 1));
}

TEST_F(InPlaceEdit, AControlMayEditOnTheFirstClick) {
    list->SetEditOnFirstClick(true);
    ClickAt(CellPoint(5, 2));
    ASSERT_TRUE(PumpUntil([&] { return list->GetEditor() != nullptr; }));
    EXPECT_TRUE(IsEditing(5, 2));
    list->editable = [](int32_t column) { return column != 0; };
    // Column 0 can no longer be edited, so this click closes the open editor without opening
    // another.
    ClickAt(CellPoint(6, 0));
    ASSERT_TRUE(PumpUntil([&] { return !list->GetEditor(); }));
    ClickAt(CellPoint(7, 0, 20));  // A cell that may not be edited is selected.
    PumpFor(400ms);
    EXPECT_FALSE(list->GetEditor());
    EXPECT_TRUE(Row(7)->IsSelected());
}

namespace {

// A timer procedure gets no pointer to data of the caller's, so the work to be done is handed over
// here.
std::function<void()> g_duringDropDown;

void CALLBACK RunDuringDropDown(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    // The work is taken out before it runs, so a further timer message finds nothing and it cannot
    // run twice.
    if (const auto run = std::exchange(g_duringDropDown, nullptr))
        run();
}

}  // namespace

// The drop-down runs a modal loop, in which anything may happen to the list.
TEST_F(InPlaceEdit, AComboBoxOpensAtOnceAndTheListMayGoWhileItIsOpen) {
    NQStringArray choices;
    for (const wchar_t* choice : {L"one", L"two", L"three"})
        choices.Add(choice);
    // The combo box gets the list as its parent, so removing the list while the drop-down is open
    // takes the ground from under the editor as well.
    list->makeEditor = [&] {
        auto editor = std::make_unique<CUniversalEditCtrl>();
        if (editor->CreateComboBox(list, NQComboStyle::PickOnly))
            editor->SetValue(L"two", &choices);
        return editor;
    };
    bool wasOpen = false;
    // Runs from the timer while BeginEditCell is still on the stack: it notes that the drop-down
    // is open, then removes the list whose method is running.
    g_duringDropDown = [&] {
        wasOpen = list->GetEditor() && static_cast<NQComboBox*>(list->GetEditor()->GetEditor())->IsDropDownOpen();
        host.RemoveControl(list);
    };
    ::SetTimer(nullptr, 0, 200, RunDuringDropDown);
    // The plain pointer cannot tell that the list is gone; this one becomes empty. After the call
    // below, the list must not be touched.
    const NQWndPtr weak(list);
    // Returns only once the drop-down's loop has ended. False means that there is no editor, here
    // because the list went away meanwhile.
    EXPECT_FALSE(list->BeginEditCell(Row(2), 1));
    EXPECT_TRUE(wasOpen);
    EXPECT_FALSE(weak);
    // Gives messages still in the queue a chance to arrive after the list has gone.
    PumpFor(100ms);
}

TEST_F(InPlaceEdit, ATallerEditorGrowsAboutItsCellAndAtTheBottomUpwards) {
    Open(3, 1);
    NQRect cell = list->GetCellRect(*Row(3), 1);
    NQRect editor = list->GetEditor()->GetRectInParent();
    ASSERT_LT(editor.Height(), 2 * cell.Height());
    // The two middles may differ by a pixel, as an odd difference in height cannot be halved
    // evenly.
    EXPECT_NEAR((editor.top + editor.bottom) / 2.0, (cell.top + cell.bottom) / 2.0, 1.0);
    EXPECT_EQ(editor.left, cell.left);
    list->EndEdit(NQEditEndReason::Escape);

    list->makeEditor = [this] {
        auto multiLine = std::make_unique<CUniversalEditCtrl>();
        if (multiLine->CreateEdit(list, kInPlaceMultiLine))
            multiLine->SetValue(L"several\nlines");
        return multiLine;
    };
    const int32_t last = list->GetRowCount() - 1;  // Below it the list cannot scroll far enough.
    Open(last, 1);
    cell = list->GetCellRect(*Row(last), 1);
    editor = list->GetEditor()->GetRectInParent();
    EXPECT_GE(editor.Height(), 2 * cell.Height());
    EXPECT_LE(editor.bottom, list->GetItemsArea().bottom);
    // Centred on the last row, the tall editor would reach past the items area, so it is pushed up
    // until it ends inside and starts above its cell.
    EXPECT_LT(editor.top, cell.top);
    EXPECT_GE(editor.top, list->GetItemsArea().top);
}

TEST_F(InPlaceEdit, ShowsAResizedAndMovedColumnWithACellBeingEdited) {
    const auto headerPoint = [&](int32_t x) {
        const NQRect header = list->GetHeader()->GetRectInParent();
        return list->ClientToScreen({x, (header.top + header.bottom) / 2});
    };
    // Widens column 0 by 60, from 100 to 160. Column 2 then spans 260 to 360, so the next drag
    // takes it at 310, its middle, and drops it at 20, on the left half of column 0, which puts it
    // first.
    DragMouse(headerPoint(kColumnWidth - 1), headerPoint(kColumnWidth + 59));
    DragMouse(headerPoint(2 * kColumnWidth + 110), headerPoint(20));
    ASSERT_EQ(Order(), (std::vector<int32_t>{2, 0, 1}));
    // Cells are still addressed by column number, so this is column 0 although it now stands
    // second.
    ClickAt(CellPoint(4, 0));
    PumpFor(800ms);
    ClickAt(CellPoint(4, 0));
    ASSERT_TRUE(PumpUntil([&] { return list->GetEditor() != nullptr; }));
    TypeText(L"edited in place");
    PumpMessages();
    host.UpdateWindow();
    Capture::OfClientArea(host.GetHwnd()).Save(L"report_list_editing");
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !list->GetEditor(); }));
    EXPECT_EQ(Cell(4, 0), L"edited in place");
    EXPECT_EQ(list->GetHeader()->GetColumn(0)->width, kColumnWidth + 60);
}
