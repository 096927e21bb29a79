#pragma once

#include "base/com_ptr.h"
#include "vis3d/core/direct3d.h"
#include "vis3d/engine/object.h"

// The one quad with which every screen-space object is drawn, under a perspective that maps pixels one to one.
class CDXDraw2D final : public CDXObject {
public:
    explicit CDXDraw2D(CDXCore& core);

    [[nodiscard]] DXRenderMode GetRenderMode() const override { return DXRenderMode::None; }

    // Pushes the camera's matrices that put the quad on those pixels, turned about its own centre. With a placing
    // object, the eye looks at the centre of the screen instead, and that object's position moves the view.
    void BuildQuad(CDXCamera& camera, const NQVector3& rotation, const RectF& pixels, float depthOffset,
                   const CDXObject* placing);
    // Shows that part of the texture on stage 0.
    void DrawQuad(const RectF& textureRect);
    // Undoes BuildQuad.
    void PopQuad(CDXCamera& camera);

private:
    void InitQuad();

    ComPtr<IDirect3DVertexBuffer9> m_vertexBuffer;
    RectF m_textureRect = kWholeTexture;
    bool m_viewPushed = false;
};
