// The decisions that go into making a device, apart from the calls that make it.
#pragma once

#include <functional>
#include <optional>

#include "core/text/nq_string.h"
#include "runtime/time/os_version.h"
#include "vis3d/core/direct3d.h"

struct CDXVideoCardSettings;

// Only with the drivers on which its flip model is known to behave.
[[nodiscard]] bool ShouldUse9Ex(DWORD vendorId, NQOsVersion system);

// Automatic settings spare integrated graphics the cost of anti-aliasing.
void AdaptSettingsToVendor(CDXVideoCardSettings& settings, DWORD vendorId);

// The level, at most 16, halved until the device supports it.
[[nodiscard]] D3DMULTISAMPLE_TYPE ChooseMultisampling(int level,
                                                      const std::function<bool(D3DMULTISAMPLE_TYPE)>& isSupported);

// The most precise one that matches.
[[nodiscard]] std::optional<D3DFORMAT> ChooseDepthFormat(const std::function<bool(D3DFORMAT)>& matches);

// Why the engine cannot draw with that device; empty when it can.
[[nodiscard]] NQString FindMissingCapability(const D3DCAPS9& caps);
