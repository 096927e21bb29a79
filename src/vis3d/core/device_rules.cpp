/*
 * Makes the choices behind a device from plain values, and asks about support only through the
 * predicates that the caller passes in. Nothing is remembered between calls, so each function can
 * be tried without a device.
 */
#include "vis3d/core/device_rules.h"

#include <algorithm>

#include "core/convert/format.h"
#include "vis3d/core/draw_settings.h"

namespace {

constexpr DWORD kVendorAmd = 0x1002;
constexpr DWORD kVendorIntel = 0x8086;

// The order is the preference: ChooseDepthFormat takes the first entry that matches.
constexpr D3DFORMAT kDepthFormats[] = {D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4,     D3DFMT_D24X8,
                                       D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D16_LOCKABLE};

}  // namespace

bool ShouldUse9Ex(DWORD vendorId, NQOsVersion system) {
    return (vendorId == kVendorAmd || vendorId == kVendorIntel) && system >= NQOsVersion::Windows7 &&
           system <= NQOsVersion::Newer;
}

void AdaptSettingsToVendor(CDXVideoCardSettings& settings, DWORD vendorId) {
    if (settings.automatic && vendorId == kVendorIntel)
        settings.antiAliasing = 0;
}

// A level of 16 tries 16, 8, 4 and 2; a level of 6 tries 6 and 3. The loop stops above 1, which as
// a D3DMULTISAMPLE_TYPE means non-maskable and not one sample.
D3DMULTISAMPLE_TYPE ChooseMultisampling(int level, const std::function<bool(D3DMULTISAMPLE_TYPE)>& isSupported) {
    for (int samples = std::min<int>(level, D3DMULTISAMPLE_16_SAMPLES); samples >= D3DMULTISAMPLE_2_SAMPLES;
         samples /= 2)
        if (const auto type = static_cast<D3DMULTISAMPLE_TYPE>(samples); isSupported(type))
            return type;
    return D3DMULTISAMPLE_NONE;
}

std::optional<D3DFORMAT> ChooseDepthFormat(const std::function<bool(D3DFORMAT)>& matches) {
    const auto found = std::ranges::find_if(kDepthFormats, matches);
    return found == std::end(kDepthFormats) ? std::nullopt : std::optional(*found);
}

NQString FindMissingCapability(const D3DCAPS9& caps) {
    // Either flag of a pair is enough; blending counts as missing only when a side has neither.
    if (!(caps.SrcBlendCaps & (D3DPBLENDCAPS_ZERO | D3DPBLENDCAPS_SRCCOLOR)) ||
        !(caps.DestBlendCaps & (D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR)))
        return NQFormat(L"blending not supported (src: 0x%X dest: 0x%X)", caps.SrcBlendCaps, caps.DestBlendCaps);
    if (!(caps.TextureCaps & D3DPTEXTURECAPS_ALPHA))
        return NQFormat(L"texture blending not supported (texture caps: 0x%X)", caps.TextureCaps);
    return {};
}
