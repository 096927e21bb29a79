// The image module's objects. The module is loaded on first use; without it everything here answers null.
#pragma once

#include "nq/image.h"
#include "nq/module_boundary.h"

[[nodiscard]] NQOwned<INQImage> CreateImage();
// Null too when the picture cannot be loaded.
[[nodiscard]] NQOwned<INQImage> LoadImageByName(const wchar_t* name);

// These stay the module's.
[[nodiscard]] INQPaintingServices* GetImageServices();
[[nodiscard]] INQSurfacePool* GetSurfacePool();
[[nodiscard]] INQFont* GetDefaultFont();
