#pragma once

#include <climits>
#include <cstddef>
#include <vector>

#include "core/containers/string_array.h"
#include "vis2d/components/picture_cache.h"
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

    // What the pictures that it keeps take, in bytes; at most CPictureCache::kMaxBytes.
    [[nodiscard]] size_t GetPictureBytes() const { return m_pictures.GetBytes(); }

private:
    struct Settings {
        NQStringArray files = {kCoverArtPlaceholder};
        int delayMs = 0;  // Scripts store these two, but they have no effect.
        int durationMs = 0;
        FractionRect mainRectangle;
        bool maintainAspectRatio = true;
        NQString changeText;
    };

    static constexpr int kNoPicture = INT_MIN;  // No remainder of the list's length, which is what an index is.

    void Restart();
    void LoadPicture(int index, ILegacyDataObject& data);
    void KeepVariables();
    void RestoreVariables();

    Settings m_settings;
    NQRect m_area;
    MusicEquation m_change;
    std::vector<double> m_keptValues;  // The equation's variables before this frame's run.
    int m_pictureIndex = 0;
    CPictureCache m_pictures;  // Kept across restarts, so that a track change decodes only a new cover.
};
