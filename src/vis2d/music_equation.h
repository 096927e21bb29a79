#pragma once

#include "expr/math_evaluator.h"
#include "vis2d/paint_steps.h"
#include "vis2d/player_data.h"

// An equation that follows the music: it has variables of its own, among them `beat`, the player's number as it
// comes, and `impact`, 1 or 0.
class MusicEquation {
public:
    MusicEquation() { BindInputs(); }

    // Variables keep their values.
    void Compile(const wchar_t* text) { m_evaluator.Compile(text); }
    // Every variable starts again at 0, and references to the old ones are void.
    void CompileAfresh(const wchar_t* text) {
        CMathEvaluator::ClearVariables(m_evaluator.Variables());
        BindInputs();
        Compile(text);
    }

    // Created when missing. This searches by name, so keep the reference for loops.
    double& operator[](const wchar_t* name) { return m_evaluator.Variable(name); }
    [[nodiscard]] CVariableTable& Variables() { return m_evaluator.Variables(); }

    void Evaluate(ILegacyDataObject& data) {
        *m_beat = static_cast<float>(data.GetValue(LegacyValue::Beat));
        *m_impact = IsImpact(data) ? 1.0 : 0.0;
        const PaintStep step(kEquationsStep);
        m_evaluator.Evaluate();
    }

private:
    void BindInputs() {
        m_beat = &m_evaluator.Variable(L"beat");
        m_impact = &m_evaluator.Variable(L"impact");
    }

    CMathEvaluator m_evaluator;
    double* m_beat = nullptr;
    double* m_impact = nullptr;
};
