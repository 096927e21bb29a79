#pragma once

#include <vector>

#include "vis3d/engine/object.h"

// The layers of the objects on the path that is being drawn. It is empty between frames.
class CDXLayerStack final : public CDXObject {
public:
    using CDXObject::CDXObject;

    // Puts the layer's camera and lights in force. In the mirror pass its clip plane becomes a mirror.
    void Push(CDXLayer& layer, DXPass pass);
    void Pop();

    // Each is null when there is no such layer.
    [[nodiscard]] CDXLayer* GetTopLayer() const;
    [[nodiscard]] CDXLayer* FindMaskLayer() const;
    [[nodiscard]] CDXLayer* FindLayerAboveRoot() const;

    // The product of the layers' opacities, made faint in the mirror pass.
    [[nodiscard]] float GetOpacity() const;

private:
    struct CDXLayerStackItem {
        CDXLayer* layer;
        DXPass pass;
        DWORD cullMode = 0;  // As it was before.
        bool viewPushed = false;
        bool fogSuspended = false;
    };

    void PushMirror(CDXCamera& camera, const CDXLayer& layer);
    // The one nearest to the top.
    template <class Predicate>
    [[nodiscard]] CDXLayer* FindLayerIf(Predicate matches) const;

    std::vector<CDXLayerStackItem> m_items;
};
