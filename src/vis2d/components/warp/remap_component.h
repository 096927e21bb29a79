#pragma once

#include "expr/math_evaluator.h"
#include "vis2d/components/warp/remap_pass.h"
#include "vis2d/components/warp/warp_presets.h"
#include "vis2d/vis_component.h"

// What the Dynamic and Super Transforms share: the colour equations, the treatment of the edges, and the `beat` and
// `impact` that all their equations see.
class CRemapVisComponent : public CVisComponent {
public:
    int SetRect(const NQRect& area) override;

protected:
    void GetColorProperties(CVisPropertyList& list) const;
    void GetClipProperty(CVisPropertyList& list) const;
    // Takes the colour and clip properties, as SetProperties does.
    void SetRemapProperties(const CVisPropertyList* list);

    // The end of Initialize: starts the colour equations afresh and reseeds the thread's random generator.
    void InitializeRemap();
    // Leaves the table with `beat` and `impact` alone.
    void RestartVariables(CVariableTable& table) const;
    // Compiles the text with fresh variables.
    void Restart(CMathEvaluator& evaluator, const wchar_t* equation) const;

    // Both are 0 or 1 here, where other components pass the beat on as a number.
    void ListenTo(ILegacyDataObject& data);
    [[nodiscard]] double Beat() const { return m_beat; }
    [[nodiscard]] double Impact() const { return m_impact; }
    [[nodiscard]] Shading EvaluateShading();

    [[nodiscard]] NQSize AreaSize() const { return m_area.Size(); }
    [[nodiscard]] RemapEdges Edges() const { return m_remapSettings.edges; }

private:
    struct Settings {
        NQString fadeEquation = kSlowFadeEquation;
        NQString addEquation;
        RemapEdges edges = RemapEdges::Wrap;
    };

    Settings m_remapSettings;
    NQRect m_area;
    CVariableTable m_sharedVariables;
    double& m_beat = CMathEvaluator::Variable(m_sharedVariables, L"beat");
    double& m_impact = CMathEvaluator::Variable(m_sharedVariables, L"impact");
    CMathEvaluator m_fade;
    CMathEvaluator m_add;
};
