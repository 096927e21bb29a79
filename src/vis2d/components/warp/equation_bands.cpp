#include "vis2d/components/warp/equation_bands.h"

bool CEquationBands::Prepare(const CMathEvaluator& equation, std::span<const wchar_t* const> inputs, int bands,
                             CVisMemoryBudget* budget) {
    if (bands > 1 && m_copies.Accepts(equation, inputs) && m_memory.Hold(budget, m_copies.BytesFor(bands))) {
        m_copies.Prepare(equation, bands);
        return true;
    }
    Clear();
    return false;
}

void CEquationBands::Clear() {
    m_copies.Clear();
    m_memory.Release();
}
