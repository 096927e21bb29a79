#include "vis2d/row_bands.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <vector>

#include "runtime/thread/worker_pool.h"

// Every row once, and each thread number in range and on one band at a time, as scratch space of each thread needs.
TEST(RowBands, GiveEachRowOnceAndEachThreadNumberToOneBandAtATime) {
    NQWorkerPool workers(4);
    NQWorkerPool alone(1);  // As on a machine of two processors: bands, but no worker.
    struct Case {
        NQWorkerPool* workers;
        int bands;
        int rows;
        int threads;
    };
    const Case cases[] = {{nullptr, 1, 50, 1},  {nullptr, 8, 50, 1}, {&workers, 1, 50, 1}, {&workers, 16, 1000, 4},
                          {&workers, 16, 3, 4}, {&workers, 2, 0, 4}, {&alone, 4, 50, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.bands << " bands of " << test.rows << " rows");
        const CRowBands bands(test.workers, test.bands);
        ASSERT_EQ(bands.GetThreadCount(), test.threads);
        std::vector<std::atomic<int>> rowVisits(test.rows);
        std::vector<std::atomic<int>> busy(test.threads);
        std::atomic<int> overlaps = 0;
        std::atomic<int> outOfRange = 0;
        bands.Run({0, test.rows}, [&](RowBand band, int thread) {
            if (thread < 0 || thread >= test.threads) {
                ++outOfRange;
                return;
            }
            overlaps += busy[thread]++ != 0;
            for (int row = band.first; row < band.end; ++row) {
                ++rowVisits[row];
                ::SwitchToThread();  // So that another thread that took the same number would meet this one.
            }
            --busy[thread];
        });
        EXPECT_EQ(outOfRange, 0);
        EXPECT_EQ(overlaps, 0);
        for (int row = 0; row < test.rows; ++row)
            EXPECT_EQ(rowVisits[row], 1) << row;
    }
}
