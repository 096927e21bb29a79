#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "expr/math_evaluator.h"

// Copies of an equation for the threads of a pass, made once for each compilation of it, and only when its runs are
// independent of one another (CMathEvaluator::IsPointwise). One thread at a time prepares them.
class CEquationCopies {
public:
    // True when the runs of `equation` depend on nothing but `inputs`, which the caller sets before each run, and on
    // variables that they leave alone. Drops the copies of an earlier compilation.
    bool Accepts(const CMathEvaluator& equation, std::span<const wchar_t* const> inputs);
    // About what `count` copies of the accepted equation hold, evaluators and all, for a memory budget.
    [[nodiscard]] int64_t BytesFor(int count) const { return count * m_bytesPerCopy; }
    // At least `count` copies of the accepted equation, each with its values.
    void Prepare(const CMathEvaluator& equation, int count);
    // Until the next Prepare.
    void Clear() { m_copies.clear(); }

    [[nodiscard]] CMathEvaluator& operator[](int index) { return *m_copies[index]; }

private:
    uint64_t m_codeId = 0;
    bool m_isPointwise = false;
    int64_t m_bytesPerCopy = 0;
    std::vector<std::unique_ptr<CMathEvaluator>> m_copies;
};
