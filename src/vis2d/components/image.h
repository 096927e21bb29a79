#pragma once

#include "core/containers/string_array.h"
#include "nq/image.h"
#include "vis2d/music_equation.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_component.h"
#include "vis2d/vis_files.h"

// The track's cover, or one picture of a list as an equation chooses.
class CImageVisComponent final : public CVisComponent {
public:
    int GetProperties(CVisPropertyList& list) const override;
    int SetProperties(const CVisPropertyList* list) override;
    int Render(IVisBuffer& target, ILegacyDataObject& data) override;
    int SetRect(const NQRect& area) override;
    int Reset() override;

private:
    struct Settings {
        NQStringArray files = {kCoverArtPlaceholder};
        int delayMs = 0;  // Scripts store these two, but they have no effect.
        int durationMs = 0;
        FractionRect mainRectangle;
        bool maintainAspectRatio = true;
        NQString changeText;
    };

    void Restart(ILegacyDataObject& data);
    void LoadPicture(int index, ILegacyDataObject& data);

    Settings m_settings;
    NQRect m_area;
    MusicEquation m_change;
    int m_pictureIndex = 0;
    NQOwned<INQImage> m_picture;
};
