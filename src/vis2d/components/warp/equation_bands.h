#pragma once

#include <span>

#include "expr/equation_copies.h"
#include "vis2d/memory_budget.h"

// Copies of an equation for the threads that run the bands of a paint, held of the script's memory budget. A copy for
// each thread takes memory as the equation grows; without room for them, the caller runs the equation in order, to the
// same result.
class CEquationBands {
public:
    // Whether `equation` may run on `threads` threads at once: its runs depend on nothing but `inputs`, which the
    // caller sets before each, and there is room for a copy for each thread, which then holds the equation's values.
    // Otherwise the copies and their memory are given up. `budget` may be null; the copies must not outlive it.
    [[nodiscard]] bool Prepare(const CMathEvaluator& equation, std::span<const wchar_t* const> inputs, int threads,
                               CVisMemoryBudget* budget);
    // Gives up the copies and their memory, as for work that is done.
    void Clear();

    [[nodiscard]] CMathEvaluator& operator[](int thread) { return m_copies[thread]; }

private:
    CEquationCopies m_copies;
    CVisMemoryShare m_memory;
};
