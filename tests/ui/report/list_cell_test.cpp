/*
 * Paints cells and compares the pictures, or asks a cell for its layout and text, to check bars,
 * images, marks, tiles and frozen columns. Tests set the list's format callback, which fills in
 * the description of a cell, then redraw and capture the client area. Small helpers count the
 * pixels of a colour or find where two pictures differ, so that most tests need no stored picture
 * to compare with. Layout is brought up to date before rectangles are read, as a changed column or
 * mode moves them.
 */
#include "ui/report/list_fixture.h"

#include "core/convert/format.h"
#include "runtime/app/tools.h"

using ListCell = ListTest;

namespace {

// How many pixels of the colour lie in the band, of the picture of a list's client area.
[[nodiscard]] int CountIn(const Capture& picture, const NQRect& band, NQColor color) {
    int count = 0;
    // The band is cut to the picture, so a cell that lies partly outside does not read beyond its
    // edges.
    for (int y = std::max(band.top, 0); y < std::min(band.bottom, picture.height); ++y) {
        // The picture holds red and blue the other way round from NQColor, so the colour is
        // swapped before it is compared.
        for (int x = std::max(band.left, 0); x < std::min(band.right, picture.width); ++x)
            count += picture.At(x, y) == NQSwapRedBlue(color);
    }
    return count;
}

// Reads the band without cutting it, so it must lie within both pictures.
[[nodiscard]] bool SameIn(const Capture& a, const Capture& b, const NQRect& band) {
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) {
            if (a.At(x, y) != b.At(x, y))
                return false;
        }
    }
    return true;
}

// The first column of the band in which the two pictures differ; -1 when they agree.
[[nodiscard]] int FirstDifference(const Capture& a, const Capture& b, const NQRect& band) {
    // Goes column by column, not line by line, so the first difference found is the leftmost one,
    // which is where a bar begins.
    for (int x = band.left; x < band.right; ++x) {
        for (int y = band.top; y < band.bottom; ++y) {
            if (a.At(x, y) != b.At(x, y))
                return x;
        }
    }
    return -1;
}

}  // namespace

TEST_F(ListCell, AProgressBarLiesBetweenTheTextAndTheCellsEnd) {
    AddColumns(2);
    AddRows(3);
    const NQRect first = list->GetCellRect(*Row(1), 0);
    const NQRect cell = list->GetCellRect(*Row(1), 1);
    // Describes only the cell at row 1, column 1 and paints afresh, so two pictures differ by what
    // is asked for here. A negative progress means no bar.
    const auto paintWith = [&](int32_t progress, bool text) {
        list->format = [=](NQListReportCtrlCell& described) {
            if (described.row == 1 && described.column == 1) {
                described.progress = progress;
                described.noText = !text;
            }
        };
        list->Redraw();
        return PaintedPicture(*list);
    };
    const Capture plain = paintWith(-1, false);
    const Capture empty = paintWith(40, false);
    EXPECT_TRUE(SameIn(plain, empty, first));  // It starts in its own cell even without a text.
    // Without a text, the bar begins Scale(5) from the cell's left edge.
    EXPECT_EQ(FirstDifference(plain, empty, cell), cell.left + Scale(5));
    EXPECT_TRUE(SameIn(plain, paintWith(-5, false), cell));

    // Progress above 100 is drawn as 100, so 150 gives the same picture, while 40 gives a shorter
    // bar.
    const Capture full = paintWith(150, false);
    const Capture whole = paintWith(100, false);
    EXPECT_TRUE(SameIn(full, whole, cell));
    EXPECT_FALSE(SameIn(full, empty, cell));

    const Capture withText = paintWith(40, true);
    const Capture textOnly = paintWith(-1, true);
    // With a text, the bar has to start after it. Half the text's width is a loose bound that
    // still fails if the bar begins at the cell's edge.
    EXPECT_GT(FirstDifference(textOnly, withText, cell), cell.left + Scale(5) + NQMeasureText(L"r1 c1").cx / 2);

    // Leaves the cell so little between its margins that no bar is drawn, and a progress of 50
    // looks the same as none.
    list->SetColumnWidth(1, 2 * Scale(5) + 10);
    list->RecalcLayout();
    const NQRect narrow = list->GetCellRect(*Row(1), 1);
    EXPECT_TRUE(SameIn(paintWith(-1, false), paintWith(50, false), narrow));  // No room for a bar.
}

