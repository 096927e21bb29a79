/*
 * Keeps the layers on the current drawing path and switches device state as they come and go. Push
 * records what it is about to change, then applies the layer's camera, lights, culling, depth test
 * and fog. Pop undoes this by searching the remaining items for the nearest camera and lights and
 * applying them again. Each Pop needs an earlier Push, since it reads the last item unchecked.
 */
#include "vis3d/engine/layer_stack.h"

#include <functional>

#include "vis3d/core/core.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/fog.h"
#include "vis3d/engine/layer.h"
#include "vis3d/engine/lights.h"

namespace {

constexpr float kMirrorOpacity = 0.15f;

}  // namespace

template <class Predicate>
CDXLayer* CDXLayerStack::FindLayerIf(Predicate matches) const {
    // Runs from the newest item down. std::invoke also accepts member functions such as
    // FindCamera, whose non-null pointer counts as a match.
    for (auto item = m_items.rbegin(); item != m_items.rend(); ++item)
        if (std::invoke(matches, *item->layer))
            return item->layer;
    return nullptr;
}

void CDXLayerStack::Push(CDXLayer& layer, DXPass pass) {
    IDirect3DDevice9* device = GetDevice();
    const bool mirrored = pass == DXPass::Mirror;
    CDXLayerStackItem& item = m_items.emplace_back(CDXLayerStackItem{&layer, pass});
    // Must be read before the cull mode is set below, or Pop would restore this layer's own value.
    device->GetRenderState(D3DRS_CULLMODE, &item.cullMode);

    if (CDXCamera* camera = layer.FindCamera()) {
        camera->Apply();
        // Writing 0 also switches off a plane that an earlier mirrored push enabled.
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, mirrored ? D3DCLIPPLANE0 : 0);
        if (mirrored)
            PushMirror(*camera, layer);
        item.viewPushed = mirrored;
    }
    if (CDXLights* lights = layer.FindLights())
        lights->Apply();

    // A mirror turns the winding of every triangle.
    device->SetRenderState(D3DRS_CULLMODE, mirrored ? D3DCULL_CW : D3DCULL_CCW);
    device->SetRenderState(D3DRS_ZENABLE, !mirrored);

    // Noted only if fog was on, so that Pop does not turn on fog that was off before.
    item.fogSuspended = mirrored && m_core.GetFog().IsEnabled();
    if (item.fogSuspended)
        m_core.GetFog().Enable(false);
}

void CDXLayerStack::PushMirror(CDXCamera& camera, const CDXLayer& layer) {
    const Plane plane = NormalizePlane(layer.GetClipPlane());
    const float coefficients[] = {plane.a, plane.b, plane.c, plane.d};
    GetDevice()->SetClipPlane(0, coefficients);
    // The reflection comes before the view, so it acts on world coordinates: the default plane (0,
    // 1, 0, 0) takes y = 2 to y = -2.
    camera.Push(MatrixReflection(plane) * camera.GetTop(D3DTS_VIEW), D3DTS_VIEW);
}

void CDXLayerStack::Pop() {
    // A copy, because pop_back destroys the item while its fields are still needed.
    const CDXLayerStackItem item = m_items.back();
    m_items.pop_back();

    if (item.viewPushed) {
        item.layer->GetCamera().PopTransform(D3DTS_VIEW);
        item.layer->GetCamera().Apply();
    }
    // The popped layer is already gone from the list, so this finds the nearest camera beneath it.
    // If none is left, the device keeps the last matrices.
    if (CDXLayer* layer = FindLayerIf(&CDXLayer::FindCamera))
        layer->GetCamera().Apply();
    if (CDXLayer* layer = FindLayerIf(&CDXLayer::FindLights))
        layer->GetLights().Apply();
    if (item.fogSuspended)
        m_core.GetFog().Enable(true);
    GetDevice()->SetRenderState(D3DRS_CULLMODE, item.cullMode);
}

CDXLayer* CDXLayerStack::GetTopLayer() const {
    return m_items.empty() ? nullptr : m_items.back().layer;
}

CDXLayer* CDXLayerStack::FindMaskLayer() const {
    return FindLayerIf(&CDXLayer::HasMask);
}

CDXLayer* CDXLayerStack::FindLayerAboveRoot() const {
    const CDXLayer* rootLayer = m_core.GetRoot().FindLayer();
    // Without a root layer the pointer is null, and the topmost layer matches.
    return FindLayerIf([&](const CDXLayer& layer) { return &layer != rootLayer; });
}

float CDXLayerStack::GetOpacity() const {
    // Only the top item's pass decides on the faintness, which therefore counts once: layers at
    // 0.5 and 0.8 in a mirror pass give 0.15 * 0.5 * 0.8 = 0.06.
    float opacity = !m_items.empty() && m_items.back().pass == DXPass::Mirror ? kMirrorOpacity : 1;
    for (const CDXLayerStackItem& item : m_items)
        opacity *= item.layer->GetPosition().secondScale;
    return opacity;
}
