/*
 * Holds a layer's ambient colour and lights, and writes them to the device's fixed set of light
 * slots in Apply.
 */
#include "vis3d/engine/lights.h"

#include "base/truncate.h"

namespace {

DWORD ToByte(float component) {
    // Values past 255 wrap instead of clamping: 300 becomes 44.
    return TruncateToInt(component) & 0xFF;
}

}  // namespace

void CDXLights::OnLostDevice() {
    for (DWORD index = 0; index < kMaxLights; ++index)
        GetDevice()->LightEnable(index, FALSE);
}

void CDXLights::SetLighting(bool on) {
    m_lighting = on;
    Apply();
}

void CDXLights::Apply() const {
    IDirect3DDevice9* device = GetDevice();
    device->SetRenderState(D3DRS_LIGHTING, m_lighting);
    device->SetRenderState(D3DRS_SPECULARENABLE, m_lighting);
    device->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
    device->SetRenderState(D3DRS_AMBIENT, ToByte(m_ambient.x) | ToByte(m_ambient.y) << 8 | ToByte(m_ambient.z) << 16);

    for (DWORD index = 0; index < kMaxLights; ++index) {
        // Slots beyond the list are switched off as well, or lights of the layer applied before
        // would go on shining. Lights past the sixteenth are ignored.
        const bool present = index < m_lights.size() && m_lights[index].Type != 0;
        if (present)
            device->SetLight(index, &m_lights[index]);
        device->LightEnable(index, present);
    }
}
