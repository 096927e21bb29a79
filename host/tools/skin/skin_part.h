#pragma once

#include <map>
#include <tuple>

#include "nq/image.h"
#include "tools/skin/part_designs.h"

class Studio;

// Paints a design at the size that is asked for instead of stretching a picture of it, and keeps the results.
class SkinPart final : public INQSkinPart {
public:
    SkinPart(const PartDesign& design, Studio& studio) : m_design(design), m_studio(studio) {}

    bool IsUsable() override { return GetImage() != nullptr; }
    bool HasGaps() override;
    int32_t GetFrameCount() override { return m_design.frameCount; }
    NQSize GetNaturalSize() override;
    INQImage* GetImage() override;
    double GetScale() override;
    void Draw(INQImage* target, const NQRect& rect, int32_t frame = 0) override;

    void Draw(INQImage* target, const NQRect& rect, int32_t frame, uint8_t opacity);

private:
    void FollowScale();
    void PaintStrip();
    [[nodiscard]] INQImage* GetTile(const NQSize& size, int32_t frame);

    const PartDesign& m_design;
    Studio& m_studio;
    double m_scale = 0.0;  // Of the images below.
    NQOwned<INQImage> m_strip;
    std::map<std::tuple<int32_t, int32_t, int32_t>, NQOwned<INQImage>> m_tiles;  // By width, height and frame.
};
