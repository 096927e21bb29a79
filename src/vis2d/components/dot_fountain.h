#pragma once

#include "vis2d/vis_component.h"

// A ring of five faint dots at every impact, for other layers to carry away. It has no properties.
class CDotFountainVisComponent final : public CVisComponent {
public:
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
};
