/*
 * Checks where a report model puts its items and how it scrolls to them. Unless a test changes it,
 * the view is 200 by 100 pixels, a row is 20 high and a child is indented by 14, and the expected
 * numbers follow from these. Adding items lays nothing out; the next question about a place or an
 * ordinal does. A scroll has a target and a displayed position, which a jump brings together at
 * once.
 */
#include <chrono>

#include "support/fixed_clock.h"
#include "ui/report/test_model.h"

using namespace std::chrono_literals;

namespace {

void AddRows(TestModel& model, int32_t count, NQReportCtrlItem* parent = nullptr) {
    for (int32_t i = 0; i < count; ++i)
        model.Add(NQString(i).GetString(), parent);
}

}  // namespace

TEST(ReportLayout, LaysOutOnlyWhenAskedAfterAChange) {
    TestModel model;
    AddRows(model, 3);
    EXPECT_EQ(model.layouts, 0);
    EXPECT_EQ(model.GetItemByOrdinal(2)->GetRect(), (NQRect{0, 40, 200, 60}));
    EXPECT_EQ(model.layouts, 1);
    (void)model.GetContentSize();
    model.SetScrollPosition(0, 0);
    EXPECT_EQ(model.layouts, 1);
    model.Add(L"another");
    EXPECT_EQ(model.GetItemByOrdinal(3)->GetOrdinal(), 3);
    EXPECT_EQ(model.layouts, 2);
}

TEST(ReportLayout, TheVerticalMaximumHasRoomBelowTheLastRow) {
    // Ten rows are 200 high, so the maximum is 200 - 100 and one row more, 120. Five rows just fit
    // and get no extra room, and three give -40: the maximum may be negative, but the position is
    // held at 0 or above.
    for (const auto& [rows, maximum] : {std::pair{10, 200 - 100 + 20}, std::pair{5, 0}, std::pair{3, -40}}) {
        TestModel model;
        AddRows(model, rows);
        model.RecalcLayout();
        EXPECT_EQ(model.GetVerticalScrollMax(), maximum) << rows;
        model.SetScrollPosition(kKeepScroll, 50, NQScrollMotion::Jump);
        EXPECT_EQ(model.GetScrollPosition().y, std::min(50, std::max(maximum, 0)));
    }
}

TEST(ReportLayout, NumbersCollapsedItemsWithoutPlacingThem) {
    TestModel model;
    NQReportCtrlItem* parent = model.Add(L"parent");
    NQReportCtrlItem* child = model.Add(L"child", parent);
    NQReportCtrlItem* after = model.Add(L"after");
    NQOwnedItem heading = model.CreateItem();
    heading->SetFlag(kItemExcluded);
    NQReportCtrlItem* excluded = model.InsertItem(std::move(heading));

    // A child under a collapsed parent counts in the ordinals but takes no space, so the item
    // after it has ordinal 2 and still lies right below the parent, at 20.
    EXPECT_EQ(model.GetItemOrdinal(child), 1);
    EXPECT_EQ(model.GetItemOrdinal(after), 2);
    EXPECT_EQ(model.GetItemOrdinal(excluded), kNoOrdinal);
    EXPECT_TRUE(child->GetRect().IsEmpty());
    EXPECT_FALSE(model.IsItemVisible(child));
    EXPECT_EQ(model.ItemFromPoint({10, 20}), after);

    model.Expand(parent);
    EXPECT_EQ(model.GetItemViewRect(*child), (NQRect{14, 20, 200, 40}));
    EXPECT_EQ(model.ItemFromPoint({20, 20}), child);
    EXPECT_EQ(model.ItemFromPoint({200, 20}), nullptr) << "right edges lie outside";
}

TEST(ReportLayout, AnEnclosingItemYieldsToItsChildren) {
    struct Group : NQTreeReportCtrlItem {
        using NQTreeReportCtrlItem::NQTreeReportCtrlItem;
        bool EnclosesChildren() const override { return true; }
    };
    TestModel model;
    NQReportCtrlItem* group = model.InsertItem(NQOwnedItem(new Group(model)));
    NQReportCtrlItem* child = model.Add(L"child", group);
    model.Expand(group);

    // The group spans both rows, 0 to 40, so the point at 25 lies in it and in the child, and the
    // child has to win.
    EXPECT_EQ(model.ItemFromPoint({50, 25}), child);
    EXPECT_EQ(model.ItemFromPoint({50, 5}), group);
    EXPECT_EQ(group->GetRect().bottom, 40);
}

