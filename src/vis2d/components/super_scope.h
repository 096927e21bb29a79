#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "expr/math_evaluator.h"
#include "vis2d/gradient.h"
#include "vis2d/memory_budget.h"
#include "vis2d/vis_component.h"

struct LEGACY_VIS_DATA;

// Draws a line through `n` points that an equation places, in a colour that cycles through a gradient.
class CSuperScopeVisComponent final : public CVisComponent {
public:
    CSuperScopeVisComponent();

    int GetProperties(CVisPropertyList& list) const override;
    // The gradient stays as it is unless the list names it.
    int SetProperties(const CVisPropertyList* list) override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int Initialize() override;

    // Handed to the image in the last frame.
    [[nodiscard]] int64_t LinesDrawn() const { return static_cast<int64_t>(m_lines.size()); }

private:
    // The parts of the equation's text, between its "|" characters. They share their variables.
    enum Section { kAtStart, kPerPoint, kPerFrame, kOnBeat, kOnImpact, kSectionCount };

    using Line = std::array<int32_t, 4>;  // From x, y to x, y.

    [[nodiscard]] uint32_t NextColor();
    void DrawPoints(IVisBuffer& target, const LEGACY_VIS_DATA& audio, uint32_t color);

    NQString m_equation;
    CGradientEx m_gradient;
    CVariableTable m_variables;
    std::array<CMathEvaluator, kSectionCount> m_sections;
    uint32_t m_frameCount = 0;
    float m_gradientPosition = 0;
    std::vector<Line> m_lines;     // Of the frame, kept for their storage.
    CVisMemoryShare m_lineMemory;  // The room of m_lines.
};
