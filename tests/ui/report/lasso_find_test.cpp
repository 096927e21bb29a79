/*
 * Tests two ways of choosing rows: a band drawn with the right mouse button, and a text search
 * with its find bar. The band tests use the shared list fixture, drag the mouse step by step and
 * read the selection back as a string of ones and zeros. The search tests build their own small
 * tree, set the text, run a search in one of several modes and compare the texts of the selected
 * items. A search starts from the current selection, so the order of the searches within a test
 * matters.
 */
#include <chrono>

#include "ui/report/editing/find_toolbar.h"
#include "ui/report/list_fixture.h"

using namespace std::chrono_literals;

namespace {

// Leaves the button down, so that a test can look at the band while it is drawn; the test must
// release the button itself.
void DragWithRightButton(const NQPoint& from, const NQPoint& to) {
    constexpr int kSteps = 8;
    MoveMouseTo(from);
    PressMouse(MouseButton::Right);
    // Multiplying before dividing makes the last step land exactly on the target: from 90 to 60
    // the steps give 87, 83 and so on down to 60.
    for (int step = 1; step <= kSteps; ++step)
        MoveMouseTo({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
}

// As GetKeyState reads them.
void SetModifiers(std::initializer_list<int> keys) {
    // The whole key table is replaced, so keys that are not named count as up and an empty list
    // lets all of them go. The high bit, 0x80, marks a key as down.
    BYTE state[256] = {};
    for (const int key : keys)
        state[key] = 0x80;
    ::SetKeyboardState(state);
}

// One digit for each item in order, so "0010000000" means that only row 2 is selected.
[[nodiscard]] std::string SelectedRows(NQReportCtrlData& model) {
    std::string rows;
    for (const NQReportCtrlItem* item : model.Items())
        rows += item->IsSelected() ? '1' : '0';
    return rows;
}

}  // namespace

using Lasso = ListTest;

TEST_F(Lasso, ARightButtonBandSelectsTheRowsItTouches) {
    AddColumns(2);
    AddRows(10);
    PumpMessages();
    // The band runs from row 2 to row 4, and a row that it only partly covers is selected as well.
    DragWithRightButton(CellPoint(2, 1, 90), CellPoint(4, 1, 60));
    EXPECT_TRUE(list->IsLassoActive());
    ReleaseMouse(MouseButton::Right);
    EXPECT_FALSE(list->IsLassoActive());
    EXPECT_EQ(SelectedRows(*list), "0011100000");

    // With Shift, the band adds to the selection made before it: rows 2 to 4 stay and 8 to 6 join
    // them.
    SetModifiers({VK_SHIFT});
    DragWithRightButton(CellPoint(8, 1, 90), CellPoint(6, 1, 60));
    EXPECT_EQ(SelectedRows(*list), "0011101110");
    // Pulling the end back from row 6 to row 7 frees row 6 only; rows 2 to 4 were never the band's
    // to give back.
    MoveMouseTo(CellPoint(7, 1, 60));  // Shrinking gives back what it leaves.
    ReleaseMouse(MouseButton::Right);
    // The table outlasts the test on this thread, so Shift must be let go or later tests would see
    // it held.
    SetModifiers({});
    EXPECT_EQ(SelectedRows(*list), "0011100110");
}

TEST_F(Lasso, ACutCellShowsNoWholeTextWhileABandIsDrawnOverIt) {
    AddColumns(2);
    AddRows(10);
    Row(5)->SetCellText(L"a cell text that is far too long for a column of a hundred pixels", 1);
    PumpMessages();
    // The band ends over the cut cell in row 5, where the mouse would otherwise bring up the whole
    // text.
    DragWithRightButton(CellPoint(2, 1, 90), CellPoint(5, 1, 20));
    ASSERT_TRUE(list->IsLassoActive());
    PumpFor(300ms);
    EXPECT_FALSE(IsTooltipShown());

    ReleaseMouse(MouseButton::Right);
    MoveMouseTo(CellPoint(5, 1, 24));
    EXPECT_TRUE(PumpUntil(IsTooltipShown)) << "once the band is gone";
}

TEST_F(Lasso, TheLeftButtonStartsNoBand) {
    AddColumns(2);
    AddRows(10);
    PumpMessages();
    // The same kind of drag with the left button selects only the row where it began.
    DragMouse(CellPoint(2, 1, 90), CellPoint(5, 1, 60));
    EXPECT_FALSE(list->IsLassoActive());
    EXPECT_EQ(SelectedRows(*list), "0010000000");
}

TEST_F(Lasso, DraggingTheSelectionOffersAPictureOfItsRows) {
    AddColumns(2);
    AddRows(10);
    list->SetSelectedItem(Row(2));
    list->SetSelectedItem(Row(3), NQSelectMode::Add);
    PumpMessages();
    const NQPoint to = CellPoint(6, 1, 60);
    // The drag starts on row 3, which is already selected, so both selected rows are taken along
    // and the selection stays as it was.
    DragMouse(CellPoint(3, 1, 60), to);
    EXPECT_EQ(list->draggedItems, 2);
    EXPECT_EQ(SelectedRows(*list), "0011000000");

    NQOwned<INQImage> image;
    NQRect area;
    ASSERT_TRUE(list->GetWindowImage(image, area));
    const NQRect client = list->GetClientRect();
    EXPECT_EQ(image->GetSize(), NQSize(Scale(client.Width()), Scale(client.Height())));
    EXPECT_EQ(area, NQRect::At(list->ScreenToClient(to), client.Size())) << "held where the mouse is";
    // Only the dragged rows are drawn (and their grid lines, one pixel beyond); the rest of the picture is plain.
    const auto isPlain = [&](int32_t ordinal) {
        // A row is plain when its pixels all equal its top left one. Rows 0 and 5 are asked about
        // because neither touches the dragged rows 2 and 3, whose grid lines may reach into row 4.
        const NQRect row = list->GetItemViewRect(*Row(ordinal));
        const uint32_t first = image->GetPixel(row.left, row.top);
        for (int32_t y = row.top; y < row.bottom; ++y) {
            for (int32_t x = row.left; x < row.right; ++x) {
                if (image->GetPixel(x, y) != first)
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(isPlain(0));
    EXPECT_FALSE(isPlain(2));
    EXPECT_FALSE(isPlain(3));
    EXPECT_TRUE(isPlain(5));

    // The picture is drawn from the rows themselves, so with the rows gone there is none to give,
    // and the call returns false.
    list->DeleteAllItems();
    EXPECT_FALSE(list->GetWindowImage(image, area)) << "the dragged rows are gone";
}

TEST_F(Lasso, ABandBelowTheRowsScrollsUntilItIsLetGo) {
    AddColumns(2);
    AddRows(100);
    PumpMessages();
    // Twenty pixels under the items area: the mouse rests there, so the scrolling that follows has
    // to go on by itself.
    const NQPoint below = list->ClientToScreen({150, list->GetItemsArea().bottom + 20});
    DragWithRightButton(CellPoint(1, 1, 90), below);
    ASSERT_TRUE(PumpUntil([&] { return list->GetScrollPosition().y > 200; }));
    ReleaseMouse(MouseButton::Right);
    // A scroll already under way may still glide on after the release; the position is noted only
    // once it has come to rest.
    ASSERT_TRUE(PumpUntil([&] { return !list->IsAnimating(); }));
    const int32_t stopped = list->GetScrollPosition().y;
    PumpFor(200ms);
    EXPECT_EQ(list->GetScrollPosition().y, stopped);
    EXPECT_GT(list->GetSelectedItems().GetCount(), 10);
}

// Holds a tree of nine items: apple, berry and cherry, each with the children pear and apricot,
// whose texts repeat the parent's name, as in "apple pear". The host owns the tree after
// AdoptControl, and the pointer kept here only refers to it.
class Find : public ToolkitTest {
protected:
    Find() {
        host.Open();
        auto created = std::make_unique<NQReportCtrlEx>();
        created->Create(&host, host.GetClientRect());
        tree = host.AdoptControl(std::move(created)).Get();
        host.layout = [this](CLayoutHelper& helper) { host.PlaceFill(tree, helper); };
        host.RecalcLayout(true);
        for (const wchar_t* text : {L"apple", L"berry", L"cherry"}) {
            NQReportCtrlItem* top = tree->AddItem(text);
            for (const wchar_t* child : {L"pear", L"apricot"})
                tree->AddItem(NQString(text) + L" " + child, top);
        }
    }

    // The texts come in the order of the tree's selection, so a search for all matches can be
    // compared as a list.
    [[nodiscard]] std::vector<std::wstring> Selected() const {
        std::vector<std::wstring> texts;
        for (const NQReportCtrlItem* item : tree->GetSelectedItems())
            texts.emplace_back(item->GetCellText(0).GetString());
        return texts;
    }
    // Setting the text does not select anything by itself; the search that follows does, starting
    // from what is selected now.
    void Search(const wchar_t* text, NQFindMode mode) {
        tree->SetFindText(text);
        tree->FindItem(mode);
    }

    TestHostWnd host;
    NQReportCtrlEx* tree = nullptr;
};

TEST_F(Find, SearchesEveryItemAndWrapsOnce) {
    Search(L"b", NQFindMode::AsYouType);
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"berry"}));
    Search(L"be", NQFindMode::AsYouType);
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"berry"}));  // The match stays while it still matches.
    // An item matches by the start of its text, so "cherry pear" is passed over here.
    Search(L"cherry a", NQFindMode::Next);
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"cherry apricot"}));
    EXPECT_TRUE(tree->GetSelectedItems()[0]->GetParent()->IsExpanded());  // Brought into view.
    Search(L"a", NQFindMode::Next);
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"apple"}));  // From the end, on from the top.
    // "cherry apricot" holds an a but does not begin with one, so the search back from the bottom
    // goes on to "apple apricot".
    Search(L"a", NQFindMode::Previous);
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"apple apricot"}));  // From the top, on from the bottom.
    Search(L"berry", NQFindMode::All);
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"berry", L"berry pear", L"berry apricot"}));
    EXPECT_EQ(tree->GetSearchWords().GetCount(), 1);
    // A search without a match also clears the selection, so the old matches do not linger.
    Search(L"kiwi", NQFindMode::Next);
    EXPECT_TRUE(Selected().empty());
    Search(L"", NQFindMode::Next);
    EXPECT_TRUE(tree->GetSearchWords().IsEmpty());
}

