#pragma once

#include <optional>

#include "core/containers/string_array.h"
#include "vis2d/components/warp/centered_map.h"
#include "vis2d/components/warp/remap_component.h"
#include "vis2d/memory_budget.h"
#include "vis2d/value_text.h"
#include "vis2d/work_slice.h"

// Moves the picture by a map that is made from one of several equations, drawn at random whenever a change equation
// says so. Between changes, three equations that run once a frame turn, scale and shift the map.
class CSuperTransformVisComponent final : public CRemapVisComponent {
public:
    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    // Fails when the surface does not have the size of the area.
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int Initialize() override;

private:
    static constexpr const wchar_t* kTransformSeparator = L"|";

    struct Settings {
        // With none, every pixel stays in its place.
        NQStringArray transforms = SplitText(kKitchenSinkEquations, kTransformSeparator);
        NQString zoomEquation;
        NQString scrollEquation;
        NQString rotateEquation;
        NQString changeEquation = L"c=if(t>200,1,0);t=if(t>200,0,t+1)";
    };

    // What the map was last made from, as far as that decides what it holds: an equation that draws no random numbers,
    // and the music that the equation hears.
    struct MapSource {
        int transform = -1;
        double beat = 0;
        double impact = 0;

        bool operator==(const MapSource&) const = default;
    };

    [[nodiscard]] bool EvaluateChange();
    // Begins a new map from the next equation, which the paints make in slices of this size.
    void StartSwitch(const WorkSlice::Limits& slice);
    // Goes on making the map for one slice; true once there is no map left to make.
    bool GoOnSwitching();
    void DrawNextTransform();
    [[nodiscard]] MapMotion EvaluateMotion();

    Settings m_settings;
    CMathEvaluator m_transform;
    CMathEvaluator m_zoom;
    CMathEvaluator m_scroll;
    CMathEvaluator m_rotate;
    CMathEvaluator m_change;
    std::optional<CenteredMap> m_map;  // None for an empty area, or when the script's budget has no room.
    CVisMemoryShare m_mapMemory;
    int m_nextTransform = 0;
    MapSource m_switchingTo;
    std::optional<MapSource> m_mapSource;  // None while it is made, or when it may come out otherwise next time.
    bool m_isFirstFrame = true;
    bool m_switchedLastFrame = false;
    bool m_isSwitching = false;  // The map is not done yet.
    WorkSlice::Limits m_switchSlice = kMapSlice;
};
