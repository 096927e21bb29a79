#include "vis2d/memory_budget.h"

#include "runtime/app/log.h"

namespace {

constexpr int64_t kBytesPerMegabyte = 1 << 20;

}  // namespace

bool CVisMemoryBudget::Take(int64_t bytes) {
    if (bytes <= m_limitBytes - m_usedBytes) {
        m_usedBytes += bytes;
        return true;
    }
    if (!m_hasRefused) {
        NQLog(L"CVisMemoryBudget::Take", L"The script's %d MB are spent: what needs more draws nothing",
              static_cast<int>(m_limitBytes / kBytesPerMegabyte));
    }
    m_hasRefused = true;
    return false;
}

bool CVisMemoryShare::Hold(CVisMemoryBudget* budget, int64_t bytes) {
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

void CVisMemoryShare::Release() {
    if (m_budget)
        m_budget->Give(m_bytes);
    m_budget = nullptr;
    m_bytes = 0;
}