TEST_F(ListCell, TheInsertionMarkIsABarAtItsRowAndNowhereWithoutOne) {
    AddColumns(2);
    AddRows(3);
    NQOwnedItem heading = list->CreateItem();
    heading->SetCellText(L"heading", 0);
    heading->SetFlag(kItemExcluded);
    // The call names the base class to reach the InsertItem that takes an item over. The heading
    // pointer is empty afterwards, so the returned one is used.
    NQReportCtrlItem* excluded = list->NQReportCtrlData::InsertItem(std::move(heading));
    list->RecalcLayout();
    const NQColor markColor = GetThemeColor(NQThemeColor::SecondText, L"List");
    // The mark is two pixels high and lies on the row's upper edge, so only those two lines are
    // examined.
    const auto topLines = [&](const NQReportCtrlItem& row) {
        const NQRect rect = list->GetItemViewRect(row);
        return NQRect{rect.left, rect.top, rect.right, rect.top + 2};
    };

    Capture picture = PaintedPicture(*list);
    EXPECT_EQ(CountIn(picture, topLines(*excluded), markColor), 0);
    EXPECT_EQ(CountIn(picture, topLines(*Row(1)), markColor), 0);

    list->SetInsertionMark({1, 0});
    picture = PaintedPicture(*list);
    // Both lines must be filled from end to end, hence the full width times two; the excluded
    // heading gets none of it.
    EXPECT_EQ(CountIn(picture, topLines(*Row(1)), markColor), topLines(*Row(1)).Width() * 2);
    EXPECT_EQ(CountIn(picture, topLines(*excluded), markColor), 0);
}

TEST_F(ListCell, AnImageIsFittedButNeverEnlarged) {
    AddColumns(2);
    AddRows(1);
    const NQOwned<INQImage> large = NQCreateImage({64, 32});
    const NQOwned<INQImage> small = NQCreateImage({8, 8});
    const NQRect cell{0, 0, 200, 20};
    struct Case {
        INQImage* image;
        NQListCellFormat::ImageAlignment alignment;
        NQSize fitted;
    };
    // The cell is 20 high, so the image of 64 by 32 shrinks to 40 by 20 and keeps its shape. The
    // one of 8 by 8 would have room to grow but stays as it is.
    const Case cases[] = {
        {large.get(), NQListCellFormat::ImageAlignment::Left, {40, 20}},
        {small.get(), NQListCellFormat::ImageAlignment::Center, {8, 8}},
        {large.get(), NQListCellFormat::ImageAlignment::Right, {40, 20}},
    };
    for (const auto& [image, alignment, fitted] : cases) {
        NQListReportCtrlCell described(*list, 0, 1);
        // The rectangle is set by hand, so the result does not depend on how the list has laid out
        // its columns.
        described.cellRect = cell;
        described.image = image;
        described.imageFrame = 0;
        described.imageAlignment = alignment;
        const NQListCellParts parts = described.Layout();
        EXPECT_EQ(parts.image.Size(),
                  (NQSize{Scale(fitted.cx, NQScaleMode::Device), Scale(fitted.cy, NQScaleMode::Device)}));
        if (alignment == NQListCellFormat::ImageAlignment::Right) {
            // An image on the right takes its width and its margins from the text: unscaled, the
            // text ends at 200 - 3 - 4 - 40 = 153. A centred image takes nothing, and the text
            // keeps the span from 5 to 197.
            EXPECT_EQ(parts.text.right, cell.right - Scale(3) - 2 * Scale(2) - parts.image.Width());
        } else if (alignment == NQListCellFormat::ImageAlignment::Center) {
            EXPECT_EQ(parts.text, (NQRect{cell.left + Scale(5), 0, cell.right - Scale(3), 20}));
        }
    }
}

TEST_F(ListCell, WhatTheFindBarLooksForIsMarkedInTheText) {
    AddColumns(1);
    list->InsertItem(0, L"xAbx");
    list->SetFindText(L"ab");
    list->FindItem(NQFindMode::AsYouType);
    NQListReportCtrlCell described(*list, 0, 0);
    EXPECT_STREQ(described.GetDisplayText(), L"xAbx");  // Only while the bar shows.

    list->ShowFindBar(true);
    // The colours go into the text as markup, which wants red first, so red and blue are swapped
    // before they are printed.
    const NQString color = NQFormat(L"%X", NQSwapRedBlue(GetThemeColor(NQThemeColor::HighlightedText)));
    const NQString background = NQFormat(L"%X", NQSwapRedBlue(GetThemeColor(NQThemeColor::Highlight)));
    EXPECT_STREQ(described.GetDisplayText(),
                 NQFormat(L"x<font color=\"#%s\" bgcolor=\"#%s\">Ab</font>x", color, background));
    list->SetFindText(L"a  b");
    list->FindItem(NQFindMode::AsYouType);
    EXPECT_STREQ(described.GetDisplayText(), L"xAbx");  // An empty word marks nothing.
}

