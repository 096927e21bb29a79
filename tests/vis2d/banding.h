#pragma once

#include <gtest/gtest.h>

#include "runtime/thread/worker_pool.h"
#include "vis2d/row_bands.h"

// Runs `check(bands)` once for each way in which a paint may cut its passes, with those bands made the paint's: one
// band on the calling thread, and on three threads, the calling one among them, 2, 3 and 64 bands, more than most test
// pictures have rows.
template <class Check>
void ForEachBanding(Check check) {
    NQWorkerPool workers(3);
    for (const int bandCount : {1, 2, 3, 64}) {
        SCOPED_TRACE(testing::Message() << bandCount << " bands");
        const CRowBands bands(bandCount > 1 ? &workers : nullptr, bandCount);
        const CPaintBandsScope paint(bands);
        check(bands);
    }
}
