/*
 * Checks the arithmetic that turns measured cell widths into column widths, without opening a
 * window. A local helper builds the columns, lets NQDistributeWidth change them in place and
 * returns the widths for comparison. Further tests cover the choice of one column's width from its
 * cells and the limits that a width is held to.
 */
#include <gtest/gtest.h>

#include "runtime/app/tools.h"
#include "support/application.h"
#include "ui/report/columns/column_sizing.h"

namespace {

// A column past the end of fixed counts as not fixed, so cases without fixed columns leave the
// argument out.
[[nodiscard]] std::vector<int32_t> Distribute(std::vector<int32_t> measured, NQColumnSizing sizing, int32_t total,
                                              std::vector<bool> fixed = {}) {
    std::vector<NQMeasuredColumn> columns;
    for (size_t i = 0; i < measured.size(); ++i)
        columns.push_back({static_cast<int32_t>(i), measured[i], i < fixed.size() && fixed[i]});
    NQDistributeWidth(columns, sizing, total);
    std::vector<int32_t> widths;
    for (const NQMeasuredColumn& column : columns)
        widths.push_back(column.width);
    return widths;
}

}  // namespace

TEST(ColumnSizing, SizingsShareTheWidthAsTheyPromise) {
    using enum NQColumnSizing;
    struct Case {
        std::vector<int32_t> measured;
        NQColumnSizing sizing;
        int32_t total;
        std::vector<int32_t> expected;
    };
    // Fill and Shrink end the row one short of the total, while Equal uses all of it: 33 + 33 + 34
    // = 100. Content ignores the total, and an empty list stays empty.
    const Case cases[] = {
        {{100, 150}, Fill, 500, {224, 275}},  // Each grows by the same share; the last ends the row at 499.
        {{100, 150}, Shrink, 500, {100, 150}},
        {{300, 400}, Shrink, 500, {214, 285}},  // In proportion, then the last fills up to 499.
        {{300, 400}, Fill, 500, {214, 285}},
        {{10, 10, 10}, Equal, 100, {33, 33, 34}},
        {{80, 90}, Content, 50, {80, 90}},
        {{}, Equal, 100, {}},
        {{}, Fill, 100, {}},
    };
    for (const auto& [measured, sizing, total, expected] : cases)
        EXPECT_EQ(Distribute(measured, sizing, total), expected) << static_cast<int>(sizing) << " " << total;
}

TEST(ColumnSizing, FixedColumnsKeepTheirWidthsWhileTheLastStillEndsTheRow) {
    // The row must end at 400, so the last column gets 400 - 100 = 300, even when it is fixed too.
    // A fixed column that stands alone keeps its 100, and under Shrink fixed columns may overrun
    // the total.
    EXPECT_EQ(Distribute({100, 100}, NQColumnSizing::Fill, 401, {true, false}), (std::vector<int32_t>{100, 300}));
    EXPECT_EQ(Distribute({100, 100}, NQColumnSizing::Fill, 401, {true, true}), (std::vector<int32_t>{100, 300}));
    EXPECT_EQ(Distribute({100}, NQColumnSizing::Fill, 401, {true}), (std::vector<int32_t>{100}));
    EXPECT_EQ(Distribute({300, 300}, NQColumnSizing::Shrink, 401, {true, true}), (std::vector<int32_t>{300, 300}));
}

TEST(ColumnSizing, AFewWideCellsDoNotWidenAColumn) {
    const std::vector<int32_t> tail{60, 70, 80, 90, 100, 110, 120, 130, 500};
    // One cell of 500 among nine is left out, so the next widest, 130, decides; without that
    // allowance 500 does.
    EXPECT_EQ(NQChooseColumnWidth(50, tail, true), 130);
    EXPECT_EQ(NQChooseColumnWidth(50, tail, false), 500);
    EXPECT_EQ(NQChooseColumnWidth(50, {60, 70}, true), 70);
    // The widest cell is shown whole when it is hardly wider than the rest.
    EXPECT_EQ(NQChooseColumnWidth(10, {100, 100, 100, 100, 100, 100, 100, 100, 100, 110}, true), 110);
    // Two of the four cells are 400 wide, too many to pass for exceptions.
    EXPECT_EQ(NQChooseColumnWidth(300, {60, 70, 400, 400}, true), 400);
    EXPECT_EQ(NQChooseColumnWidth(50, {}, true), 50);
}

TEST(ColumnSizing, WidthsStayBetweenTheLimits) {
    EXPECT_EQ(NQClampColumnWidth(5), Scale(16));
    EXPECT_EQ(NQClampColumnWidth(5000), Scale(2000));
    EXPECT_EQ(NQClampColumnWidth(-3), Scale(16));
    EXPECT_EQ(NQClampColumnWidth(120), 120);
}
