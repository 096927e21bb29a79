#pragma once

#include <cstdint>

#include "vis2d/gradient.h"
#include "vis2d/music_equation.h"
#include "vis2d/vis_component.h"

// The waveform along a straight line, whose ends an equation places anew in every frame.
class COscilloscopeVisComponent final : public CVisComponent {
public:
    // Stored in scripts. Any other value acts as Solid.
    enum class FillStyle : int32_t {
        Solid = 0,     // One colour for each sample, by its size.
        FromTip = 1,   // The gradient starts at the sample's tip.
        FromLine = 2,  // The gradient starts at the line.
    };

    // Stored in scripts. Without a flag, each sample is joined to the one before it.
    enum DrawStyle : int32_t {
        kFilled = 1,
        kMirrored = 2,  // Takes precedence over kFilled.
        kAbsolute = 4,
    };

    struct Style {
        FillStyle fill = FillStyle::FromTip;
        int32_t draw = kMirrored;
        AudioChannel channel = AudioChannel::Both;
        float maxHeight = 0.15F;  // Of the surface's shorter side.
    };

    COscilloscopeVisComponent() { SetProperties(nullptr); }

    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    int Randomize() override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int Initialize() override;

private:
    struct EndVariables {
        const wchar_t* x;
        const wchar_t* y;
        const wchar_t* turns;
        const wchar_t* distance;
    };

    [[nodiscard]] NQPoint PlaceEnd(NQSize surface, const EndVariables& names);

    NQString m_lineText;
    MusicEquation m_line;
    bool m_cartesian = false;
    Style m_style;
    CGradientEx m_gradient;
    float m_cyclePosition = 0;
};
