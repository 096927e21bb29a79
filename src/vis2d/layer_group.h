#pragma once

#include <memory>
#include <vector>

#include "vis2d/layer_piece.h"
#include "vis2d/vis_buffer.h"

// The pieces of a group layer, and the surface that they draw into.
class CVisLayerGroup {
public:
    using Children = std::vector<std::unique_ptr<CVisLayerPiece>>;

    static constexpr int kMinSide = 5;  // Pixels. A narrower or lower group draws nothing.

    explicit CVisLayerGroup(CVisLayerPiece& piece) : m_piece(piece) {}

    [[nodiscard]] CVisLayerPiece& GetPiece() const { return m_piece; }

    // In drawing order: later children cover earlier ones.
    [[nodiscard]] const Children& GetChildren() const { return m_children; }
    [[nodiscard]] int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // -1 for a piece that is not a child.
    [[nodiscard]] int IndexOf(const CVisLayerPiece* piece) const;
    // Neither lays anything out. The index runs from 0 to the count.
    CVisLayerPiece& Insert(int index, std::unique_ptr<CVisLayerPiece> piece);
    CVisLayerPiece& Append(std::unique_ptr<CVisLayerPiece> piece) { return Insert(GetChildCount(), std::move(piece)); }
    std::unique_ptr<CVisLayerPiece> Detach(int index);

    // In pixels of the parent's surface.
    [[nodiscard]] const NQRect& GetArea() const { return m_area; }
    // What the children are laid out on: the whole surface, which is empty until a layout has succeeded.
    [[nodiscard]] NQRect GetSurfaceRect() const { return NQRect::OfSize(m_surface.GetSize()); }
    [[nodiscard]] CDibBuffer& GetSurface() { return m_surface; }

    // Takes the piece's share of the parent's size, lays out the children and starts again with a black surface.
    int Layout(const NQRect& parent);
    // Asks for a layout before the next frame.
    void InvalidateLayout() { m_laidOut = false; }
    // Fails, and draws nothing, when the group has no surface.
    int RenderChildren(ILegacyDataObject& data, const NQRect& parent);

private:
    CVisLayerPiece& m_piece;
    Children m_children;
    CDibBuffer m_surface;
    NQRect m_area;
    bool m_laidOut = false;
};
