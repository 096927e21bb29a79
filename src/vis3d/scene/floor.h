#pragma once

#include "base/com_ptr.h"
#include "vis3d/core/direct3d.h"
#include "vis3d/engine/object.h"

class CDXBuffer;

// The tiled ground at height 0. Without its picture it is plain white.
class CDXFloor final : public CDXObject {
public:
    explicit CDXFloor(CDXCore& core);

    // Also builds the grid, and answers whether that worked.
    bool LoadTexture();
    bool Draw(DXPass pass) override;

private:
    bool BuildVertices();
    bool BuildIndices();

    CDXBuffer* m_ground;
    ComPtr<IDirect3DVertexBuffer9> m_vertexBuffer;
    ComPtr<IDirect3DIndexBuffer9> m_indexBuffer;
};
