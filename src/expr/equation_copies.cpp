/*
 * Caches, by code id, whether an equation's runs are independent and what a copy costs, and fills
 * a list of copies that lasts until the code changes or Clear empties it.
 */
#include "expr/equation_copies.h"

bool CEquationCopies::Accepts(const CMathEvaluator& equation, std::span<const wchar_t* const> inputs) {
    if (equation.GetCodeId() != m_codeId) {
        m_codeId = equation.GetCodeId();
        m_isPointwise = equation.IsCompiled() && equation.IsPointwise(inputs);
        m_bytesPerCopy = m_isPointwise ? int64_t{sizeof(CMathEvaluator)} + equation.GetCopyBytes() : 0;
        m_copies.clear();
    }
    return m_isPointwise;
}

void CEquationCopies::Prepare(const CMathEvaluator& equation, int count) {
    // Copies kept from an earlier pass may hold values that their runs left.
    for (const std::unique_ptr<CMathEvaluator>& copy : m_copies)
        copy->TakeOriginalValues();
    while (m_copies.size() < static_cast<size_t>(count)) {
        m_copies.push_back(std::make_unique<CMathEvaluator>());
        m_copies.back()->CopyCode(equation);
    }
}
