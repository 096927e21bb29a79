#pragma once

#include "nq/win32.h"

// Only after ours, which decides how <windows.h> is included.
#include <d3d9.h>

#include <bit>
#include <initializer_list>

#include "vis3d/math/matrix.h"

// Declared by <d3dx9.h>, which only the few files that call them include.
struct ID3DXEffect;
struct ID3DXMesh;

inline void SetDeviceTransform(IDirect3DDevice9* device, D3DTRANSFORMSTATETYPE state, const Matrix4& matrix) {
    const auto converted = std::bit_cast<D3DMATRIX>(matrix);
    device->SetTransform(state, &converted);
}

inline void SetTextureAddressing(IDirect3DDevice9* device, DWORD sampler, D3DTEXTUREADDRESS mode) {
    for (const auto axis : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV, D3DSAMP_ADDRESSW})
        device->SetSamplerState(sampler, axis, mode);
}

inline void DisableTextureStage(IDirect3DDevice9* device, DWORD stage) {
    device->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}
