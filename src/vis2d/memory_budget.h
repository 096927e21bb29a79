#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

// What one script may hold in its surfaces and in the buffers of its components together: scripts size both by
// values that nothing else bounds, such as a thousand layers or stars that never die. The shipped scripts hold at
// most 90 MB, at the largest size of the highest quality. With a whole budget spent, the player stays near 1 GB in a
// 3840 x 2160 window, below 1.5 GB with room for what no budget counts.
inline constexpr int64_t kScriptMemoryBudgetBytes = int64_t{768} << 20;

// The account of one script's memory. What would pass the limit is refused, and its holder draws nothing; the first
// refusal is logged. Any thread: the loaders of pictures take their decodes' memory beside the paint.
class CVisMemoryBudget {
public:
    explicit CVisMemoryBudget(int64_t limitBytes = kScriptMemoryBudgetBytes) : m_limitBytes(limitBytes) {}
    CVisMemoryBudget(const CVisMemoryBudget&) = delete;
    CVisMemoryBudget& operator=(const CVisMemoryBudget&) = delete;

    // False, taking nothing, when the bytes would pass the limit.
    [[nodiscard]] bool Take(int64_t bytes);
    void Give(int64_t bytes) { m_usedBytes -= bytes; }

    [[nodiscard]] int64_t GetUsedBytes() const { return m_usedBytes; }
    // The most that it has held at once.
    [[nodiscard]] int64_t GetPeakUsedBytes() const { return m_peakUsedBytes; }
    [[nodiscard]] int64_t GetLimitBytes() const { return m_limitBytes; }
    // The next refusal is logged again, as for a new script.
    void RenewNotice() { m_hasRefused = false; }

private:
    const int64_t m_limitBytes;
    std::atomic<int64_t> m_usedBytes = 0;
    std::atomic<int64_t> m_peakUsedBytes = 0;
    std::atomic<bool> m_hasRefused = false;
};

// The bytes that one surface or buffer holds of a budget, given back when it shrinks or goes. Surfaces and buffers
// that belong to no script have no budget: they count nothing and are refused nothing. The budget must outlive it.
// One thread at a time; it may move to another with what it counts.
class CVisMemoryShare {
public:
    CVisMemoryShare() = default;
    CVisMemoryShare(CVisMemoryShare&& other) noexcept { *this = std::move(other); }
    CVisMemoryShare& operator=(CVisMemoryShare&& other) noexcept;
    ~CVisMemoryShare() { Release(); }

    // Holds `bytes` of the budget in place of what it held before. False, holding what it held, when the budget
    // refuses: take this before the memory.
    [[nodiscard]] bool Hold(CVisMemoryBudget* budget, int64_t bytes);
    // Gives back what it holds beyond `bytes`.
    void ShrinkTo(int64_t bytes);
    void Release();

    [[nodiscard]] int64_t GetBytes() const { return m_bytes; }

private:
    CVisMemoryBudget* m_budget = nullptr;
    int64_t m_bytes = 0;
};
