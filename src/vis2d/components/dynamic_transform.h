#pragma once

#include <optional>

#include "vis2d/components/warp/displacement_grid.h"
#include "vis2d/components/warp/remap_component.h"
#include "vis2d/memory_budget.h"

// Moves the picture by an equation that is evaluated on a coarse grid in every frame, so that the motion can follow
// the music. A frame equation runs first and shares its variables with that one.
class CDynamicTransformVisComponent final : public CRemapVisComponent {
public:
    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    // Fails when the surface does not have the size of the area.
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int Initialize() override;

private:
    struct Settings {
        NQString pixelEquation = L"r=r;d=d";
        NQString frameEquation;
    };

    // The frame equation, then the pixel equation at every point of the grid.
    void EvaluateMotion();

    Settings m_settings;
    CVariableTable m_motionVariables;
    CMathEvaluator m_frame;
    CMathEvaluator m_pixel;
    std::optional<DisplacementGrid> m_grid;  // None for an empty area, or when the script's budget has no room.
    CVisMemoryShare m_gridMemory;
};
