// The account of a script's memory, which its surfaces and buffers hold shares of.

#include "vis2d/memory_budget.h"

#include <gtest/gtest.h>

#include "support/application.h"
#include "support/scripted_tools.h"

namespace {

int RefusalsLogged(const ScriptedTools& tools) {
    int count = 0;
    for (const ScriptedTools::LogLine& line : tools.Log())
        count += line.category.starts_with(L"CVisMemoryBudget");
    return count;
}

TEST(MemoryBudget, SharesStayWithinTheLimitAndARefusalChangesNothing) {
    CVisMemoryBudget budget(100);
    CVisMemoryShare first;
    CVisMemoryShare second;
    EXPECT_TRUE(first.Hold(&budget, 60));
    EXPECT_FALSE(second.Hold(&budget, 50));
    EXPECT_EQ(second.GetBytes(), 0);
    // A share that grows takes the new amount whole before it gives the old back.
    EXPECT_FALSE(first.Hold(&budget, 80));
    EXPECT_EQ(first.GetBytes(), 60);
    EXPECT_TRUE(first.Hold(&budget, 30));
    EXPECT_TRUE(second.Hold(&budget, 70));
    EXPECT_EQ(budget.GetUsedBytes(), 100);
    {
        CVisMemoryShare third;
        EXPECT_FALSE(third.Hold(&budget, 1));
        first.Release();
        EXPECT_TRUE(third.Hold(&budget, 30));
    }
    EXPECT_EQ(budget.GetUsedBytes(), 70);
    // Without a budget nothing is counted or refused.
    EXPECT_TRUE(second.Hold(nullptr, int64_t{1} << 40));
    EXPECT_EQ(budget.GetUsedBytes(), 0);
}

TEST(MemoryBudget, LogsItsFirstRefusalUntilItIsRenewed) {
    ScriptedTools tools;
    CVisMemoryBudget budget(10);
    CVisMemoryShare share;
    for (int refusal = 0; refusal < 3; ++refusal)
        EXPECT_FALSE(share.Hold(&budget, 11));
    EXPECT_EQ(RefusalsLogged(tools), 1);
    budget.RenewNotice();
    EXPECT_FALSE(share.Hold(&budget, 11));
    EXPECT_EQ(RefusalsLogged(tools), 2);
}

}  // namespace
