// Building a mesh, and access to its buffers.
#include "vis3d/engine/mesh.h"

#include <cstring>
#include <limits>

#include "vis3d/core/core.h"
#include "vis3d/core/d3dx.h"
#include "vis3d/engine/buffer.h"

// Members are initialized in the order of their declaration, so the tree lock is held before the
// buffer is locked, and the count can depend on the bytes. On destruction the body unlocks the
// buffer first, and the tree lock goes last.
CDXVertexLock::CDXVertexLock(CDXMesh& mesh, DWORD flags)
    : m_treeLock(mesh.GetTreeLock()),
      m_mesh(mesh),
      m_bytes(static_cast<std::byte*>(mesh.LockVertices(flags))),
      m_stride(GetFVFVertexSize(mesh.GetFVF())),
      m_count(m_bytes ? mesh.GetVertexCount() : 0) {}

CDXVertexLock::~CDXVertexLock() {
    if (m_bytes)
        m_mesh.UnlockVertices();
}

std::span<Vertex> CDXVertexLock::GetVertices() const {
    // Another format has a different layout and cannot be read as Vertex. After a failed lock the
    // count is 0, so the span is empty then too.
    if (m_mesh.GetFVF() != kVertexFormat)
        return {};
    return {reinterpret_cast<Vertex*>(m_bytes), static_cast<size_t>(m_count)};
}

CDXMesh::CDXMesh(CDXCore& core) : CDXObject(core) {}

CDXMesh::~CDXMesh() = default;

const char* CDXMesh::GetClassName() const {
    return "CDXMesh";
}

bool CDXMesh::IsKindOf(const char* className) const {
    return std::strcmp(className, GetClassName()) == 0 || CDXObject::IsKindOf(className);
}

// Also puts the subset setting back to its default, so SetSubsetTextures has to come after a
// builder, not before it.
void CDXMesh::Clear() {
    NQCriticalSectionLock lock(GetTreeLock());
    m_vertexBuffer.Reset();
    m_indexBuffer.Reset();
    m_d3dxMesh.Reset();
    m_vertexCount = m_indexCount = 0;
    m_triangleTextures.clear();
    m_textures.clear();
    m_subsetTextures = true;
}

bool CDXMesh::IsEmpty() const {
    return GetVertexCount() == 0;
}

// Clear takes the tree lock again while it is held here, so the lock must allow nesting on one
// thread. A vertex count of 0 or less still clears the mesh before failing.
bool CDXMesh::CreateBuffers(int vertexCount, int textureCount, int indexCount) {
    NQCriticalSectionLock lock(GetTreeLock());
    Clear();
    if (vertexCount <= 0)
        return false;

    const D3DPOOL pool = m_core.GetResourcePool();
    HRESULT result = GetDevice()->CreateVertexBuffer(vertexCount * sizeof(Vertex), 0, kVertexFormat, pool,
                                                     m_vertexBuffer.Put(), nullptr);
    // With no indexes this step is skipped, and the result of the vertex buffer stands.
    if (SUCCEEDED(result) && indexCount > 0)
        result = GetDevice()->CreateIndexBuffer(indexCount * sizeof(uint16_t), 0, D3DFMT_INDEX16, pool,
                                                m_indexBuffer.Put(), nullptr);
    if (FAILED(result)) {
        Clear();
        return false;
    }

    m_vertexCount = vertexCount;
    m_indexCount = indexCount;
    // One entry for each three vertices: 36 vertices give 12 entries, which start at texture 0, or
    // at kNoTexture when there are none.
    m_triangleTextures.assign(vertexCount / 3, textureCount > 0 ? 0 : kNoTexture);
    for (int i = 0; i < textureCount; ++i)
        AddTexture(new CDXBuffer(m_core), NQOwnership::Owned);
    return true;
}

bool CDXMesh::BuildBoxes(std::span<const BoxShape> boxes) {
    NQCriticalSectionLock lock(GetTreeLock());
    if (CreateBuffers(static_cast<int>(boxes.size()) * BoxShape::kVertexCount, 1, 0) && FillBoxVertices(boxes))
        return true;
    Clear();
    return false;
}

bool CDXMesh::FillBoxVertices(std::span<const BoxShape> boxes) {
    const CDXVertexLock lock(*this, D3DLOCK_DISCARD);
    const std::span<Vertex> vertices = lock.GetVertices();
    // Refuses to write past the end when the mesh is too small for the boxes. An unlocked buffer
    // or a foreign format gives an empty span and fails here as well, unless there are no boxes.
    if (vertices.size() < boxes.size() * BoxShape::kVertexCount)
        return false;
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i].WriteVertices(vertices.subspan(i * BoxShape::kVertexCount));
    return true;
}

template <class Write>
bool CDXMesh::BuildIndexed(int vertexCount, int indexCount, Write write) {
    NQCriticalSectionLock treeLock(GetTreeLock());
    // A 16-bit index reaches 65535, so 65536 vertices still fit and 65537 do not. Zero vertices
    // pass this test, but CreateBuffers rejects them.
    if (vertexCount - 1 <= std::numeric_limits<uint16_t>::max() && CreateBuffers(vertexCount, 0, indexCount)) {
        // Its scope ends before the Clear below, so the vertices are unlocked before their buffer
        // is released.
        const CDXVertexLock lock(*this);
        // An index count of 0 creates no index buffer, so the lock gives null and the build fails.
        if (uint16_t* indices = lock.GetCount() > 0 ? LockIndices(0) : nullptr) {
            write(lock.GetVertices(), std::span(indices, indexCount));
            UnlockIndices();
            return true;
        }
    }
    Clear();
    return false;
}

