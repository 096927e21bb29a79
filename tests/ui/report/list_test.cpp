/*
 * Drives a list control inside a real window and checks how it places, measures, sizes and paints
 * its rows, along with the tooltip over cut text and an editor that fills the same list. The
 * fixture's list starts without columns or rows, and a test adds what it needs before it asks for
 * cells. Where input or painting is involved, messages are pumped until the awaited state is
 * there.
 */
#include "ui/report/list_fixture.h"

#include "runtime/app/tools.h"
#include "ui/controls/tooltip/tooltip_wnd.h"
#include "ui/report/editing/list_edit_wnd.h"

using List = ListTest;

namespace {

[[nodiscard]] std::vector<std::wstring> Texts(NQReportCtrlData& model) {
    std::vector<std::wstring> texts;
    for (const NQReportCtrlItem* item : model.Items())
        texts.emplace_back(item->GetCellText(0).GetString());
    return texts;
}

void SetGridLinesSetting(int32_t value) {
    const NQOwned<INQSettingsKey> key(GetToolsInterface()->OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing));
    key->SetInt(L"View - Show List Grid Lines", value);
}

}  // namespace

TEST_F(List, APositionCountsTheShownRows) {
    AddRows(3);
    list->InsertItem(0, L"first");
    list->InsertItem(list->GetRowCount(), L"last");
    list->InsertItem(1, L"second");
    EXPECT_EQ(Texts(*list), (std::vector<std::wstring>{L"first", L"second", L"r0", L"r1", L"r2", L"last"}));

    // The excluded heading goes before everything else in the model, but positions skip it:
    // position 1 still means after the first shown row, which is index 2 among all items, and the
    // count is 7 of 8.
    NQOwnedItem heading = list->CreateItem();
    heading->SetCellText(L"heading", 0);
    heading->SetFlag(kItemExcluded);
    list->NQReportCtrlData::InsertItem(std::move(heading), nullptr, NQItemPosition::kFirst);
    list->InsertItem(1, L"after first row");
    EXPECT_EQ(Texts(*list)[2], L"after first row");
    EXPECT_EQ(list->GetRowCount(), 7);
}

TEST_F(List, TakesTheGridLineSettingWhenMade) {
    EXPECT_TRUE(list->GetTheme().shading);
    SetGridLinesSetting(0);
    // A list reads the setting while it is constructed, so the setting can go back to 1 before the
    // expectations and this list still has its shading off.
    TestList plain;
    SetGridLinesSetting(1);
    EXPECT_FALSE(plain.GetTheme().shading);
    CGDIBuffer buffer;
    ASSERT_TRUE(buffer.Create(100, 20));
    EXPECT_FALSE(plain.DrawGridLines(buffer, {0, 0, 100, 20}));
}

TEST_F(List, MakesItsCheckBoxStripOnceForEachTimeItIsSwitchedOn) {
    list->SetCheckBoxes(true);
    INQImage* strip = list->GetRowImage(NQListReportCtrl::RowImage::CheckBoxes);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetSize(), (NQSize{Scale(48), Scale(16)}));
    list->SetCheckBoxes(true);
    EXPECT_EQ(list->GetRowImage(NQListReportCtrl::RowImage::CheckBoxes), strip);
    list->SetCheckBoxes(false);
    EXPECT_EQ(list->GetRowImage(NQListReportCtrl::RowImage::CheckBoxes), nullptr);
    list->SetCheckBoxes(true);
    // Only checked for being there: a new image may land at the old address, so comparing the
    // pointers would prove nothing.
    EXPECT_NE(list->GetRowImage(NQListReportCtrl::RowImage::CheckBoxes), nullptr);
}

