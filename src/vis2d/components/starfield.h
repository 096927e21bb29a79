#pragma once

#include <vector>

#include "vis2d/gradient.h"
#include "vis2d/memory_budget.h"
#include "vis2d/vis_component.h"

// A flight through single-pixel stars, coloured by their depth. The stars outlive any change of settings or size.
class CStarfieldVisComponent final : public CVisComponent {
public:
    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int Initialize() override;

private:
    // In world units from the centre of the projection.
    struct StarStruct {
        int x;
        int y;
        int z;
    };

    struct Settings {
        int creationDistance = 8000;
        int creationOffsetScale = 8;  // The width of the area of birth, in surface sizes.
        int density = 10;             // Fewer stars than this are born in a frame.
        int speed = 50;               // Depth units in a frame.
    };

    void DrawAndMoveStars(IVisBuffer& target);
    void CreateStars(NQSize surface);
    // Room for that many stars, if the script's budget allows it.
    void MakeRoomForStars(size_t count, size_t limit);

    Settings m_settings;
    CGradientEx m_gradient;
    float m_cyclePosition = 0;
    std::vector<StarStruct> m_stars;  // Oldest first.
    CVisMemoryShare m_starMemory;     // The room of m_stars.
};
