#pragma once

#include "vis2d/gradient.h"
#include "vis2d/music_equation.h"
#include "vis2d/vis_component.h"

// The waveform as a filled blob: rays from a centre that an equation places, each as long as its sample says.
class CBlobOscilloscopeVisComponent final : public CVisComponent {
public:
    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int Initialize() override;

    // In the last frame.
    [[nodiscard]] int64_t RaysCast() const { return m_raysCast; }

private:
    // The radii are fractions of the surface's width.
    struct Settings {
        float maxDeltaRadius = 0.2F;  // Added for a sample at full scale.
        float baseRadius = 0.12F;     // In silence.
        NQString locationText = L"r=0;d=0;";
    };

    Settings m_settings;
    MusicEquation m_location;
    CGradientEx m_gradient;
    float m_cyclePosition = 0;
    int64_t m_raysCast = 0;
};