TEST_F(List, DrawsItsEmptyLookOnlyWithoutAnyRow) {
    AddColumns(1);
    list->emptyListPaints = 0;
    (void)PaintedPicture(*list);
    EXPECT_GE(list->emptyListPaints, 1);
    // An excluded item isn't counted as a row, yet it is enough to keep the empty look away.
    NQOwnedItem heading = list->CreateItem();
    heading->SetFlag(kItemExcluded);
    list->NQReportCtrlData::InsertItem(std::move(heading));
    PumpMessages();
    list->emptyListPaints = 0;
    (void)PaintedPicture(*list);
    PumpMessages();
    EXPECT_EQ(list->emptyListPaints, 0);
}

TEST_F(List, MeasuresACellByWhatItShows) {
    AddColumns(2);
    AddRows(2);
    list->format = [](NQListReportCtrlCell& cell) {
        if (cell.row == 1 && cell.column == 1)
            cell.noText = true;
    };
    const NQFontHandle font = list->GetFont();
    // A cell measures its text plus 10 pixels; a sorted column adds a scaled 24, a progress bar
    // 80, and a cell without text gives -1.
    const int32_t textWidth = NQMeasureText(L"r0 c1", font.Get()).cx;
    EXPECT_EQ(list->MeasureCell(1, *Row(0), font.Get()), textWidth + 10);
    EXPECT_EQ(list->MeasureCell(1, *Row(1), font.Get()), -1);
    list->SetSortOrder(1, false);
    EXPECT_EQ(list->MeasureCell(1, *Row(0), font.Get()), textWidth + 10 + Scale(24));
    list->format = [](NQListReportCtrlCell& cell) { cell.progress = 30; };
    EXPECT_EQ(list->MeasureCell(0, *Row(0), font.Get()), NQMeasureText(L"r0", font.Get()).cx + 80 + 10);
}

TEST_F(List, SizesItsColumnsToFillTheWidthOrToFitARange) {
    AddColumns(3);
    AddRows(20);
    ASSERT_TRUE(list->SizeColumns(0, NQColumnReportCtrl::kLastColumn, NQColumnSizing::Fill));
    int32_t total = 0;
    for (int32_t column = 0; column < 3; ++column)
        total += list->GetHeader()->GetColumn(column)->width;
    // Filling leaves room for a vertical bar that isn't there yet; a bar that shows is already
    // outside the items area. One more pixel stays free.
    const int32_t barWidth = list->HasVerticalScrollbar() ? 0 : list->GetScrollbarSizes().cx;
    EXPECT_EQ(total, list->GetItemsArea().Width() - barWidth - 1);

    // Column 2 is outside the range below, so it keeps its 300 and the first two share what is
    // left.
    list->SetColumnWidth(2, 300);
    ASSERT_TRUE(list->SizeColumns(0, 1, NQColumnSizing::Fill));
    EXPECT_EQ(list->GetHeader()->GetColumn(2)->width, 300);
    EXPECT_LT(list->GetHeader()->GetColumn(0)->width, 100);  // "r19" and its caption fit in less.

    // This list is never created and so has no header; sizing must then report failure.
    TestList withoutHeader;
    EXPECT_FALSE(withoutHeader.SizeColumns(0, NQColumnReportCtrl::kLastColumn, NQColumnSizing::Content));
}

TEST_F(List, OnlyACutCellIsTruncated) {
    AddColumns(2);
    AddRows(2);
    Row(1)->SetCellText(L"a cell text that is far too long for a column of a hundred pixels", 1);
    EXPECT_FALSE(list->IsTextTruncated(*Row(0), 1));
    const std::optional<NQTruncatedText> cut = list->IsTextTruncated(*Row(1), 1);
    ASSERT_TRUE(cut);
    const NQRect cell = list->ClientToScreenRect(list->GetCellRect(*Row(1), 1));
    EXPECT_GE(cut->screenRect.left, cell.left);
    EXPECT_LE(cut->screenRect.right, cell.right);
    EXPECT_FALSE(cut->multiValue);

    const auto shownTooltip = [] {
        const HWND tooltip = ::FindWindowW(kTooltipWindowClass, nullptr);
        return tooltip && ::IsWindowVisible(tooltip) ? tooltip : nullptr;
    };
    MoveMouseTo(CellPoint(1, 1, 20));
    ASSERT_TRUE(PumpUntil([&] { return shownTooltip() != nullptr; }));
    RECT shown{};
    ::GetWindowRect(shownTooltip(), &shown);
    EXPECT_LT(shown.left, cut->screenRect.left);  // Laid over the cut text.
    EXPECT_GT(shown.right, cell.right);
}

