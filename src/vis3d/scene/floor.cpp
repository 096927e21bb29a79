/*
 * Builds a flat grid once, as a vertex and an index buffer, and draws it with a picture that
 * repeats across it. The constructor loads everything through LoadTexture, and Draw then uses the
 * buffers as they are, putting back the opacity and texture addressing that it changes.
 */
#include "vis3d/scene/floor.h"

#include <array>
#include <cstring>

#include "runtime/app/folders.h"
#include "vis3d/core/core.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/math/shapes.h"

namespace {

// Fog is computed at the vertices, so the floor needs more than its four corners.
constexpr GridShape kGrid{.width = 256, .depth = 256, .columns = 8, .rows = 8, .corner = {-128, 0, -128}};
constexpr float kTileSize = 8;

// Content must be a std::array: sizeof then covers the elements themselves, where for a
// std::vector it would give the size of its header.
template <class Buffer, class Content>
bool Upload(Buffer& buffer, const Content& content) {
    void* bytes = nullptr;
    // Zero for both offset and size locks the whole buffer.
    if (FAILED(buffer.Lock(0, 0, &bytes, 0)))
        return false;
    std::memcpy(bytes, content.data(), sizeof(content));
    buffer.Unlock();
    return true;
}

}  // namespace

CDXFloor::CDXFloor(CDXCore& core) : CDXObject(core), m_ground(AddNewChild<CDXBuffer>()) {
    LoadTexture();
}

bool CDXFloor::LoadTexture() {
    m_ground->LoadImage(GetInstallationFolder() + L"Visualizations\\3D\\Resources\\Ground.jpg", 1);
    // The result speaks for the grid alone, not for the picture. The vertices must come first, as
    // Draw tests just the index buffer.
    return BuildVertices() && BuildIndices();
}

bool CDXFloor::BuildVertices() {
    std::array<Vertex, kGrid.GetVertexCount()> vertices;
    kGrid.WriteVertices(vertices);
    for (Vertex& vertex : vertices) {
        // Counts tiles from the corner: a vertex at x = 0 gets 128 / 8 = 16, and the far edge 32.
        const NQVector3 tiles = (vertex.position - kGrid.corner) / kTileSize;
        vertex.texture = {tiles.x, tiles.z};
    }
    return SUCCEEDED(GetDevice()->CreateVertexBuffer(sizeof(vertices), D3DUSAGE_WRITEONLY, kVertexFormat,
                                                     m_core.GetResourcePool(), m_vertexBuffer.Put(), nullptr)) &&
           Upload(*m_vertexBuffer, vertices);
}

bool CDXFloor::BuildIndices() {
    // 16-bit indices reach 65,536 vertices, which limits how fine the grid can be made.
    std::array<uint16_t, kGrid.GetIndexCount()> indices;
    kGrid.WriteIndices(indices);
    return SUCCEEDED(GetDevice()->CreateIndexBuffer(sizeof(indices), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                                    m_core.GetResourcePool(), m_indexBuffer.Put(), nullptr)) &&
           Upload(*m_indexBuffer, indices);
}

bool CDXFloor::Draw(DXPass /*pass*/) {
    if (!m_indexBuffer)
        return false;

    IDirect3DDevice9* device = GetDevice();
    const CDXTextureScope texture(m_ground);
    ApplyOpacity();
    // Texture coordinates run up to 32, so without wrapping the picture would fill one tile and
    // its edge would smear over the rest.
    SetTextureAddressing(device, 0, D3DTADDRESS_WRAP);

    device->SetVertexShader(nullptr);
    device->SetFVF(kVertexFormat);
    device->SetStreamSource(0, m_vertexBuffer.Get(), 0, sizeof(Vertex));
    device->SetIndices(m_indexBuffer.Get());
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, kGrid.GetVertexCount(), 0, kGrid.GetIndexCount() / 3);

    SetTextureAddressing(device, 0, D3DTADDRESS_CLAMP);
    ResetOpacity();
    return true;
}
