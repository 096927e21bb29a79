#include "vis3d/engine/draw2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "vis3d/core/core.h"
#include "vis3d/engine/camera.h"
#include "vis3d/math/vertex.h"

namespace {

constexpr float kQuadDepth = 10;  // Where one unit is one pixel.

using Quad = std::array<Vertex, 4>;

// Its top edge lies at y = -0.5: placing it turns it over.
Quad MakeQuad(const RectF& texture) {
    constexpr NQVector3 kNormal{0, 0, -1};
    return {{
        {{-0.5f, -0.5f, 0}, kNormal, {texture.left, texture.top}},
        {{0.5f, -0.5f, 0}, kNormal, {texture.right, texture.top}},
        {{0.5f, 0.5f, 0}, kNormal, {texture.right, texture.bottom}},
        {{-0.5f, 0.5f, 0}, kNormal, {texture.left, texture.bottom}},
    }};
}

// Also moves the quad back until no corner comes nearer than it was before the turn.
Matrix4 AppendRotation(const Matrix4& world, const NQVector3& rotation) {
    const Matrix4 turned = world * MatrixRotationYawPitchRoll(rotation.y, rotation.x, rotation.z);
    float nearest = 0;
    for (const Vertex& corner : MakeQuad(kWholeTexture))
        nearest = std::min(nearest, TransformPoint(corner.position, turned).z);
    return turned * MatrixTranslation({0, 0, -nearest});
}

// From the unit quad to its pixels, counted from the point that the eye looks at, with y upwards.
Matrix4 MakePlacement(const RectF& pixels, const NQPoint& center, const NQSize& screen) {
    // A turned quad recedes as it would under the scene camera's field of view.
    const float eyeDistance = std::abs(pixels.Width()) / 2 / std::tan(CDXCamera::kFieldOfView / 2);
    return MatrixScaling({pixels.Width(), -pixels.Height(), eyeDistance * kQuadDepth / screen.cx}) *
           MatrixTranslation({pixels.CenterX() - center.x, center.y - pixels.CenterY(), kQuadDepth});
}

// An off-centre perspective from depth 1 to 1000, shifted by half a pixel so that texels meet pixels.
Matrix4 MakePixelProjection(const NQPoint& center, const NQSize& screen) {
    constexpr float kDepthScale = 1.001f;
    const float left = (0.5f - center.x) / kQuadDepth;
    const float right = (screen.cx + 0.5f - center.x) / kQuadDepth;
    const float bottom = (center.y - 0.5f - screen.cy) / kQuadDepth;
    const float top = (center.y - 0.5f) / kQuadDepth;
    return {{
        {2 / (right - left), 0, 0, 0},
        {0, 2 / (top - bottom), 0, 0},
        {(left + right) / (left - right), (top + bottom) / (bottom - top), kDepthScale, 1},
        {0, 0, -kDepthScale, 0},
    }};
}

}  // namespace

CDXDraw2D::CDXDraw2D(CDXCore& core) : CDXObject(core) {
    GetDevice()->CreateVertexBuffer(sizeof(Quad), D3DUSAGE_WRITEONLY, kVertexFormat, core.GetResourcePool(),
                                    m_vertexBuffer.Put(), nullptr);
    InitQuad();
}

void CDXDraw2D::InitQuad() {
    void* bytes = nullptr;
    if (!m_vertexBuffer || FAILED(m_vertexBuffer->Lock(0, 0, &bytes, 0)))
        return;
    std::memcpy(bytes, MakeQuad(m_textureRect).data(), sizeof(Quad));
    m_vertexBuffer->Unlock();
}

void CDXDraw2D::BuildQuad(CDXCamera& camera, const NQVector3& rotation, const RectF& pixels, float depthOffset,
                          const CDXObject* placing) {
    const NQSize screen = m_core.GetDrawSize();
    const NQPoint center = placing ? NQRect::OfSize(screen).Center()
                                   : NQPoint(std::lround(pixels.CenterX()), std::lround(pixels.CenterY()));

    Matrix4 world = camera.GetTop(D3DTS_WORLD);
    if (rotation != NQVector3{})
        world = AppendRotation(world, rotation);
    camera.Push(world * MatrixTranslation({0, 0, depthOffset}) * MakePlacement(pixels, center, screen), D3DTS_WORLD);

    m_viewPushed = placing != nullptr;
    if (placing)
        camera.PushTransform(placing->GetPosition(), D3DTS_VIEW);
    camera.Push(MakePixelProjection(center, screen), D3DTS_PROJECTION);
}

void CDXDraw2D::DrawQuad(const RectF& textureRect) {
    if (!m_vertexBuffer)
        return;
    if (textureRect != m_textureRect) {
        m_textureRect = textureRect;
        InitQuad();
    }
    GetDevice()->SetStreamSource(0, m_vertexBuffer.Get(), 0, sizeof(Vertex));
    GetDevice()->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}

void CDXDraw2D::PopQuad(CDXCamera& camera) {
    camera.PopTransform(D3DTS_WORLD);
    if (std::exchange(m_viewPushed, false))
        camera.PopTransform(D3DTS_VIEW);
    camera.PopTransform(D3DTS_PROJECTION);
    camera.Apply();
}