TEST_F(Find, WithNothingSelectedAStepBackStartsAtTheVeryLastItem) {
    // With no selection to step back from, the search begins at the bottom, where "cherry apricot"
    // is the last item and matches at once.
    Search(L"c", NQFindMode::Previous);
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"cherry apricot"}));
}

TEST_F(Find, TheFindBarSearchesAsTheUserTypesAndCloses) {
    tree->ShowFindBar(true);
    tree->RecalcLayout();
    NQInPlaceFindToolbarWnd* bar = tree->GetFindBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRectInParent().bottom, tree->GetClientRect().bottom);
    // The bar takes its height from the rows, which must end above it; when it closes, they get
    // the room back.
    EXPECT_LE(tree->GetItemsArea().bottom, bar->GetRectInParent().top);
    bar->FocusField();
    TypeText(L"cher");
    ASSERT_TRUE(PumpUntil([&] { return Selected() == std::vector<std::wstring>{L"cherry"}; }));
    host.UpdateWindow();
    Capture::OfClientArea(host.GetHwnd()).Save(L"report_find_bar");

    tree->ShowFindBar(false);
    tree->RecalcLayout();
    EXPECT_EQ(tree->GetFindBar(), nullptr);
    EXPECT_EQ(tree->GetItemsArea().bottom, tree->GetClientRect().bottom);
}

