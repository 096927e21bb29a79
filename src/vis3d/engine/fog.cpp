/*
 * Remembers whether fog is on and where it ends, and writes it to the device as linear vertex fog.
 * Set skips the device when neither value changes; Apply writes the full state regardless.
 */
#include "vis3d/engine/fog.h"

#include <bit>

#include "vis3d/core/core.h"

void CDXFog::Set(bool enabled, float end) {
    if (enabled == m_enabled && end == m_end)
        return;
    m_enabled = enabled;
    m_end = end;
    Apply();
}

void CDXFog::Apply() const {
    constexpr D3DCOLOR kWhite = 0xFFFFFF;
    IDirect3DDevice9* device = m_core.GetDevice();
    device->SetRenderState(D3DRS_FOGCOLOR, kWhite);
    // Render states take a DWORD, so floats go in as their bits: 1.0f as 0x3F800000.
    device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(0.0f));
    device->SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(m_end));
    device->SetRenderState(D3DRS_FOGDENSITY, std::bit_cast<DWORD>(1.0f));
    device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
    device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    device->SetRenderState(D3DRS_RANGEFOGENABLE, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, m_enabled);
}