bool CDXMesh::BuildTubes(std::span<const TubeShape> tubes) {
    const int count = static_cast<int>(tubes.size());
    const auto write = [&](std::span<Vertex> vertices, std::span<uint16_t> indices) {
        for (int i = 0; i < count; ++i) {
            const int firstVertex = i * TubeShape::kVertexCount;
            tubes[i].WriteVertices(vertices.subspan(firstVertex));
            // All tubes share one vertex buffer, so each passes on where its own vertices begin:
            // the third tube starts at 2 * kVertexCount.
            TubeShape::WriteIndices(indices.subspan(i * TubeShape::kIndexCount), firstVertex);
        }
    };
    return BuildIndexed(count * TubeShape::kVertexCount, count * TubeShape::kIndexCount, write);
}

bool CDXMesh::BuildHeightGrid(const GridShape& grid) {
    const auto write = [&](std::span<Vertex> vertices, std::span<uint16_t> indices) {
        grid.WriteVertices(vertices);
        grid.WriteIndices(indices);
    };
    return BuildIndexed(grid.GetVertexCount(), grid.GetIndexCount(), write);
}

bool CDXMesh::CreateSphere(float radius, int slices, int stacks, bool mirrored) {
    NQCriticalSectionLock lock(GetTreeLock());
    Clear();
    // D3DX spheres carry only positions and normals. The clone into the engine's format makes room
    // for the texture coordinates that SphericalTexCoords fills in. The managed pool does not
    // exist on a 9Ex device, hence the flag of 0 there.
    if (const ComPtr<ID3DXMesh> plain = m_core.GetD3DX().CreateSphere(GetDevice(), radius, slices, stacks))
        plain->CloneMeshFVF(m_core.Uses9Ex() ? 0 : D3DXMESH_MANAGED, kVertexFormat, GetDevice(), m_d3dxMesh.Put());
    return SphericalTexCoords(mirrored);
}

bool CDXMesh::CreateCylinder(float startRadius, float endRadius, float length, int slices, int stacks) {
    NQCriticalSectionLock lock(GetTreeLock());
    Clear();
    // Not cloned like the sphere, so it keeps the D3DX vertex format: GetVertices gives nothing,
    // and only GetPosition reaches its vertices.
    m_d3dxMesh = m_core.GetD3DX().CreateCylinder(GetDevice(), startRadius, endRadius, length, slices, stacks);
    return !IsEmpty();
}

int CDXMesh::GetVertexCount() const {
    NQCriticalSectionLock lock(GetTreeLock());
    // The stored counts describe the mesh's own buffers and stay 0 for a D3DX mesh, which must be
    // asked itself.
    return m_d3dxMesh ? static_cast<int>(m_d3dxMesh->GetNumVertices()) : m_vertexCount;
}

int CDXMesh::GetIndexCount() const {
    NQCriticalSectionLock lock(GetTreeLock());
    // Three indexes for each face: 12 faces give 36.
    return m_d3dxMesh ? static_cast<int>(m_d3dxMesh->GetNumFaces()) * 3 : m_indexCount;
}

// Gives 0 for an empty mesh.
DWORD CDXMesh::GetFVF() const {
    NQCriticalSectionLock lock(GetTreeLock());
    if (m_d3dxMesh)
        return m_d3dxMesh->GetFVF();
    return m_vertexBuffer ? kVertexFormat : 0;
}

// Takes no tree lock itself, so the caller must hold it until the unlock. The result starts as a
// failure, so an empty mesh gives null.
void* CDXMesh::LockVertices(DWORD flags) {
    void* bytes = nullptr;
    HRESULT result = E_FAIL;
    if (m_d3dxMesh)
        result = m_d3dxMesh->LockVertexBuffer(flags, &bytes);
    else if (m_vertexBuffer)
        result = m_vertexBuffer->Lock(0, 0, &bytes, flags);
    return SUCCEEDED(result) ? bytes : nullptr;
}

// Call only after a successful lock, with the same buffers still in place: it picks the branch
// anew and does not test the vertex buffer for null.
void CDXMesh::UnlockVertices() {
    if (m_d3dxMesh)
        m_d3dxMesh->UnlockVertexBuffer();
    else
        m_vertexBuffer->Unlock();
}

// Null also for a mesh built without indexes. As with the vertices, the caller holds the tree
// lock.
uint16_t* CDXMesh::LockIndices(DWORD flags) {
    void* bytes = nullptr;
    HRESULT result = E_FAIL;
    if (m_d3dxMesh)
        result = m_d3dxMesh->LockIndexBuffer(flags, &bytes);
    else if (m_indexBuffer)
        result = m_indexBuffer->Lock(0, 0, &bytes, flags);
    return SUCCEEDED(result) ? static_cast<uint16_t*>(bytes) : nullptr;
}

void CDXMesh::UnlockIndices() {
    if (m_d3dxMesh)
        m_d3dxMesh->UnlockIndexBuffer();
    else
        m_indexBuffer->Unlock();
}
