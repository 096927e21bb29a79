#pragma once

#include "core/containers/array.h"
#include "nq/image.h"

// Lets a scrolling view dissolve into its background at the top and the bottom.
class NQSoftEdges {
public:
    enum Edges : uint32_t { kTop = 1, kBottom = 2 };

    struct CEdge {
        NQOwned<INQImage> image;
        NQRect rect;
    };

    // Before the content: keeps a strip of the bare background at each edge of `area` that `clip` touches.
    void Draw(INQImage* source, const NQRect& area, const NQRect& clip, uint32_t edges);
    // After the content: lays the strips back over it.
    void DrawBack(INQImage& target) const;

    CEdge* AddEdge(INQImage& source, const NQRect& rect);
    [[nodiscard]] int32_t GetCount() const { return m_edges.GetCount(); }

private:
    NQOwnedPtrArray<CEdge> m_edges;
};
