#include "tools/skin/skin_part.h"

#include <algorithm>
#include <array>

#include "common/pixels.h"
#include "tools/skin/sketch.h"
#include "tools/skin/studio.h"

namespace {

constexpr size_t kKeptTiles = 24;
constexpr int32_t kLargestTile = 256;  // In a larger rectangle, a part that is not uniform is centred.

// Where one axis of a tile goes: its two ends as they are, and the pixel between them over all the rest.
struct AxisSlices {
    AxisSlices(int32_t start, int32_t end, bool isUniform, int32_t edge) {
        const int64_t room = int64_t{end} - start;
        const auto length = static_cast<int32_t>(std::min<int64_t>(room, isUniform ? 2 * edge + 1 : kLargestTile));
        if (isUniform && room > length) {
            tile = {0, edge, edge + 1, length};
            target = {start, start + edge, end - edge, end};
        } else {
            const auto first = static_cast<int32_t>(start + (room - length) / 2);
            tile = {0, length, length, length};
            target = {first, first + length, first + length, first + length};
        }
    }

    std::array<int32_t, 4> tile;
    std::array<int32_t, 4> target;
};

}  // namespace

bool SkinPart::HasGaps() {
    INQImage* strip = GetImage();
    return !strip || std::ranges::any_of(std::span(strip->GetBits(), strip->GetWidth() * strip->GetHeight()),
                                         [](uint32_t pixel) { return AlphaOf(pixel) != kOpaque; });
}

NQSize SkinPart::GetNaturalSize() {
    return {m_studio.Scaler().Scale(m_design.size.cx), m_studio.Scaler().Scale(m_design.size.cy)};
}

INQImage* SkinPart::GetImage() {
    FollowScale();
    return m_strip.get();
}

double SkinPart::GetScale() {
    return m_studio.Scaler().GetScaleFactor();
}

void SkinPart::Draw(INQImage* target, const NQRect& rect, int32_t frame) {
    if (INQImage* strip = GetImage())
        Draw(target, rect, frame, strip->GetOpacity());
}

void SkinPart::Draw(INQImage* target, const NQRect& rect, int32_t frame, uint8_t opacity) {
    if (!target || rect.IsEmpty() || frame < 0 || frame >= m_design.frameCount)
        return;
    const Uniform uniform = m_design.uniform;
    const int32_t edge = m_studio.Scaler().Scale(PartDesign::kEdgeReach);
    const AxisSlices across(rect.left, rect.right, uniform == Uniform::Across || uniform == Uniform::Both, edge);
    const AxisSlices down(rect.top, rect.bottom, uniform == Uniform::Down || uniform == Uniform::Both, edge);
    INQImage* tile = GetTile({across.tile.back(), down.tile.back()}, frame);
    if (!tile)
        return;

    tile->SetOpacity(opacity);
    for (size_t y = 0; y + 1 < down.tile.size(); ++y) {
        for (size_t x = 0; x + 1 < across.tile.size(); ++x) {
            tile->DrawToImage(target, {across.target[x], down.target[y], across.target[x + 1], down.target[y + 1]},
                              {across.tile[x], down.tile[y], across.tile[x + 1], down.tile[y + 1]});
        }
    }
}

void SkinPart::FollowScale() {
    if (m_scale == GetScale())
        return;
    m_scale = GetScale();
    m_tiles.clear();
    PaintStrip();
}

// Callers keep the strip's address, so a new scale is painted into the same image.
void SkinPart::PaintStrip() {
    const NQSize cell = GetNaturalSize();
    const NQSize size{cell.cx * m_design.frameCount, cell.cy};
    if (!m_strip)
        m_strip = m_studio.Images().CreateImage(size);
    if (!m_strip || !m_strip->Create(size.cx, size.cy))
        return;
    m_strip->Fill(kColorBlack, kTransparent);
    m_strip->SetCellSize(cell);
    for (int32_t frame = 0; frame < m_design.frameCount; ++frame) {
        Sketch sketch(*m_strip, NQRect::At({frame * cell.cx, 0}, cell), m_scale);
        m_design.paint(sketch, frame);
    }
}

INQImage* SkinPart::GetTile(const NQSize& size, int32_t frame) {
    FollowScale();
    const std::tuple key{size.cx, size.cy, frame};
    if (m_tiles.size() >= kKeptTiles && !m_tiles.contains(key))
        m_tiles.clear();
    NQOwned<INQImage>& tile = m_tiles[key];
    if (!tile && (tile = m_studio.Images().CreateImage(size))) {
        Sketch sketch(*tile, NQRect::OfSize(size), m_scale);
        m_design.paint(sketch, frame);
    }
    return tile.get();
}
