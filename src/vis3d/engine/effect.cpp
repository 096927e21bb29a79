/*
 * Hands one draw's values and the camera's current matrices to a D3DX effect, then opens its first
 * pass. The caller draws after BeginEffect returns true and closes the pass with EndEffect.
 */
#include "vis3d/engine/effect.h"

#include <bit>

#include "vis3d/core/d3dx.h"
#include "vis3d/engine/camera.h"

namespace {

void SetMatrix(ID3DXEffect& effect, const char* name, const Matrix4& matrix) {
    const D3DXMATRIX converted(std::bit_cast<D3DMATRIX>(matrix));
    effect.SetMatrix(name, &converted);
}

}  // namespace

bool BeginEffect(ID3DXEffect& effect, const CDXEffectValues& values, const CDXCamera& camera) {
    const float resolution[] = {static_cast<float>(values.textureSize.cx), static_cast<float>(values.textureSize.cy)};
    const Matrix4 world = camera.GetTop(D3DTS_WORLD);

    // The age comes in milliseconds: 1500 gives g_Time 1.5.
    effect.SetFloat("g_Time", values.ageMs / 1000);
    effect.SetFloatArray("g_Resolution", resolution, std::size(resolution));
    effect.SetTexture("g_Texture", values.texture);
    effect.SetFloat("g_Alpha", values.opacity);
    SetMatrix(effect, "g_mWorld", world);
    // Vectors are rows here, so the matrix applied first stands leftmost: world, then view, then
    // projection.
    SetMatrix(effect, "g_mCombined", world * camera.GetTop(D3DTS_VIEW) * camera.GetTop(D3DTS_PROJECTION));

    UINT passes = 0;
    return SUCCEEDED(effect.Begin(&passes, 0)) && passes > 0 && SUCCEEDED(effect.BeginPass(0));
}

void EndEffect(ID3DXEffect& effect) {
    effect.EndPass();
    effect.End();
}
