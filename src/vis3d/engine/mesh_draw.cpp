// A mesh's textures, and drawing with them.
#include <algorithm>

#include "vis3d/core/core.h"
#include "vis3d/core/d3dx.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/mesh.h"

void CDXMesh::AddTexture(CDXBuffer* buffer, NQOwnership ownership) {
    NQCriticalSectionLock lock(GetTreeLock());
    m_textures.push_back({buffer, ownership});
}

void CDXMesh::ClearTextures() {
    NQCriticalSectionLock lock(GetTreeLock());
    m_textures.clear();
}

int CDXMesh::GetTextureCount() const {
    NQCriticalSectionLock lock(GetTreeLock());
    return static_cast<int>(m_textures.size());
}

CDXBuffer* CDXMesh::GetTexture(int index) const {
    NQCriticalSectionLock lock(GetTreeLock());
    // GetTextureCount takes the tree lock a second time on this thread, so the lock has to be
    // re-entrant.
    return index >= 0 && index < GetTextureCount() ? m_textures[index].buffer.Get() : nullptr;
}

// Every slot gets the same buffer and the number of slots stays, with at least one made when there
// were none. As Borrowed entries they are passed over by OnLostDevice and OnResetDevice, which
// leaves releasing and restoring to the buffer's owner.
void CDXMesh::BorrowTexture(CDXBuffer* buffer) {
    NQCriticalSectionLock lock(GetTreeLock());
    m_textures.assign(std::max<size_t>(m_textures.size(), 1), {buffer, NQOwnership::Borrowed});
}

void CDXMesh::ShareTexture(IDirect3DTexture9* texture) {
    NQCriticalSectionLock lock(GetTreeLock());
    if (m_textures.empty())
        return;
    const DXRef<CDXBuffer> buffer = new CDXBuffer(m_core);
    buffer->AttachTexture(texture);
    BorrowTexture(buffer.Get());
    // One slot alone becomes the owner, so the shared buffer is released and restored once. With
    // six slots, OnLostDevice calls ReleaseTree on it one time instead of six.
    m_textures.front().ownership = NQOwnership::Owned;
}

// Gives each pair of triangles one texture: triangles 0 and 1 get number 0, 2 and 3 get number 1,
// and twelve triangles use 0 to 5. The list for DrawTextureRuns is filled first, so it is complete
// even when there is no D3DX mesh or its attribute buffer can't be locked.
void CDXMesh::AssignFaceTextures() {
    NQCriticalSectionLock lock(GetTreeLock());
    for (size_t triangle = 0; triangle < m_triangleTextures.size(); ++triangle)
        m_triangleTextures[triangle] = static_cast<int>(triangle / 2);

    DWORD* subsets = nullptr;
    if (!m_d3dxMesh || FAILED(m_d3dxMesh->LockAttributeBuffer(0, &subsets)))
        return;
    for (DWORD triangle = 0; triangle < m_d3dxMesh->GetNumFaces(); ++triangle)
        subsets[triangle] = triangle / 2;
    m_d3dxMesh->UnlockAttributeBuffer();
}

void CDXMesh::OnLostDevice() {
    NQCriticalSectionLock lock(GetTreeLock());
    for (const auto& [buffer, ownership] : m_textures)
        if (ownership == NQOwnership::Owned)
            buffer->ReleaseTree();
}

void CDXMesh::OnResetDevice() {
    NQCriticalSectionLock lock(GetTreeLock());
    for (const auto& [buffer, ownership] : m_textures)
        if (ownership == NQOwnership::Owned)
            buffer->RestoreTree();
}

bool CDXMesh::Draw(DXPass /*pass*/) {
    NQCriticalSectionLock lock(GetTreeLock());
    PushWorldTransform();
    ApplyOpacity();
    if (m_d3dxMesh)
        DrawSubsets();
    else if (m_vertexBuffer)
        DrawBuffers();
    // Opacity and world transform are device and camera state that outlive this call, so both must
    // be undone before returning or they would affect whatever is drawn next.
    ResetOpacity();
    PopWorldTransform();
    return true;
}

void CDXMesh::DrawSubsets() {
    if (!m_subsetTextures || m_textures.empty()) {
        for (DWORD subset = 0; subset < std::max<size_t>(m_textures.size(), 1); ++subset)
            m_d3dxMesh->DrawSubset(subset);
        return;
    }

    // The translucent subsets go last, to blend with what is behind them.
    for (const bool translucent : {false, true}) {
        for (DWORD subset = 0; subset < m_textures.size(); ++subset) {
            CDXBuffer& buffer = *m_textures[subset].buffer;
            if (buffer.HasTranslucentMaterial() != translucent)
                continue;
            // Subset n is drawn with texture n. The scope ends with each round, before the next
            // subset makes its own.
            const CDXTextureScope texture(&buffer);
            m_d3dxMesh->DrawSubset(subset);
        }
    }
}

void CDXMesh::DrawBuffers() {
    IDirect3DDevice9* device = GetDevice();
    device->SetFVF(kVertexFormat);
    device->SetStreamSource(0, m_vertexBuffer.Get(), 0, sizeof(Vertex));
    if (!m_indexBuffer)
        return DrawTextureRuns();
    device->SetIndices(m_indexBuffer.Get());
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, m_vertexCount, 0, m_indexCount / 3);
}

// Triangles without a texture of their own keep that of the ones before them.
void CDXMesh::DrawTextureRuns() {
    // Assigning a new scope with emplace destroys the previous one first, so at most one exists,
    // and the last ends with the method.
    std::optional<CDXTextureScope> texture;
    const CDXBuffer* applied = nullptr;
    const auto first = m_triangleTextures.begin(), last = m_triangleTextures.end();
    for (auto run = first; run != last;) {
        // A run is a stretch of triangles with equal texture numbers, drawn in one call. For 0, 0,
        // 1, 1, 1 the calls are start vertex 0 with two triangles, then start vertex 6 with three.
        const auto runEnd = std::find_if(run, last, [&](int index) { return index != *run; });
        if (CDXBuffer* buffer = GetTexture(*run); buffer && buffer != applied) {
            texture.emplace(buffer);
            applied = buffer;
        }
        GetDevice()->DrawPrimitive(D3DPT_TRIANGLELIST, 3 * (run - first), runEnd - run);
        run = runEnd;
    }
}
