// The framework's sort. It is not stable, and the order in which it leaves equal elements shows in lists and tab
// orders, so the sequence of its comparisons and swaps is fixed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

template <class T>
class INQQSortCompare {
public:
    // Negative when `a` sorts first, positive when `b` does, otherwise 0.
    virtual int Compare(const T& a, const T& b) = 0;

protected:
    ~INQQSortCompare() = default;
};

template <class T>
struct NQSortRange {
    T* low;
    T* high;  // Inclusive.

    [[nodiscard]] ptrdiff_t GetCount() const { return high - low + 1; }
};

// The ranges that wait their turn, last in, first out. The larger half of a partition waits while the smaller is
// sorted, so each participant of a sort adds at most log2(count) of them.
template <class T>
class NQPendingSortRanges {
public:
    [[nodiscard]] bool IsEmpty() const { return m_count == 0; }
    void Push(NQSortRange<T> range) { m_ranges[m_count++] = range; }
    NQSortRange<T> Pop() { return m_ranges[--m_count]; }

private:
    static constexpr size_t kCapacity = 124;

    std::array<NQSortRange<T>, kCapacity> m_ranges;
    size_t m_count = 0;
};

// The steps of the sort, shared by NQQuickSort below and the runtime's two-thread NQQSort.
template <class T>
class NQRangeSorter {
public:
    explicit NQRangeSorter(INQQSortCompare<T>& compare) : m_compare(compare) {}

    // Sorts `range` except for the parts handed to `defer(NQSortRange<T>)`, which the caller sorts the same way.
    template <class Defer>
    void Sort(NQSortRange<T> range, Defer&& defer) const {
        while (range.GetCount() > kGapSortLimit) {
            const auto [left, right] = Partition(range);
            const bool leftIsSmaller = left.GetCount() < right.GetCount();
            const NQSortRange<T> larger = leftIsSmaller ? right : left;
            if (larger.GetCount() > 1)
                defer(larger);
            range = leftIsSmaller ? left : right;
        }
        GapInsertionSort(range.low, range.GetCount());
    }

private:
    static constexpr ptrdiff_t kGapSortLimit = 16;

    void Order(T* a, T* b) const {
        if (m_compare.Compare(*a, *b) > 0)
            std::iter_swap(a, b);
    }

    // The elements left between the two resulting ranges equal the pivot.
    std::pair<NQSortRange<T>, NQSortRange<T>> Partition(NQSortRange<T> range) const {
        const auto [low, high] = range;
        T* pivot = low + range.GetCount() / 2;
        Order(low, pivot);
        Order(low, high);
        Order(pivot, high);

        T* front = low;
        T* back = high;
        for (;;) {
            if (front < pivot)
                front = NextGreater(front, pivot, pivot);
            if (front >= pivot)
                front = NextGreater(front, high + 1, pivot);
            do
                --back;
            while (back > pivot && m_compare.Compare(*back, *pivot) > 0);
            if (back < front)
                break;
            std::iter_swap(front, back);
            if (pivot == back)
                pivot = front;
        }

        ++back;
        if (back > pivot)
            back = PreviousUnequal(back, pivot, pivot);
        if (back <= pivot)
            back = PreviousUnequal(back, low, pivot);
        return {{low, back}, {front, high}};
    }

    // The first element after `at` that is greater than the pivot, or `limit`.
    T* NextGreater(T* at, const T* limit, const T* pivot) const {
        do
            ++at;
        while (at < limit && m_compare.Compare(*at, *pivot) <= 0);
        return at;
    }

    // The last element before `at` that differs from the pivot, or `limit`.
    T* PreviousUnequal(T* at, const T* limit, const T* pivot) const {
        do
            --at;
        while (at > limit && m_compare.Compare(*at, *pivot) == 0);
        return at;
    }

    // Insertion sorts with shrinking gaps, the last of them 1.
    void GapInsertionSort(T* elements, ptrdiff_t count) const {
        constexpr ptrdiff_t kGapShrinkNumerator = 5, kGapShrinkDenominator = 11;
        for (ptrdiff_t gap = count / 2; gap > 0;
             gap = gap == 2 ? 1 : gap * kGapShrinkNumerator / kGapShrinkDenominator) {
            for (ptrdiff_t i = gap; i < count; ++i) {
                T taken = std::move(elements[i]);
                ptrdiff_t hole = i;
                for (; hole >= gap && m_compare.Compare(elements[hole - gap], taken) > 0; hole -= gap)
                    elements[hole] = std::move(elements[hole - gap]);
                elements[hole] = std::move(taken);
            }
        }
    }

    INQQSortCompare<T>& m_compare;
};

// Sorts on the calling thread.
template <class T>
void NQQuickSort(T* elements, int count, INQQSortCompare<T>& compare) {
    if (count < 2)
        return;
    const NQRangeSorter<T> sorter(compare);
    NQPendingSortRanges<T> pending;
    pending.Push({elements, elements + count - 1});
    while (!pending.IsEmpty())
        sorter.Sort(pending.Pop(), [&](NQSortRange<T> range) { pending.Push(range); });
}
