// A buffer's texture, and drawing with it.
#include "vis3d/engine/buffer.h"

#include <algorithm>

#include "vis3d/core/core.h"
#include "vis3d/core/d3dx.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/draw2d.h"
#include "vis3d/engine/effect.h"
#include "vis3d/engine/layer.h"
#include "vis3d/engine/layer_stack.h"
#include "vis3d/engine/lights.h"
#include "vis3d/engine/loader_thread.h"
#include "vis3d/engine/texture_size.h"
#include "vis3d/math/vertex.h"
#include "vis3d/video/graph.h"

// Only the base class needs the core here; the buffer starts without a texture, with a size of
// zero and no levels.
CDXBuffer::CDXBuffer(CDXCore& core) : CDXObject(core) {}

// The loader and the feeder write to the texture from their own threads, so they go first.
CDXBuffer::~CDXBuffer() {
    SetLoader(nullptr);
    m_videoFeeder.reset();
}

// The old texture goes first, together with its material and effect. A failed call therefore
// leaves the buffer empty, and an effect has to be set again after each successful one.
bool CDXBuffer::CreateTexture(NQSize size, const CDXTextureOptions& options) {
    NQCriticalSectionLock lock(GetTreeLock());
    ReleaseTexture();

    const D3DPOOL pool = options.pool.value_or(m_core.GetResourcePool());
    // Direct3D 9 refuses dynamic usage in the managed pool, while a plain texture in the default
    // pool cannot be locked, so the usage follows from the pool unless the caller gives one.
    DWORD usage = options.usage.value_or(pool == D3DPOOL_DEFAULT ? D3DUSAGE_DYNAMIC : 0);
    int levels = options.levels;
    if (options.fit)
        FitTextureSize(m_core.GetCapabilities(), size, levels);
    // Zero levels together with the flag leave the lower levels to the device. GetLevelCount then
    // reports 1, so m_levels becomes 1 and the loop in BuildMipLevels has nothing to do.
    if (levels > 1 && m_core.CanAutoGenMipMaps()) {
        levels = 0;
        usage |= D3DUSAGE_AUTOGENMIPMAP;
    }

    const HRESULT result = CreateShrinkingToFit(size, [&](const NQSize& tried) {
        return GetDevice()->CreateTexture(tried.cx, tried.cy, levels, usage, D3DFMT_A8R8G8B8, pool, m_texture.Put(),
                                          nullptr);
    });
    // D3DOK_NOAUTOGEN is a success code: the texture exists, only without generated levels.
    if (result != D3D_OK && result != D3DOK_NOAUTOGEN)
        return Fail();
    m_size = size;
    m_levels = static_cast<int>(m_texture->GetLevelCount());
    return true;
}

bool CDXBuffer::EnsureTexture(const NQSize& size, int levels) {
    // Fitting is off because SetImage has already fitted the size. A texture that is kept also
    // keeps its material and effect.
    return (m_texture && size == m_size) || CreateTexture(size, {.fit = false, .levels = levels});
}

void CDXBuffer::AttachTexture(IDirect3DTexture9* texture) {
    NQCriticalSectionLock lock(GetTreeLock());
    // This reference is taken before the release, since the caller may pass the very texture that
    // the buffer holds, and releasing that first could destroy it.
    ComPtr<IDirect3DTexture9> attached(texture);
    ReleaseTexture();
    D3DSURFACE_DESC description;
    if (!attached || FAILED(attached->GetLevelDesc(0, &description)))
        return;
    m_size = {static_cast<int32_t>(description.Width), static_cast<int32_t>(description.Height)};
    m_levels = static_cast<int>(attached->GetLevelCount());
    m_texture = std::move(attached);
}

// CreateTexture and AttachTexture call this while they hold the tree lock, so the lock has to be
// reentrant. The corner, the aspect flag and the texture rectangle survive.
void CDXBuffer::ReleaseTexture() {
    NQCriticalSectionLock lock(GetTreeLock());
    m_effect.Reset();
    m_size = {};
    m_levels = 0;
    m_material.reset();
    m_texture.Reset();
}

bool CDXBuffer::Fail() {
    ReleaseTexture();
    return false;
}

// A failure here returns false but keeps the texture, unlike the methods that end in Fail.
bool CDXBuffer::CopyVideoSurface(IDirect3DSurface9* surface, NQRect source) {
    NQCriticalSectionLock lock(GetTreeLock());
    ComPtr<IDirect3DSurface9> target;
    if (!surface || !m_texture || FAILED(m_texture->GetSurfaceLevel(0, target.Put())))
        return false;
    const RECT part = source;
    return SUCCEEDED(
        GetDevice()->StretchRect(surface, source.IsEmpty() ? nullptr : &part, target.Get(), nullptr, D3DTEXF_NONE));
}