TEST_F(Find, TheFindBarSaysWhetherTheSearchWrappedAndHowMuchItFound) {
    struct Case {
        const wchar_t* text;
        NQFindMode mode;
        const wchar_t* selected;  // The first of them.
        const wchar_t* status;
    };
    tree->ShowFindBar(true);
    tree->RecalcLayout();
    NQInPlaceFindToolbarWnd* bar = tree->GetFindBar();
    ASSERT_NE(bar, nullptr);
    // The cases run in this order and build on each other. "cherry a" is first reached going
    // forward from "apple apricot"; asked for again, it is the only match, so the search passes
    // the end and returns to it, and the status says so. One match from a search for all gives no
    // count.
    for (const auto& [text, mode, selected, status] : {
             Case{L"kiwi", NQFindMode::Next, L"", L"No matches found"},
             Case{L"berry", NQFindMode::All, L"berry", L"Found 3 matches"},
             Case{L"apple a", NQFindMode::All, L"apple apricot", L""},
             Case{L"cherry a", NQFindMode::Next, L"cherry apricot", L""},
             Case{L"cherry a", NQFindMode::Next, L"cherry apricot", L"Reached end of list, continued from top"},
             Case{L"apple", NQFindMode::AsYouType, L"apple", L"Reached end of list, continued from top"},
             Case{L"apple", NQFindMode::Previous, L"apple apricot", L"Reached top of list, continued from bottom"},
             Case{L"", NQFindMode::Next, L"", L""},
         }) {
        Search(text, mode);
        const std::vector<std::wstring> found = Selected();
        EXPECT_EQ(found.empty() ? L"" : found.front(), selected) << text;
        EXPECT_EQ(bar->GetStatus(), status) << text;
    }
}

