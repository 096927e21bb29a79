#pragma once

#include <cstdint>
#include <vector>

#include "runtime/thread/timer.h"
#include "vis2d/music_equation.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_component.h"

// Fills a rectangle with one colour in the frames in which its equation sets `f` above 0. The colour can step
// through a list as time passes.
class CFlushVisComponent final : public CVisComponent {
public:
    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int SetRect(const NQRect& area) override;
    int Initialize() override;

private:
    struct Alternation {
        NQString text;  // "seconds;colour;colour..."
        int periodSeconds = 10;
        std::vector<uint32_t> colors;
        size_t index = 0;
    };

    struct Settings {
        uint32_t color = 0;  // A pixel word. The alternation writes its current colour here.
        FractionRect rectangle;
        NQString equation = L"f=1;";
        Alternation alternation;
    };

    void SetAlternation(const NQString& text);
    void StepColorWhenDue();

    Settings m_settings;
    NQRect m_area;
    NQRect m_region;  // The rectangle, in pixels.
    MusicEquation m_equation;
    NQTimer m_sinceColorStep;
};
