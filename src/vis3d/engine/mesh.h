#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "base/com_ptr.h"
#include "vis3d/core/direct3d.h"
#include "vis3d/engine/object.h"
#include "vis3d/math/shapes.h"

class CDXBuffer;

// Geometry with its textures: a mesh that D3DX made, or a vertex buffer of its own with or without 16-bit indexes.
// Every operation holds the tree lock. Each builder starts afresh, and leaves the mesh empty when it fails.
class CDXMesh final : public CDXObject {
public:
    struct Bounds {
        NQVector3 minimum;
        NQVector3 maximum;
    };
    struct Sphere {
        NQVector3 center;
        float radius = 0;
    };
    struct RayHit {
        int triangle = 0;
        TexCoord texture;
        float distance = 0;
    };

    explicit CDXMesh(CDXCore& core);
    ~CDXMesh() override;

    [[nodiscard]] const char* GetClassName() const override;
    [[nodiscard]] bool IsKindOf(const char* className) const override;
    [[nodiscard]] bool HitTest(const Ray& ray) override { return IntersectRay(ray).has_value(); }
    // An indexed buffer, and a D3DX mesh without textures, are drawn with the texture that the caller has applied.
    bool Draw(DXPass pass) override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    void Clear();
    [[nodiscard]] bool IsEmpty() const;
    bool CreateBuffers(int vertexCount, int textureCount, int indexCount);
    // Many shapes in one mesh cost one draw call. Boxes come with one empty texture.
    bool BuildBoxes(std::span<const BoxShape> boxes);
    bool BuildBox(const BoxShape& box) { return BuildBoxes({&box, 1}); }
    bool FillBoxVertices(std::span<const BoxShape> boxes);
    bool BuildTubes(std::span<const TubeShape> tubes);
    bool BuildTube(const TubeShape& tube) { return BuildTubes({&tube, 1}); }
    bool BuildHeightGrid(const GridShape& grid);
    bool CreateSphere(float radius, int slices, int stacks, bool mirrored = false);
    // Along z and centred. Its vertices have no texture coordinates.
    bool CreateCylinder(float startRadius, float endRadius, float length, int slices, int stacks);

    // The mesh holds a reference either way; only owned textures hear from it of a lost or reset device.
    void AddTexture(CDXBuffer* buffer, NQOwnership ownership);
    void ClearTextures();
    [[nodiscard]] int GetTextureCount() const;
    // Null out of range.
    [[nodiscard]] CDXBuffer* GetTexture(int index) const;
    // Every entry of the textures, and at least one, becomes this buffer, which stays the caller's.
    void BorrowTexture(CDXBuffer* buffer);
    // Every entry becomes one new buffer of this texture, which may be null.
    void ShareTexture(IDirect3DTexture9* texture);
    // Triangle k takes texture k / 2: on a box, one for each face.
    void AssignFaceTextures();
    // Whether a D3DX mesh draws subset i with texture i; it does by default.
    void SetSubsetTextures(bool use) { m_subsetTextures = use; }

    // These four need the engine's own vertex format.
    bool SphericalTexCoords(bool mirrored);
    [[nodiscard]] std::optional<Bounds> GetBounds();
    [[nodiscard]] std::optional<Sphere> GetBoundingSphere();
    bool CentreAt(const NQVector3& point);
    bool TransformVertices(const Matrix4& matrix);

    // Whether a point that keeps its velocity meets a triangle within that time, in the mesh's own coordinates.
    [[nodiscard]] bool WillCollide(CPosition& mover, float elapsedMs);
    // The nearest hit with the mesh at its position. Triangles are taken as triples of vertices; indexes are ignored.
    [[nodiscard]] std::optional<RayHit> IntersectRay(const Ray& ray);

    [[nodiscard]] int GetVertexCount() const;
    [[nodiscard]] int GetIndexCount() const;
    [[nodiscard]] DWORD GetFVF() const;

private:
    friend class CDXVertexLock;

    static constexpr int kNoTexture = -1;

    struct Texture {
        DXRef<CDXBuffer> buffer;
        NQOwnership ownership;
    };

    // The locks answer null when they fail.
    [[nodiscard]] void* LockVertices(DWORD flags);
    void UnlockVertices();
    [[nodiscard]] uint16_t* LockIndices(DWORD flags);
    void UnlockIndices();
    // Creates the buffers and has `write(vertices, indexes)` fill them.
    template <class Write>
    bool BuildIndexed(int vertexCount, int indexCount, Write write);
    [[nodiscard]] std::vector<int> ListTriangleCorners();

    void DrawSubsets();
    void DrawBuffers();
    void DrawTextureRuns();

    ComPtr<ID3DXMesh> m_d3dxMesh;
    ComPtr<IDirect3DVertexBuffer9> m_vertexBuffer;
    ComPtr<IDirect3DIndexBuffer9> m_indexBuffer;
    int m_vertexCount = 0;  // Of the two buffers.
    int m_indexCount = 0;
    std::vector<int> m_triangleTextures;  // For a buffer without indexes.
    std::vector<Texture> m_textures;
    bool m_subsetTextures = true;
};

// Holds a mesh's tree lock and gives access to its vertices. There are none when they cannot be locked.
class CDXVertexLock {
public:
    explicit CDXVertexLock(CDXMesh& mesh, DWORD flags = 0);
    CDXVertexLock(const CDXVertexLock&) = delete;
    CDXVertexLock& operator=(const CDXVertexLock&) = delete;
    ~CDXVertexLock();

    [[nodiscard]] int GetCount() const { return m_count; }
    // Works for any vertex format.
    [[nodiscard]] NQVector3& GetPosition(int index) const {
        return *reinterpret_cast<NQVector3*>(m_bytes + index * m_stride);
    }
    // Empty unless they have the engine's own format.
    [[nodiscard]] std::span<Vertex> GetVertices() const;

private:
    NQCriticalSectionLock m_treeLock;
    CDXMesh& m_mesh;
    std::byte* m_bytes;
    size_t m_stride;
    int m_count;
};
