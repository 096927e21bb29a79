/*
 * Counts a script's bytes against its limit without a lock. A share takes its new amount from the
 * budget before it gives back the old one, so a refusal leaves it as it was.
 */
#include "vis2d/memory_budget.h"

#include "runtime/app/log.h"

namespace {

constexpr int64_t kBytesPerMegabyte = 1 << 20;

}  // namespace

bool CVisMemoryBudget::Take(int64_t bytes) {
    // A failed exchange reloads `used`, so the limit is tested again with the current count.
    // Subtracting keeps a huge `bytes` from overflowing a sum.
    for (int64_t used = m_usedBytes; bytes <= m_limitBytes - used;) {
        if (m_usedBytes.compare_exchange_weak(used, used + bytes)) {
            // The loop ends once the peak is high enough, so a thread with a smaller total cannot
            // lower it.
            for (int64_t peak = m_peakUsedBytes; peak < used + bytes;)
                m_peakUsedBytes.compare_exchange_weak(peak, used + bytes);
            return true;
        }
    }
    if (!m_hasRefused.exchange(true)) {
        NQLog(L"CVisMemoryBudget::Take", L"The script's %d MB are spent: what needs more draws nothing",
              static_cast<int>(m_limitBytes / kBytesPerMegabyte));
    }
    return false;
}

bool CVisMemoryShare::Hold(CVisMemoryBudget* budget, int64_t bytes) {
    // Shrinking within one budget needs no Take: from 10 MB to 4, 6 go back.
    if (budget == m_budget && bytes <= m_bytes) {
        if (m_budget)
            m_budget->Give(m_bytes - bytes);
    } else if (budget) {
        // The whole new amount first, as a buffer that moves into a larger one holds both for a moment.
        if (!budget->Take(bytes))
            return false;
        if (m_budget)
            m_budget->Give(m_bytes);
    } else {
        Release();
    }
    m_budget = budget;
    m_bytes = bytes;
    return true;
}

CVisMemoryShare& CVisMemoryShare::operator=(CVisMemoryShare&& other) noexcept {
    if (this != &other) {
        Release();
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

void CVisMemoryShare::ShrinkTo(int64_t bytes) {
    if (bytes >= m_bytes)
        return;
    if (m_budget)
        m_budget->Give(m_bytes - bytes);
    m_bytes = bytes;
}

void CVisMemoryShare::Release() {
    if (m_budget)
        m_budget->Give(m_bytes);
    m_budget = nullptr;
    m_bytes = 0;
}
