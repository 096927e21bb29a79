#pragma once

#include <functional>

#include "nq/geometry.h"
#include "vis3d/core/direct3d.h"

// Brings a size and a number of mip levels within what the device can do. True when either changed.
bool FitTextureSize(const D3DCAPS9& caps, NQSize& size, int& levels);

// Calls `create` with the size and, while it runs out of video memory, with 95 %, 90 % and so on down to 10 % of it.
// The size becomes the last one tried.
HRESULT CreateShrinkingToFit(NQSize& size, const std::function<HRESULT(const NQSize&)>& create);