TEST_F(Find, TheFindBarLinesUpItsPartsAndItsCloseButtonRemovesIt) {
    // Made wide enough for the parts to stand side by side before they are measured.
    host.MoveWindow({100, 100, 900, 400});
    tree->ShowFindBar(true);
    host.RecalcLayout(true);
    tree->RecalcLayout();
    NQInPlaceFindToolbarWnd* bar = tree->GetFindBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetControlCount(), 7);  // Close, the field and its label, three buttons and the status.
    // Looks a part up by its index, so the numbers below depend on the order in which the bar
    // holds its controls.
    const auto rectOf = [bar](int32_t index) { return bar->GetControlAt(index)->GetRectInParent(); };
    const NQRect close = rectOf(0);
    const NQRect field = rectOf(1);
    const NQRect label = rectOf(2);
    // The label stands before the field on screen although it comes after it by index, and the two
    // together are 220 wide before scaling.
    EXPECT_EQ(label.left, close.right + NQGetStandardGap());
    EXPECT_EQ(field.right - label.left, Scale(220)) << "the field with its label";
    EXPECT_EQ(rectOf(3).left, field.right + Scale(8));
    EXPECT_LT(rectOf(5).right, rectOf(6).left);
    tree->SetFindText(L"berry");
    tree->FindItem(NQFindMode::All);
    PumpFor(100ms);
    host.UpdateWindow();
    Capture::OfClientArea(host.GetHwnd()).Save(L"report_find_bar_wide");

    ClickAt(bar->GetControlAt(0)->GetWindowRect().Center());
    // The bar goes some time after the click, so the test waits for it; the pointer to the bar
    // must not be used from here on.
    ASSERT_TRUE(PumpUntil([&] { return tree->GetFindBar() == nullptr; }));
    EXPECT_FALSE(tree->IsFindBarShown());
    EXPECT_EQ(tree->GetItemsArea().bottom, tree->GetClientRect().bottom);
}
