#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "base/bstr.h"
#include "base/com_ptr.h"
#include "base/scope_guard.h"
#include "base/truncate.h"
#include "base/unique_handle.h"

namespace {

void CountClose(int* closeCount) {
    ++*closeCount;
}

struct Counted {
    void AddRef() { ++references; }
    void Release() { --references; }
    int references = 1;
};

TEST(UniqueResource, ClosesEachHandleExactlyOnce) {
    using Owner = UniqueResource<int*, CountClose>;
    int replaced = 0, moved = 0, released = 0;
    {
        Owner source(&moved);
        Owner target(&replaced);
        target = std::move(source);
        EXPECT_EQ(replaced, 1);
        EXPECT_EQ(moved, 0);
        EXPECT_EQ(Owner(&released).Release(), &released);
    }
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(released, 0);
}

TEST(UniqueResource, TakesTheInvalidHandleValueForNone) {
    EXPECT_FALSE(UniqueHandle(INVALID_HANDLE_VALUE));
}

TEST(ComPtr, BalancesItsReferences) {
    Counted object;
    {
        const auto adopted = ComPtr<Counted>::Adopt(&object);
        ComPtr<Counted> copy = adopted;
        copy = adopted;
        const ComPtr<Counted> moved = std::move(copy);
        EXPECT_EQ(object.references, 2);
    }
    EXPECT_EQ(object.references, 0);
}

TEST(UniqueBstr, KeepsEmbeddedNullsAndReadsNullAsEmpty) {
    const std::wstring_view text(L"a\0b", 3);
    EXPECT_EQ(UniqueBstr::Copy(text).View(), text);
    EXPECT_STREQ(UniqueBstr().View().data(), L"");
}

TEST(ScopeGuard, RunsUnlessDismissed) {
    int runs = 0;
    {
        ScopeGuard kept([&] { runs += 1; });
        ScopeGuard dismissed([&] { runs += 10; });
        dismissed.Dismiss();
    }
    EXPECT_EQ(runs, 1);
}

TEST(TruncateToInt, RoundsTowardsZeroAndGivesIntMinOutOfRange) {
    const std::pair<double, int> cases[] = {{2.9, 2},        {-2.9, -2},     {3e9, INT_MIN},
                                            {-3e9, INT_MIN}, {NAN, INT_MIN}, {INFINITY, INT_MIN}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(TruncateToInt(value), expected) << value;
        EXPECT_EQ(TruncateToInt(static_cast<float>(value)), expected) << value;
    }
    EXPECT_EQ(TruncateToInt(2147483647.5), INT_MAX);
}

}  // namespace
