/*
 * Binds the D3DX functions at run time, so that a computer without the library gets a false from
 * Load. Load fills the function pointers, and the other methods call through them unchecked.
 */
#include "vis3d/core/d3dx.h"

namespace {

D3DXVECTOR3 ToD3DX(const NQVector3& vector) {
    return {vector.x, vector.y, vector.z};
}

}  // namespace

bool CDXUtilityLibrary::Load(const wchar_t* name) {
    NQLoadLibrary(m_module, name);
    const auto multiply = NQGetProcAddress<decltype(&::D3DXMatrixMultiply)>(m_module, L"D3DXMatrixMultiply");
    m_createSphere = NQGetProcAddress<decltype(m_createSphere)>(m_module, L"D3DXCreateSphere");
    m_createCylinder = NQGetProcAddress<decltype(m_createCylinder)>(m_module, L"D3DXCreateCylinder");
    m_sphereBoundProbe = NQGetProcAddress<decltype(m_sphereBoundProbe)>(m_module, L"D3DXSphereBoundProbe");
    // All four functions are required. A failed Load may leave some pointers set, so only its
    // result tells whether the library can be used.
    if (!multiply || !m_createSphere || !m_createCylinder || !m_sphereBoundProbe)
        return false;

    // One harmless call shows that the library works.
    const D3DXMATRIX zero(D3DMATRIX{});
    D3DXMATRIX product;
    // D3DXMatrixMultiply returns its output pointer, so anything but null means that the call went
    // through.
    return multiply(&product, &zero, &zero) != nullptr;
}

ComPtr<ID3DXMesh> CDXUtilityLibrary::CreateSphere(IDirect3DDevice9* device, float radius, int slices,
                                                  int stacks) const {
    ComPtr<ID3DXMesh> mesh;
    // The result code is dropped because a failure leaves `mesh` null, which is what the caller
    // tests. The last null declines the adjacency data.
    m_createSphere(device, radius, slices, stacks, mesh.Put(), nullptr);
    return mesh;
}

ComPtr<ID3DXMesh> CDXUtilityLibrary::CreateCylinder(IDirect3DDevice9* device, float startRadius, float endRadius,
                                                    float length, int slices, int stacks) const {
    ComPtr<ID3DXMesh> mesh;
    m_createCylinder(device, startRadius, endRadius, length, slices, stacks, mesh.Put(), nullptr);
    return mesh;
}

bool CDXUtilityLibrary::SphereBoundProbe(const NQVector3& center, float radius, const Ray& ray) const {
    const D3DXVECTOR3 sphereCenter = ToD3DX(center), origin = ToD3DX(ray.origin), direction = ToD3DX(ray.direction);
    return m_sphereBoundProbe(&sphereCenter, radius, &origin, &direction);
}
