#pragma once

#include <algorithm>
#include <cstdint>

#include "runtime/thread/worker_pool.h"

// Rows of a picture counted from the top, from `first` up to `end`. A pass leaves the rows outside its band as they
// were.
struct RowBand {
    int first = 0;
    int end = 0;

    [[nodiscard]] int Count() const { return end - first; }
    // The rows of this band from `top` up to `bottom`.
    [[nodiscard]] RowBand Within(int top, int bottom) const {
        const int from = std::max(first, top);
        return {from, std::max(std::min(end, bottom), from)};
    }
};

// How a paint shares its pixel passes out: a pass cuts its rows into bands, which the paint's thread and its workers
// take in turn. A pass gives the same words however it is cut, for what a band writes depends on no other band's
// writing. What carries a value from one row to the next, the thread's random numbers among them, is worked out on the
// paint's thread before the bands.
class CRowBands {
public:
    // Without workers the bands run on the calling thread, one after the other.
    constexpr explicit CRowBands(NQWorkerPool* workers = nullptr, int bandCount = 1)
        : m_workers(workers), m_bandCount(std::max(bandCount, 1)) {}

    // The most that a pass is cut into.
    [[nodiscard]] int GetBandCount() const { return m_bandCount; }
    // The most threads that run the bands of a pass, as for scratch space of each.
    [[nodiscard]] int GetThreadCount() const { return m_workers && m_bandCount > 1 ? m_workers->GetThreadCount() : 1; }

    // Calls `pass(band, thread)` for each band of `rows`, on several threads at once, and returns when all are done.
    // Fewer rows than bands give a band to each row; no rows, no call. The thread that runs a band is numbered from 0
    // up to the thread count; it runs one band at a time, so scratch space of its own serves all of its bands.
    template <class Pass>
    void Run(RowBand rows, const Pass& pass) const;

private:
    NQWorkerPool* m_workers;
    int m_bandCount;
};

// Threads of a paint, with its own. The passes of a frame gain little from more: they then wait for memory.
inline constexpr int32_t kMostPaintThreads = 8;
// Bands of a few dozen rows: a thread that the system holds up leaves the rest of its share to the others.
inline constexpr int kBandsPerPaintThread = 4;

// The bands in which a paint shares its passes with `workers`.
[[nodiscard]] inline CRowBands BandsOfWorkers(NQWorkerPool& workers) {
    return CRowBands(&workers, workers.GetThreadCount() * kBandsPerPaintThread);
}

// Those of the paint under way, or else one band on the calling thread.
[[nodiscard]] const CRowBands& PaintBands();

// Makes `bands` those of the paint while it lives. Only the thread that paints makes one.
class CPaintBandsScope {
public:
    [[nodiscard]] explicit CPaintBandsScope(const CRowBands& bands);
    CPaintBandsScope(const CPaintBandsScope&) = delete;
    CPaintBandsScope& operator=(const CPaintBandsScope&) = delete;
    ~CPaintBandsScope();

private:
    const CRowBands* m_previous;
};

template <class Pass>
void CRowBands::Run(RowBand rows, const Pass& pass) const {
    const int count = std::min(rows.Count(), m_bandCount);
    if (count <= 0)
        return;
    const auto band = [rows, count](int index) {
        const auto boundary = [&](int at) { return rows.first + static_cast<int>(int64_t{rows.Count()} * at / count); };
        return RowBand{boundary(index), boundary(index + 1)};
    };
    if (!m_workers || count == 1) {
        for (int index = 0; index < count; ++index)
            pass(band(index), 0);
        return;
    }

    class Job final : public IThreadParallelizerWorker {
    public:
        Job(const Pass& pass, const decltype(band)& band) : m_pass(pass), m_band(band) {}
        void DoIndex(int32_t index, int32_t threadNumber) override { m_pass(m_band(index), threadNumber); }

    private:
        const Pass& m_pass;
        const decltype(band)& m_band;
    };
    Job job(pass, band);
    m_workers->Run(job, count - 1);
}
