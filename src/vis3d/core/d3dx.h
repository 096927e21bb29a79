#pragma once

#include "vis3d/core/direct3d.h"

// Only after ours, which decides how <windows.h> is included.
#include <d3dx9.h>

#include "base/com_ptr.h"
#include "runtime/app/module_handle.h"
#include "vis3d/math/geometry.h"

// The D3DX library. Not every computer has it, so it is loaded when needed. Whatever it made must go before it does.
class CDXUtilityLibrary {
public:
    // Nothing else may be called unless this has succeeded.
    [[nodiscard]] bool Load(const wchar_t* name);

    // Both are null on failure, and have positions and normals only.
    [[nodiscard]] ComPtr<ID3DXMesh> CreateSphere(IDirect3DDevice9* device, float radius, int slices, int stacks) const;
    [[nodiscard]] ComPtr<ID3DXMesh> CreateCylinder(IDirect3DDevice9* device, float startRadius, float endRadius,
                                                   float length, int slices, int stacks) const;
    [[nodiscard]] bool SphereBoundProbe(const NQVector3& center, float radius, const Ray& ray) const;

private:
    NQModuleHandle m_module;
    decltype(&::D3DXCreateSphere) m_createSphere = nullptr;
    decltype(&::D3DXCreateCylinder) m_createCylinder = nullptr;
    decltype(&::D3DXSphereBoundProbe) m_sphereBoundProbe = nullptr;
};
