/*
 * Holds budget for the copies before making them, and drops them before releasing it, so that they
 * never exist without their share.
 */
#include "vis2d/components/warp/equation_bands.h"

bool CEquationBands::Prepare(const CMathEvaluator& equation, std::span<const wchar_t* const> inputs, int threads,
                             CVisMemoryBudget* budget) {
    if (threads > 1 && m_copies.Accepts(equation, inputs) && m_memory.Hold(budget, m_copies.BytesFor(threads))) {
        m_copies.Prepare(equation, threads);
        return true;
    }
    Clear();
    return false;
}

void CEquationBands::Clear() {
    m_copies.Clear();
    m_memory.Release();
}
