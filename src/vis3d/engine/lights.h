#pragma once

#include <vector>

#include "vis3d/core/direct3d.h"
#include "vis3d/engine/object.h"

// A light whose type is 0 counts as absent.
using CDXLight = D3DLIGHT9;

// A layer's lighting. As it starts, with white ambient light and no other, textures show at full brightness.
class CDXLights final : public CDXObject {
public:
    static constexpr DWORD kMaxLights = 16;

    using CDXObject::CDXObject;

    void OnLostDevice() override;
    void OnResetDevice() override { Apply(); }

    // These two wait for the next Apply. Ambient components run from 0 to 255, and x is the device's blue.
    void AddLight(const CDXLight& light) { m_lights.push_back(light); }
    void SetAmbient(const NQVector3& ambient) { m_ambient = ambient; }

    // Reaches the device at once.
    void SetLighting(bool on);
    void Apply() const;

private:
    std::vector<CDXLight> m_lights;
    NQVector3 m_ambient{255, 255, 255};
    bool m_lighting = true;
};
