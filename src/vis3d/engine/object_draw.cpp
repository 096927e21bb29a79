/*
 * Draws the scene tree for one pass and offers the steps an object's own Draw needs. DrawTree puts
 * the object's layer on the core's stack, visits the children if the flags say so, and then draws
 * the object itself with its blending set. A Draw brackets its work with PushWorldTransform and
 * PopWorldTransform, and with ApplyOpacity and ResetOpacity. All of them act on the shared device,
 * camera and layer stack, so whatever is pushed has to be popped in reverse.
 */
#include <algorithm>

#include "base/truncate.h"
#include "vis3d/core/core.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/layer.h"
#include "vis3d/engine/layer_stack.h"
#include "vis3d/engine/object.h"

IDirect3DDevice9* CDXObject::GetDevice() const {
    return m_core.GetDevice();
}

bool CDXObject::DrawTree(DXPass pass) {
    if (m_flags & (kObjectHidden | kObjectFrozen))
        return true;

    CDXLayerStack& layers = m_core.GetLayerStack();
    // The top layer is read before this object's own is pushed, so it is the one the object lies
    // on.
    m_core.SetDrawState(*this, layers.GetTopLayer());

    CDXLayer* const layer = m_layer;  // Draw may make one, which then must not be popped.
    if (layer)
        layers.Push(*layer, pass);
    // A fading object has a layer by definition, so the pointer isn't null when it is used here.
    CDXCamera* const fadingCamera = pass == DXPass::Main && IsFading() ? layer->FindCamera() : nullptr;
    if (fadingCamera)
        fadingCamera->PushTransform(layer->GetPosition(), D3DTS_VIEW);

    if (m_flags & kObjectDrawsChildren)
        for (int i = 0; CDXObject* child = GetChild(i); ++i)
            child->DrawTree(pass);
    // Children were visited whatever the outcome here, since each decides for itself. Being left
    // out of a pass counts as success, and the children's results are dropped.
    const bool result = !IsDrawnIn(pass) || DrawBlended(pass);

    if (layer)
        layers.Pop();
    if (fadingCamera) {
        fadingCamera->PopTransform(D3DTS_VIEW);
        fadingCamera->Apply();
    }
    return result;
}

// Collects the flags of the object and all its ancestors. A plain child of an overlay object is
// thus drawn in the overlay pass and not in the main one. The mirrored flag doesn't take anything
// out of the main pass.
bool CDXObject::IsDrawnIn(DXPass pass) const {
    uint32_t flags = 0;
    for (const CDXObject* object = this; object; object = object->m_parent)
        flags |= object->m_flags;

    if (flags & kObjectEveryPass)
        return true;
    switch (pass) {
    case DXPass::Background:
        return flags & kObjectBackground;
    case DXPass::Mirror:
        return flags & kObjectMirrored;
    case DXPass::Overlay:
        return flags & kObjectOverlay;
    case DXPass::Main:
        break;
    }
    return !(flags & (kObjectBackground | kObjectOverlay));
}

bool CDXObject::DrawBlended(DXPass pass) {
    // Only the object's own flag counts here, unlike the flags gathered in IsDrawnIn.
    const bool additive = pass == DXPass::Main && (m_flags & kObjectAdditive);
    IDirect3DDevice9* device = GetDevice();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, additive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, additive ? D3DBLEND_DESTALPHA : D3DBLEND_INVSRCALPHA);
    return Draw(pass);
}

void CDXObject::PushWorldTransform() const {
    GetSceneCamera().PushTransform(m_position, D3DTS_WORLD);
}

void CDXObject::PopWorldTransform() const {
    CDXCamera& camera = GetSceneCamera();
    camera.PopTransform(D3DTS_WORLD);
    camera.Apply();
}

void CDXObject::DrawAt(CDXObject& object, const CPosition& place, DXPass pass) const {
    GetSceneCamera().PushTransform(place, D3DTS_WORLD);
    object.DrawTree(pass);
    PopWorldTransform();
}

float CDXObject::GetEffectiveOpacity() const {
    return m_position.secondScale * m_core.GetLayerStack().GetOpacity();
}

void CDXObject::ApplyOpacity() const {
    const float opacity = GetEffectiveOpacity();
    if (opacity == 1)
        return;
    // An opacity of 0.2 gives 51, which lands in the top byte, the alpha, as 0x33000000. Clamping
    // keeps larger or negative values from spilling out of that byte.
    const auto alpha = static_cast<DWORD>(std::clamp(TruncateToInt(opacity * 255), 0, 255));
    GetDevice()->SetRenderState(D3DRS_TEXTUREFACTOR, alpha << 24);
    GetDevice()->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
}

void CDXObject::ResetOpacity() const {
    GetDevice()->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
}
