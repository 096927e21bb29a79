#include "vis3d/scene/sky.h"

#include <algorithm>
#include <numbers>

#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/camera.h"
#include "vis3d/engine/lights.h"
#include "vis3d/engine/mesh.h"

namespace {

constexpr float kLargestSize = 498 / std::numbers::sqrt2_v<float>;
constexpr float kPictureScale = 2;
constexpr D3DCOLORVALUE kWhite{1, 1, 1, 1};
constexpr D3DMATERIAL9 kMatteWhite{.Diffuse = kWhite, .Ambient = kWhite, .Specular = {}, .Emissive = {}, .Power = 0};

Matrix4 WithoutTranslation(Matrix4 matrix) {
    std::fill_n(matrix.m[3], 3, 0.0f);
    return matrix;
}

}  // namespace

CDXSky::CDXSky(CDXCore& core, float size)
    : CDXObject(core), m_mesh(AddNewChild<CDXMesh>()), m_picture(AddNewChild<CDXBuffer>()) {
    SetFlags(kObjectBackground);
    const float side = size < 0 ? kLargestSize : size;
    BoxShape box = BoxShape::Centered({side, side, side});
    box.mirrored = true;
    m_mesh->BuildBox(box);
    m_mesh->BorrowTexture(m_picture);
}

bool CDXSky::Draw(DXPass pass) {
    if (!m_picture->HasTexture() || m_core.GetDataSource().HasFileChanged())
        m_picture->PickPicture(kPictureScale);
    if (!m_picture->HasTexture())
        return false;

    IDirect3DDevice9* device = GetDevice();
    CDXCamera& camera = GetSceneCamera();
    D3DMATERIAL9 previousMaterial;
    device->GetMaterial(&previousMaterial);

    GetSceneLights().SetLighting(false);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);  // Its faces are seen from inside.
    camera.Push(WithoutTranslation(camera.GetTop(D3DTS_VIEW)), D3DTS_VIEW);
    device->SetMaterial(&kMatteWhite);

    m_mesh->DrawTree(pass);

    device->SetMaterial(&previousMaterial);
    camera.PopTransform(D3DTS_VIEW);
    camera.Apply();
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    GetSceneLights().SetLighting(true);
    return true;
}
