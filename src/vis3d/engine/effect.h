#pragma once

#include "nq/geometry.h"
#include "vis3d/core/direct3d.h"

class CDXCamera;

// What a buffer tells the effect through which it is drawn.
struct CDXEffectValues {
    float ageMs = 0;
    NQSize textureSize;
    IDirect3DTexture9* texture = nullptr;
    float opacity = 1;
};

// Sets g_Time (seconds), g_Resolution, g_Texture, g_Alpha, g_mWorld and g_mCombined, and begins the first pass.
// An effect may leave out the parameters that it does not need.
bool BeginEffect(ID3DXEffect& effect, const CDXEffectValues& values, const CDXCamera& camera);
void EndEffect(ID3DXEffect& effect);