TEST_F(ListCell, TilesFillRowsOfTheirOwnSize) {
    AddColumns(2);
    AddRows(7);
    list->SetTiles(NQListReportCtrl::Tiles{.size = {80, 60}, .gap = {4, 6}});
    list->RecalcLayout();
    EXPECT_FALSE(list->UsesColumns());
    // A tile takes 80 and its gap 4, so a row holds as many tiles as 84 goes into the width of the
    // items area. In the same way an item is 60 + 6 = 66 high.
    const int32_t perRow = list->GetItemsArea().Width() / 84;
    ASSERT_GE(perRow, 2);
    EXPECT_EQ(Row(1)->GetRect().top, Row(0)->GetRect().top);
    EXPECT_GT(Row(1)->GetRect().left, Row(0)->GetRect().left);
    EXPECT_GE(Row(perRow)->GetRect().top, Row(0)->GetRect().bottom + 6);
    EXPECT_EQ(Row(0)->GetRect().Height(), 66);
    EXPECT_FALSE(list->IsTextTruncated(*Row(0), 0));

    // In page mode each item takes the size of the whole items area, and the items stand below
    // each other instead of side by side.
    list->SetPageMode(true);  // One tile to a page.
    list->OnChange(kChangeWindowSize);
    list->RecalcLayout();
    EXPECT_EQ(Row(0)->GetRect().Size(), list->GetItemsArea().Size());
    EXPECT_GE(Row(1)->GetRect().top, Row(0)->GetRect().bottom);
    EXPECT_EQ(Row(1)->GetRect().left, Row(0)->GetRect().left);

    // A scroll comes to rest on the page in the middle of the view, and chooses it.
    const int32_t page = Row(1)->GetRect().top - Row(0)->GetRect().top;
    // A third of a page past row 1 falls back to row 1, and a third short of row 3 goes on to row
    // 3. The page where the view comes to rest also becomes the only selected item.
    list->SetScrollPosition(kKeepScroll, page + page / 3, NQScrollMotion::Jump);
    EXPECT_EQ(list->GetScrollPosition().y, page);
    EXPECT_EQ(list->GetOnlySelectedItem(), Row(1));
    list->SetScrollPosition(kKeepScroll, 3 * page - page / 3, NQScrollMotion::Jump);
    EXPECT_EQ(list->GetScrollPosition().y, 3 * page);
    EXPECT_EQ(list->GetOnlySelectedItem(), Row(3));
}

TEST_F(ListCell, AFrozenColumnStaysWhileTheOthersScroll) {
    AddColumns(6);
    AddRows(5);
    list->GetHeader()->GetColumn(0)->frozen = true;
    const NQRect frozenBefore = list->GetColumnRect(0);
    const NQRect otherBefore = list->GetColumnRect(2);
    // Scrolled by 120, column 2 goes from 200 to 80 within the items area and so lies partly
    // behind the frozen column, which ends at 100.
    list->SetScrollPosition(120, kKeepScroll, NQScrollMotion::Jump);
    ASSERT_EQ(list->GetDisplayedScroll().x, 120);
    EXPECT_EQ(list->GetColumnRect(0), frozenBefore);
    EXPECT_EQ(list->GetColumnRect(2).left, otherBefore.left - 120);
    int32_t left = 0;
    // Gives the edge from which a scrolled column may show: the right side of the frozen one.
    list->GetFrozenEdge(2, left);
    EXPECT_EQ(left, frozenBefore.right);
    (void)PaintedPicture(*list).Save(L"report_list_frozen");
}

TEST_F(ListCell, ShowsImagesIconsChoicesAndProgress) {
    AddColumns(4);
    AddRows(12);
    // The cells are handed only a plain pointer to this image, so it has to outlive the painting
    // below.
    const NQOwned<INQImage> picture = NQCreateImage({32, 32});
    picture->Fill(NQRgb(200, 60, 40));
    NQNumberArray<int32_t> icons;
    icons.Add(1);
    icons.Add(-2);
    Row(2)->SetImages(std::move(icons));
    list->SetCheckBoxes(true);
    list->SetItemCheck(Row(1), NQCheckState::Checked);
    list->format = [&](NQListReportCtrlCell& cell) {
        if (cell.column == 1 && cell.row % 2 == 0) {
            cell.image = picture.get();
            cell.imageFrame = 0;
            cell.imageAlignment = NQListCellFormat::ImageAlignment::Right;
        } else if (cell.column == 2) {
            cell.isChoice = true;
            cell.choices = L"one|two|three";
            // There are three choices but the index runs from 0 to 3, so rows 3, 7 and 11 are
            // painted with an index that has no choice.
            cell.chosenIndex = cell.row % 4;
        } else if (cell.column == 3) {
            // Twelve rows give 0, 9, 18 and so on up to 99, so the bars show nearly the whole
            // range.
            cell.progress = cell.row * 9;
        }
    };
    list->Redraw();
    const Capture shown = PaintedPicture(*list);
    shown.Save(L"report_list_cells");
    const NQRect image = list->GetCellRect(*Row(0), 1);
    // Row 0 is even, so its cell in column 1 has the image. A lower bound is enough here, as the
    // exact count depends on how the image is fitted.
    EXPECT_GT(CountIn(shown, image, NQRgb(200, 60, 40)), 100);
}
