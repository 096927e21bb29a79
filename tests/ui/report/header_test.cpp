/*
 * Drives the header of a list through its methods and through simulated mouse input, then reads
 * back the order, widths and sort state. The fixture supplies the list and its host window, and
 * Order gives the column numbers as they stand from left to right. A column keeps its number when
 * it moves, so a test can tell its identity from its place. Mouse tests pump messages first, so
 * that the new columns are laid out before they are clicked.
 */
#include "ui/report/list_fixture.h"

#include "runtime/app/tools.h"

using Header = ListTest;

TEST_F(Header, ColumnsTakeTheirPlacesInDisplayOrder) {
    AddColumns(3);
    NQReportCtrlHeader& header = *list->GetHeader();
    for (int32_t column = 0; column < 3; ++column) {
        EXPECT_EQ(header.GetColumn(column)->displayPosition, column);
        EXPECT_EQ(header.GetColumn(column)->rect.left, column * kColumnWidth);
        EXPECT_EQ(header.GetColumn(column)->rect.right, (column + 1) * kColumnWidth);
    }
    EXPECT_TRUE(header.MoveColumn(2, 0));
    EXPECT_EQ(Order(), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(header.GetColumn(0)->rect.left, kColumnWidth);
    // A target past the end means the last place, so column 0 lands at position 2. That is why
    // moving it to 2 afterwards changes nothing and returns false, as does moving a column that
    // does not exist.
    EXPECT_TRUE(header.MoveColumn(0, 7));
    EXPECT_EQ(Order(), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_FALSE(header.MoveColumn(0, 2));
    EXPECT_FALSE(header.MoveColumn(3, 0));
    EXPECT_EQ(list->ColumnToDisplayPosition(1), 1);
    EXPECT_EQ(list->DisplayPositionToColumn(0), 2);
    EXPECT_EQ(list->DisplayPositionToColumn(3), kNoColumn);
}

TEST_F(Header, WidthsAreClampedAndOnlyAChangeCounts) {
    AddColumns(1);
    // Position 5 is past the only column, so the new one is appended and its real index, 1, comes
    // back.
    EXPECT_EQ(list->InsertColumn(5, L"Wide", 5000), 1);
    EXPECT_EQ(list->InsertColumn(NQColumnReportCtrl::kLastColumn, L"Last"), 2);
    EXPECT_EQ(list->GetHeader()->GetColumn(2)->name, L"Last");
    EXPECT_EQ(list->GetHeader()->GetColumn(1)->width, 5000);  // Taken as given, until it is set.
    EXPECT_TRUE(list->SetColumnWidth(0, 5));
    EXPECT_EQ(list->GetHeader()->GetColumn(0)->width, Scale(16));
    EXPECT_TRUE(list->SetColumnWidth(1, 5000));
    EXPECT_EQ(list->GetHeader()->GetColumn(1)->width, Scale(2000));
    list->RecalcLayout();
    // 4000 is cut to the limit that the column already has, so the call reports no change.
    EXPECT_FALSE(list->SetColumnWidth(1, 4000));
    EXPECT_EQ(list->GetColumnRect(1).left, list->GetItemsArea().left + Scale(16));
}

TEST_F(Header, ADraggedCaptionLandsWhereItIsReleased) {
    struct Case {
        int32_t dragged;
        int32_t releaseX;
        std::vector<int32_t> order;
    };
    // The release point is compared with the middle of the column under it: 160 is past the middle
    // of 100 to 200, so column 0 goes behind column 1, while 120 is not.
    const Case cases[] = {
        {0, 160, {1, 0, 2}},                                            // On the right half of the next column.
        {0, 120, {0, 1, 2}},                                            // On its left half: no move.
        {1, 110, {0, 1, 2}},                                            // On the left half of its own place.
        {1, 40, {1, 0, 2}},  {2, 260, {0, 1, 2}}, {2, 390, {0, 1, 2}},  // Beyond the last column.
        {2, 10, {2, 0, 1}},
    };
    for (const auto& [dragged, releaseX, order] : cases) {
        // A drag leaves its order behind, so the columns are built anew for each case.
        list->DeleteAllItems();
        list->ShowHeader()->RemoveAllColumns();
        AddColumns(3);
        PumpMessages();
        DragMouse(HeaderPoint(dragged * kColumnWidth + kColumnWidth / 2), HeaderPoint(releaseX));
        EXPECT_EQ(Order(), order) << dragged << " to " << releaseX;
    }
}

TEST_F(Header, DraggingADividerResizesItsColumn) {
    AddColumns(2);
    AddRows(3);
    PumpMessages();
    const int32_t changesBefore = list->columnsChanged;
    // The divider is caught on the last pixel of column 0 and pulled 50 pixels, so the width grows
    // by exactly 50.
    DragMouse(HeaderPoint(kColumnWidth - 1), HeaderPoint(kColumnWidth + 49));
    EXPECT_EQ(list->GetHeader()->GetColumn(0)->width, kColumnWidth + 50);
    EXPECT_EQ(list->GetColumnRect(1).left, list->GetItemsArea().left + kColumnWidth + 50);
    EXPECT_GT(list->columnsChanged, changesBefore);
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1}));
}

TEST_F(Header, AClickChoosesTheSortColumnAndADoubleClickOnADividerFitsIt) {
    AddColumns(3);
    AddRows(3);
    Row(1)->SetCellText(L"a text much wider than a hundred pixels", 1);
    PumpMessages();
    ClickAt(HeaderPoint(kColumnWidth + 30));
    EXPECT_EQ(list->GetSortColumn(), 1);
    EXPECT_TRUE(list->IsSortAscending());
    ClickAt(HeaderPoint(kColumnWidth + 60));  // Far enough from the first not to make a double click.
    EXPECT_FALSE(list->IsSortAscending());
    ClickAt(HeaderPoint(30));
    EXPECT_EQ(list->GetSortColumn(), 0);
    EXPECT_TRUE(list->IsSortAscending());
    // Sorting by a new column replaces the old one, which loses its level, and starts ascending
    // again.
    EXPECT_EQ(list->GetSortInfo(0).level, 0);
    EXPECT_EQ(list->GetSortInfo(1).level, NQSortInfo::kUnsorted);
    host.UpdateWindow();
    Capture::OfClientArea(host.GetHwnd()).Save(L"report_header_sorted");

    // The right edge of column 1 lies at two column widths, so this divider belongs to column 1.
    DoubleClickAt(HeaderPoint(2 * kColumnWidth));
    const int32_t fitted = list->GetHeader()->GetColumn(1)->width;
    EXPECT_GT(fitted, NQMeasureText(L"a text much wider than a hundred pixels").cx);
    EXPECT_EQ(list->GetSortColumn(), 0);  // The double click is not taken for a click on a caption.
}
