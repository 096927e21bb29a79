#pragma once

#include <optional>

#include "core/containers/quick_sort.h"
#include "core/object/critical_section.h"
#include "runtime/thread/thread.h"

// The framework's sort, able to share its work with a thread of its own. An object serves one sort.
template <class T>
class NQQSort final : public NQThread {
public:
    static constexpr bool kThreaded = true;

    // When threaded, the comparison is called from two threads at once.
    explicit NQQSort(INQQSortCompare<T>& compare, bool threaded = false) : m_sorter(compare), m_threaded(threaded) {}
    ~NQQSort() override { Stop(); }

    // `high` is the last element. Returns when all are in order.
    void Sort(T* low, T* high) {
        SortRange({low, high});
        SortPendingRanges();
    }

protected:
    bool Run() override {
        SortPendingRanges();
        return true;
    }

private:
    static constexpr DWORD kIdlePollMs = 5;

    void SortRange(NQSortRange<T> range) {
        m_sorter.Sort(range, [this](NQSortRange<T> deferred) {
            NQCriticalSectionLock lock(m_lock);
            m_pending.Push(deferred);
            if (m_threaded && GetStartCount() == 0)
                Start();
        });
    }

    void SortPendingRanges() {
        while (const auto range = WaitForRange())
            SortRange(*range);
    }

    // Nothing once every participant is idle, for then no range can come any more.
    std::optional<NQSortRange<T>> WaitForRange() {
        for (bool idle = false;; ::Sleep(kIdlePollMs)) {
            NQCriticalSectionLock lock(m_lock);
            if (!m_pending.IsEmpty()) {
                if (idle)
                    --m_idleCount;
                return m_pending.Pop();
            }
            if (!std::exchange(idle, true))
                ++m_idleCount;
            if (m_idleCount >= (GetStartCount() > 0 ? 2 : 1))
                return std::nullopt;
        }
    }

    const NQRangeSorter<T> m_sorter;
    const bool m_threaded;
    NQCriticalSection m_lock;  // Guards the two below.
    NQPendingSortRanges<T> m_pending;
    int32_t m_idleCount = 0;
};