TEST(ReportLayout, TheLastCellOfAGridRowTakesTheRest) {
    TestModel model;
    model.client = {0, 0, 100, 100};
    // A third of 100 is 33, and the last cell in a row runs to the right edge: 34 wide in the full
    // row, 67 in the second, which has only two cells.
    model.SetGridColumns(3);
    AddRows(model, 5);
    model.RecalcLayout();

    std::vector<NQRect> rects;
    for (NQReportCtrlItem* item : model.Items())
        rects.push_back(item->GetRect());
    EXPECT_EQ(rects, (std::vector<NQRect>{
                         {0, 0, 33, 20}, {33, 0, 66, 20}, {66, 0, 100, 20}, {0, 20, 33, 40}, {33, 20, 100, 40}}));
    // One row down keeps the column: index 1 plus 3 columns is 4.
    EXPECT_EQ(model.MoveByRows(model.GetItemByOrdinal(1), 1), model.GetItemByOrdinal(4));
}

TEST(ReportLayout, DropsTheBarsThatNothingNeeds) {
    struct Case {
        int32_t rows;
        int32_t clientHeight;
        NQRect itemsArea;
    };
    // Ten rows need 200, more than either height, so a vertical bar takes 16 off the width. The
    // rows fit the narrower width, so no horizontal bar takes height as well.
    for (const auto& [rows, height, area] :
         {Case{3, 100, {0, 0, 200, 100}}, Case{10, 100, {0, 0, 184, 100}}, Case{10, 39, {0, 0, 184, 39}}}) {
        TestModel model;
        model.client = {0, 0, 200, height};
        model.scrollbars = {16, 16};
        AddRows(model, rows);
        model.RecalcLayout();
        EXPECT_EQ(model.GetItemsArea(), area) << rows << " rows in " << height;
    }
}

TEST(ReportLayout, ScrollsARectangleIntoViewByPlacement) {
    struct Case {
        NQScrollPlacement placement;
        NQRect rect;
        int32_t y;
    };
    // The view starts out showing 100 to 200, and the margin is 5. Nearest brings 300 to 320 just
    // in at the bottom: 320 + 5 - 100 = 225. A rectangle too tall for the view, 500 to 700, ends
    // halfway between having its top and its bottom aligned: (495 + 605) / 2 = 550. The tall one
    // that already starts in view, at 150, moves nothing, and Start takes no margin.
    for (const auto& [placement, rect, y] : {
             Case{NQScrollPlacement::Nearest, {0, 300, 10, 320}, 300 + 20 + 5 - 100},
             Case{NQScrollPlacement::Nearest, {0, 150, 10, 400}, 100},
             Case{NQScrollPlacement::Nearest, {0, 500, 10, 700}, 605 + (495 - 605) / 2},
             Case{NQScrollPlacement::Center, {0, 300, 10, 320}, 225 + 35},
             Case{NQScrollPlacement::Start, {0, 300, 10, 320}, 300},
             Case{NQScrollPlacement::KeepStart, {0, 150, 10, 400}, 100},
             Case{NQScrollPlacement::Nearest, {0, 5, 10, 25}, 0},
             Case{NQScrollPlacement::CenterVertically, {0, 300, 10, 320}, 260},
         }) {
        TestModel model;
        AddRows(model, 50);
        model.SetScrollPosition(0, 100, NQScrollMotion::Jump);
        model.ScrollRectIntoView(rect, placement, 5, NQScrollMotion::Jump);
        EXPECT_EQ(model.GetScrollPosition().y, y) << static_cast<int>(placement) << " " << rect.top;
    }
}

