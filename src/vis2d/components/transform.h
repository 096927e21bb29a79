#pragma once

#include <optional>

#include "vis2d/components/warp/transform_map.h"
#include "vis2d/components/warp/warp_presets.h"
#include "vis2d/memory_budget.h"
#include "vis2d/music_equation.h"
#include "vis2d/vis_component.h"

struct CVisPropertyRecord;

// The basic feedback effect: rebuilds the picture from the previous one through a map made once from a polar
// equation, shifted in every frame by a scroll and a zoom equation and faded by a colour equation.
class CTransformVisComponent final : public CVisComponent {
public:
    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    // The new equations take effect at the next Initialize.
    int Randomize() override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int SetRect(const NQRect& area) override;
    int Initialize() override;

private:
    struct Settings {
        NQString transformEquation = L"d=d*0.95;";
        NQString scrollEquation = L"x=0;y=0";
        NQString zoomEquation = kNoZoomEquation;
        NQString colorEquation = kSlowFadeEquation;
        int drawFrequency = 2;   // One frame in this many is drawn.
        bool flipBuffer = true;  // Otherwise the result stays in the other image, unseen.
        TransformGeometry geometry;
        FractionRect rectangle;
    };

    void SetProperty(const CVisPropertyRecord& record);
    [[nodiscard]] bool IsMakingMap() const;
    // Goes on making the map for a surface of that size, for one slice of the paint; true once it is done. False, and
    // no map, when the script's budget has no room for it.
    bool MakeMap(NQSize size);
    void Warp(IVisBuffer& target, ILegacyDataObject& data);

    Settings m_settings;
    NQRect m_area;
    NQRect m_region;  // The rectangle, in pixels.
    MusicEquation m_scroll;
    MusicEquation m_zoom;
    MusicEquation m_color;
    std::optional<TransformMap> m_map;  // Made from the first drawn frame on, in slices when it takes long.
    CVisMemoryShare m_mapMemory;
    int m_frameCount = 0;
};
