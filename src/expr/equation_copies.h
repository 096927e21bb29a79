#pragma once

#include <memory>
#include <span>
#include <vector>

#include "expr/math_evaluator.h"

// Copies of an equation for the threads of a pass, made once for each compilation of it, and only when its runs are
// independent of one another (CMathEvaluator::IsPointwise). One thread at a time prepares them.
class CEquationCopies {
public:
    // True when the runs of `equation` depend on nothing but `inputs`, which the caller sets before each run, and on
    // variables that they leave alone. There are then at least `count` copies, each with the equation's values.
    bool Prepare(const CMathEvaluator& equation, std::span<const wchar_t* const> inputs, int count);

    [[nodiscard]] CMathEvaluator& operator[](int index) { return *m_copies[index]; }

private:
    uint64_t m_codeId = 0;
    bool m_isPointwise = false;
    std::vector<std::unique_ptr<CMathEvaluator>> m_copies;
};
