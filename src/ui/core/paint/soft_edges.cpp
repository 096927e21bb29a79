#include "ui/core/paint/soft_edges.h"

#include "ui/core/paint/gdi_buffer.h"

namespace {

constexpr int32_t kStripHeight = 4;  // Not scaled.

}  // namespace

void NQSoftEdges::Draw(INQImage* source, const NQRect& area, const NQRect& clip, uint32_t edges) {
    m_edges.RemoveAll();
    if (!source || area.IsEmpty())
        return;

    const auto take = [&](int32_t top, NQRampDirection towardsEdge) {
        const NQRect strip{area.left, top, area.right, top + kStripHeight};
        if (CEdge* edge = strip.Intersects(clip) ? AddEdge(*source, strip) : nullptr)
            edge->image->AlphaRamp(edge->image->GetBounds(), towardsEdge);
    };
    if (edges & kTop)
        take(area.top, NQRampDirection::Up);
    if (edges & kBottom)
        take(area.bottom - kStripHeight, NQRampDirection::Down);
}

NQSoftEdges::CEdge* NQSoftEdges::AddEdge(INQImage& source, const NQRect& rect) {
    NQOwned<INQImage> image = NQCopyImagePart(source, rect);
    if (!image)
        return nullptr;
    return m_edges[m_edges.Add(new CEdge{std::move(image), rect})];
}

void NQSoftEdges::DrawBack(INQImage& target) const {
    for (const CEdge* edge : m_edges)
        edge->image->DrawAllToImage(&target, edge->rect);
}