TEST(ReportLayout, EnsureVisibleOpensTheWayAndKeepsAMargin) {
    TestModel model;
    NQReportCtrlItem* outer = model.Add(L"outer");
    NQReportCtrlItem* inner = model.Add(L"inner", outer);
    AddRows(model, 20, inner);
    NQReportCtrlItem* target = inner->GetLastChild();

    EXPECT_TRUE(model.EnsureVisible(target, NQChildren::Without, NQScrollPlacement::Nearest, NQScrollMotion::Jump));
    EXPECT_TRUE(outer->IsExpanded() && inner->IsExpanded());
    // Rows 0 and 1 are the parents, so the target is row 21 and ends at 22 * 20 = 440; a margin of
    // 12 below it gives 352. The point at 75 in the view is then 427, inside the target.
    EXPECT_EQ(model.GetScrollPosition().y, 22 * 20 + 12 - 100);
    EXPECT_EQ(model.ItemFromPoint({50, 75}), target);
}

TEST(ReportLayout, ASmoothScrollShowsTheWayToItsTarget) {
    FixedClock clock;
    TestModel model;
    AddRows(model, 50);
    model.SetScrollPosition(kKeepScroll, 200);
    EXPECT_EQ(model.GetScrollPosition().y, 200);
    EXPECT_EQ(model.GetDisplayedScroll().y, 0);
    EXPECT_TRUE(model.IsAnimating());

    // A frame at a time, however busy the machine.
    constexpr int kFramesInTenSeconds = 600;
    std::vector<int32_t> shown;
    for (int frame = 0; frame < kFramesInTenSeconds && model.IsAnimating(); ++frame) {
        clock.Advance(16ms);
        if (model.StepSmoothScroll())
            shown.push_back(model.GetDisplayedScroll().y);
    }
    EXPECT_FALSE(model.IsAnimating());
    EXPECT_EQ(model.GetDisplayedScroll().y, 200);
    EXPECT_GT(shown.size(), 2u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(model.ItemFromPoint({50, 5}), model.GetItemByOrdinal(10)) << "hits follow what is shown";
}

TEST(ReportLayout, FindsTheItemsInViewWithoutWalkingThoseAbove) {
    TestModel model;
    NQReportCtrlItem* group = model.Add(L"group");
    AddRows(model, 30000, group);
    AddRows(model, 30000);
    model.Expand(group);
    // The view covers 800007 to 800107. Row 40000 is cut at the top and row 40005 at the bottom,
    // and both count, which makes 6 rows.
    model.SetScrollPosition(kKeepScroll, 20 * 40000 + 7, NQScrollMotion::Jump);

    NQReportCtrlItem* first = model.GetNextItemInView(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetOrdinal(), 40000);
    int32_t count = 0;
    for (NQReportCtrlItem* item = first; item; item = model.GetNextItemInView(item))
        ++count;
    EXPECT_EQ(count, 6);
    const std::optional<NQVisibleRange> range = model.GetVisibleRange();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->lastOrdinal, 40005);
}

TEST(ReportLayout, LassoSelectsWhatItTouches) {
    TestModel model;
    AddRows(model, 5);
    // The corners come reversed, as when dragging up and to the left; the band still covers 25 to
    // 70 and touches rows 1, 2 and 3.
    model.SelectItemsInRect({50, 70, 10, 25}, NQSelectMode::Replace, NQSelectState::Select);
    EXPECT_EQ(model.GetSelectedItems().GetCount(), 3);
    EXPECT_TRUE(model.GetItemByOrdinal(1)->IsSelected() && model.GetItemByOrdinal(3)->IsSelected());

    // Row 0 wasn't selected, so this changes nothing; the next call takes out row 1 and leaves 2.
    model.SelectItemsInRect({0, 0, 10, 10}, NQSelectMode::Add, NQSelectState::Deselect);
    model.SelectItemsInRect({0, 20, 10, 30}, NQSelectMode::Add, NQSelectState::Deselect);
    EXPECT_EQ(model.GetSelectedItems().GetCount(), 2);

    model.SelectItemsInRect({50, 30, 50, 90}, NQSelectMode::Replace, NQSelectState::Select);
    EXPECT_EQ(model.GetSelectedItems().GetCount(), 4) << "a band without width";
}
