#pragma once

#include "vis2d/music_equation.h"
#include "vis2d/pixel_math.h"
#include "vis2d/vis_component.h"

// One dot in every frame, whose place, size and colour are two equations.
class CParticleVisComponent final : public CVisComponent {
public:
    CParticleVisComponent() { SetProperties(nullptr); }

    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int Initialize() override;

private:
    NQString m_particleText;
    NQString m_colorText;
    NQString m_blendText;
    MusicEquation m_particle;
    MusicEquation m_color;
    PixelBlend m_blend = PixelBlend::Add;
};