TEST_F(List, ShowsItsRowsUnderTheHeader) {
    AddColumns(3);
    AddRows(1000);
    list->SetCheckBoxes(true);
    list->SetItemCheck(Row(2), NQCheckState::Checked);
    list->SetSelectedItem(Row(3));
    list->format = [](NQListReportCtrlCell& cell) {
        // Every third row gets a bar, and the remainder keeps it within 0 to 100: row 12 gives 120
        // % 110 = 10.
        if (cell.column == 2 && cell.row % 3 == 0)
            cell.progress = cell.row * 10 % 110;
    };
    MoveMouseTo(CellPoint(5, 0));
    TurnWheel(-2);
    // Both conditions are needed: before the wheel takes effect the list isn't animating either.
    ASSERT_TRUE(PumpUntil([&] { return list->GetDisplayedScroll().y > 0 && !list->IsAnimating(); }));
    host.UpdateWindow();
    const Capture picture = Capture::OfClientArea(host.GetHwnd());
    picture.Save(L"report_list");
    EXPECT_GT(picture.CountColors(), 4);
}

TEST_F(List, TheListEditorShowsItsEntriesOrItsChoicesWithTheirChecks) {
    list->SetCheckBoxes(true);
    NQListEditWnd editor(*list, nullptr);
    NQStringArray choices;
    for (const wchar_t* choice : {L"pear", L"Apple", L"fig"})
        choices.Add(choice);
    // The entry apple takes the place of the choice Apple despite the case, the entry without a
    // name gets no row, and the choices left over follow in sorted order. States 1 and 2 show as
    // checked and mixed.
    editor.SetValue(L"(4:NQLD)(1:1)(1:1)(5:apple)(1:1)(0:)(1:1)(4:plum)(1:2)(4:kiwi)(1:5)", &choices);
    EXPECT_EQ(Texts(*list), (std::vector<std::wstring>{L"apple", L"plum", L"kiwi", L"fig", L"pear"}));
    EXPECT_EQ(Row(0)->GetCheck(), NQCheckState::Checked);
    EXPECT_EQ(Row(1)->GetCheck(), NQCheckState::Mixed);
    EXPECT_EQ(Row(2)->GetCheck(), NQCheckState::Unchecked) << "a state of its own shows unchecked";
    EXPECT_EQ(Row(3)->GetCheck(), NQCheckState::Unchecked);
    EXPECT_EQ(list->GetColumnCount(), 1);
    EXPECT_EQ(list->GetHeader()->GetColumn(0)->name, NQString(L"Name"));

    editor.SetShows(NQListEditWnd::Shows::Choices);
    editor.FillList(1);
    EXPECT_EQ(Texts(*list), (std::vector<std::wstring>{L"Apple", L"fig", L"pear"}));
    EXPECT_EQ(Row(0)->GetCheck(), NQCheckState::Checked);
    EXPECT_TRUE(Row(1)->IsSelected());
    EXPECT_EQ(list->GetColumnCount(), 1);
    // Showing the choices loses nothing: the unnamed entry, the state 5 and the names that aren't
    // choices are still in the value, and the unused choices are added with state 0.
    EXPECT_STREQ(editor.GetValue(),
                 L"(4:NQLD)(1:1)(1:1)(5:apple)(1:1)(0:)(1:1)(4:plum)(1:2)(4:kiwi)(1:5)(3:fig)(1:0)(4:pear)(1:0)");
}
