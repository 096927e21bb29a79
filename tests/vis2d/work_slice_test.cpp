#include "vis2d/work_slice.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// What work that spends a slice run by run gets done: always the first run, and then until the steps are used up.
int64_t RunsUntilUsedUp(int64_t steps, int64_t stepsPerRun) {
    WorkSlice slice({.steps = steps, .milliseconds = INT32_MAX});
    int64_t runs = 1;
    while (slice.Spend(stepsPerRun))
        ++runs;
    return runs;
}

}  // namespace

TEST(WorkSlice, CountsTheRunsLeftAsWorkRunByRunWouldDoThem) {
    const std::pair<int64_t, int64_t> cases[] = {{10, 3}, {9, 3},       {1, 5}, {5, 5},
                                                 {6, 5},  {1 << 20, 1}, {0, 4}, {-3, 4}};
    for (const auto& [steps, stepsPerRun] : cases) {
        const WorkSlice slice({.steps = steps, .milliseconds = INT32_MAX});
        EXPECT_EQ(slice.RunsLeft(stepsPerRun), RunsUntilUsedUp(steps, stepsPerRun)) << steps << " / " << stepsPerRun;
    }
    const WorkSlice whole(kWholeWork);
    EXPECT_EQ(whole.RunsLeft(7), INT64_MAX / 7);
    EXPECT_EQ(whole.RunsLeft(10), INT64_MAX / 10 + 1);
    EXPECT_EQ(whole.RunsLeft(1), INT64_MAX);
}