void CDXBuffer::SetEffect(ID3DXEffect* effect) {
    NQCriticalSectionLock lock(GetTreeLock());
    m_effect = ComPtr<ID3DXEffect>(effect);
}

void CDXBuffer::SetVideoFeeder(std::unique_ptr<INQGraphCallback> feeder) {
    m_videoFeeder = std::move(feeder);
}

// FinishTexture tests m_material and m_effect again, so neither may be set or dropped between the
// two calls, or BeginEffect and EndEffect would not pair up.
void CDXBuffer::ApplyTexture() {
    if (m_material)
        GetDevice()->SetMaterial(&*m_material);
    GetDevice()->SetTexture(0, m_texture.Get());
    if (m_effect)
        BeginEffect(*m_effect, {GetAge(), m_size, m_texture.Get(), GetEffectiveOpacity()}, GetSceneCamera());
}

void CDXBuffer::FinishTexture() {
    if (m_material)
        m_core.ApplyDefaultMaterial();
    GetDevice()->SetTexture(0, nullptr);
    if (m_effect)
        EndEffect(*m_effect);
}

CPosition& CDXBuffer::GetCornerPosition() {
    return m_corner ? *m_corner : m_corner.emplace(&GetTreeLock());
}

void CDXBuffer::Update(float elapsedMs) {
    if (m_corner)
        m_corner->Advance(elapsedMs);
}

void CDXBuffer::BeginDraw() {
    GetDevice()->SetFVF(kVertexFormat);
    CDXCamera& camera = GetSceneCamera();
    // BuildQuad multiplies onto the tops of these two stacks, so the identities keep the scene
    // camera out of the pixel coordinates.
    camera.Push(kIdentityMatrix, D3DTS_VIEW);
    camera.Push(kIdentityMatrix, D3DTS_WORLD);
    GetDevice()->SetRenderState(D3DRS_ZENABLE, FALSE);
    m_core.GetRoot().GetSceneLights().SetLighting(false);
}

void CDXBuffer::EndDraw() {
    CDXCamera& camera = GetSceneCamera();
    camera.PopTransform(D3DTS_VIEW);
    camera.PopTransform(D3DTS_WORLD);
    camera.Apply();
    GetDevice()->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_core.GetRoot().GetSceneLights().SetLighting(true);
}

// A texture of 200 by 100 at (10, 20) with its corner at (410, 420) has an area of 400 by 400.
// Keeping the aspect gives a factor of min(2, 4) = 2, so 400 by 200 around the centre (210, 220):
// from (10, 120) to (410, 320).
RectF CDXBuffer::GetScreenRect() const {
    const CPosition& place = GetPosition();
    const NQVector3& start = place.position;
    const RectF area = m_corner ? RectF{start.x, start.y, m_corner->position.x, m_corner->position.y}
                                : RectF{start.x, start.y, start.x + m_size.cx, start.y + m_size.cy};
    float width = area.Width(), height = area.Height();
    if (m_keepAspect) {
        const float factor = std::min(width / std::max(m_size.cx, 1), height / std::max(m_size.cy, 1));
        width = factor * m_size.cx;
        height = factor * m_size.cy;
    }
    // The scale works from the centre, so any scale but 1 moves the top left corner away from the
    // position.
    const float halfWidth = width * place.scale / 2, halfHeight = height * place.scale / 2;
    return {area.CenterX() - halfWidth, area.CenterY() - halfHeight, area.CenterX() + halfWidth,
            area.CenterY() + halfHeight};
}

bool CDXBuffer::Draw(DXPass /*pass*/) {
    NQCriticalSectionLock lock(GetTreeLock());
    if (!m_texture)
        return false;

    const RectF rect = GetScreenRect();
    CDXCamera& camera = GetSceneCamera();
    CDXDraw2D& draw2D = m_core.GetDraw2D();
    CDXLayer* maskLayer = m_core.GetLayerStack().FindMaskLayer();

    ApplyOpacity();
    // Without a layer above the root, BuildQuad takes the rectangle's own centre as the point
    // looked at instead of the middle of the screen.
    draw2D.BuildQuad(camera, GetPosition().secondVector, rect, 0, m_core.GetLayerStack().FindLayerAboveRoot());
    ApplyTexture();
    if (maskLayer)
        maskLayer->ApplyMask(rect);

    draw2D.DrawQuad(m_textureRect);

    // Everything is undone in the reverse order of its setup.
    if (maskLayer)
        maskLayer->UnbindMask();
    FinishTexture();
    draw2D.PopQuad(camera);
    ResetOpacity();
    return true;
}
