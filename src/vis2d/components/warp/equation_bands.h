#pragma once

#include <span>

#include "expr/equation_copies.h"
#include "vis2d/memory_budget.h"

// Copies of an equation for the bands of a paint, held of the script's memory budget. A copy for each band takes memory
// as the equation and the bands grow; without room for them, the caller runs the equation in order, to the same result.
class CEquationBands {
public:
    // Whether `equation` may run in `bands` bands: its runs depend on nothing but `inputs`, which the caller sets
    // before each, and there is room for a copy for each band, which then holds the equation's values. Otherwise the
    // copies and their memory are given up. `budget` may be null; the copies must not outlive it.
    [[nodiscard]] bool Prepare(const CMathEvaluator& equation, std::span<const wchar_t* const> inputs, int bands,
                               CVisMemoryBudget* budget);
    // Gives up the copies and their memory, as for work that is done.
    void Clear();

    [[nodiscard]] CMathEvaluator& operator[](int band) { return m_copies[band]; }

private:
    CEquationCopies m_copies;
    CVisMemoryShare m_memory;
};
