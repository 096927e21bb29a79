#include "expr/equation_copies.h"

bool CEquationCopies::Prepare(const CMathEvaluator& equation, std::span<const wchar_t* const> inputs, int count) {
    if (equation.GetCodeId() != m_codeId) {
        m_codeId = equation.GetCodeId();
        m_isPointwise = equation.IsCompiled() && equation.IsPointwise(inputs);
        m_copies.clear();
    }
    if (!m_isPointwise)
        return false;
    for (const std::unique_ptr<CMathEvaluator>& copy : m_copies)
        copy->TakeOriginalValues();
    while (m_copies.size() < static_cast<size_t>(count)) {
        m_copies.push_back(std::make_unique<CMathEvaluator>());
        m_copies.back()->CopyCode(equation);
    }
    return true;
}
