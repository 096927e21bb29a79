/*
 * Compares `FastSin` and `FastCos` with the standard library on random angles of growing range,
 * then checks the points where the result has to be exact.
 */
#include "expr/fast_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

TEST(FastTrig, MatchesTheLibraryUpToTheLastBits) {
    std::mt19937 random(1);
    for (const double range : {1e-9, 1.0, 10.0, 1e3, 1e6, 1e15}) {
        std::uniform_real_distribution<double> angles(-range, range);
        for (int i = 0; i < 20000; ++i) {
            const double angle = angles(random);
            // The library's own reduction is good to about 1e-20 of the argument.
            const double reductionError = std::abs(angle) * 1e-20;
            // This part scales with the result and vanishes where the sine or cosine nears zero,
            // leaving only the reduction term there. At 1e15 that term allows 1e-5.
            const double tolerance = 3 * std::numeric_limits<double>::epsilon();
            ASSERT_NEAR(FastSin(angle), std::sin(angle), std::abs(std::sin(angle)) * tolerance + reductionError);
            ASSERT_NEAR(FastCos(angle), std::cos(angle), std::abs(std::cos(angle)) * tolerance + reductionError);
        }
    }
}

// Scripts truncate these, so a result just below 1 would show.
TEST(FastTrig, IsExactAtTheExtremes) {
    EXPECT_EQ(FastSin(0), 0);
    EXPECT_EQ(FastCos(0), 1);
    // The nearest double to a quarter turn is slightly off, yet the result must be exactly 1.
    EXPECT_EQ(FastSin(std::numbers::pi / 2), 1);
    EXPECT_EQ(FastCos(std::numbers::pi), -1);
    EXPECT_TRUE(std::isnan(FastSin(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(FastCos(std::nan(""))));
}
