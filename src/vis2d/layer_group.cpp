/*
 * Keeps the children of a group piece and draws them, in order, into a surface of the group's own.
 * RenderChildren lays the group out first when that is due. A layout that fails is tried again at
 * the next call.
 */
#include "vis2d/layer_group.h"

#include <algorithm>

int CVisLayerGroup::IndexOf(const CVisLayerPiece* piece) const {
    const auto found = std::ranges::find(m_children, piece, &std::unique_ptr<CVisLayerPiece>::get);
    return found == m_children.end() ? -1 : static_cast<int>(found - m_children.begin());
}

CVisLayerPiece& CVisLayerGroup::Insert(int index, std::unique_ptr<CVisLayerPiece> piece) {
    piece->m_parent = &m_piece;
    piece->UseMemoryBudget(m_piece.GetMemoryBudget());
    return **m_children.insert(m_children.begin() + index, std::move(piece));
}

std::unique_ptr<CVisLayerPiece> CVisLayerGroup::Detach(int index) {
    std::unique_ptr<CVisLayerPiece> piece = std::move(m_children[index]);
    m_children.erase(m_children.begin() + index);
    piece->m_parent = nullptr;
    return piece;
}

int CVisLayerGroup::Layout(const NQRect& parent) {
    m_area = m_piece.m_groupSettings.rectangle.ToPixels(parent);
    // Given up before the checks, so a group that has become too small does not keep its old
    // surface.
    m_surface.Destroy();
    m_laidOut = !m_area.IsEmpty() && m_area.Width() >= kMinSide && m_area.Height() >= kMinSide &&
                m_surface.Create(m_area.Size(), m_piece.GetMemoryBudget());
    if (!m_laidOut)
        return kVisFailed;

    for (const auto& child : m_children)
        child->SetRect(GetSurfaceRect());
    return kVisOk;
}

int CVisLayerGroup::RenderChildren(ILegacyDataObject& data, const NQRect& parent) {
    if (!m_laidOut && Layout(parent) != kVisOk)
        return kVisFailed;

    const NQRect area = GetSurfaceRect();
    // Results are ignored: a child that is switched off also reports failure, and the others must
    // still draw.
    for (const auto& child : m_children)
        child->Render(m_surface, data, area);
    return kVisOk;
}
