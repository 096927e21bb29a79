/*
 * Builds the three presets and then reads the user's choice from the settings store, with the
 * medium preset standing in for missing values.
 */
#include "vis3d/core/draw_settings.h"

#include "runtime/app/settings.h"
#include "runtime/app/tools.h"

CDXVideoCardSettings::CDXVideoCardSettings()
    : presets{{
          {TranslateText(L"Low quality (budget or mobile hardware)"), 0, 0, false},
          {TranslateText(L"Medium quality (consumer-grade hardware)"), 4, 8, true},
          {TranslateText(L"Highest quality (high-end hardware)"), 16, 16, true},
      }} {
    const auto& [low, medium, highest] = presets;
    const NQSettingsKey key = OpenSettingsKey(kPropertiesKey);
    automatic = key.GetInt(L"Video Card - Automatic", 1) != 0;

    // While automatic is on, stored values are ignored: a saved anti-aliasing of 16 still gives 4.
    // It must therefore be read first.
    const auto read = [&](const wchar_t* name, int usual) { return automatic ? usual : key.GetInt(name, usual); };
    antiAliasing = read(L"Video Card - Anti-aliasing", medium.antiAliasing);
    anisotropy = read(L"Video Card - Anisotropic Filtering", medium.anisotropy);
    verticalSync = read(L"Video Card - Vertical Sync", medium.verticalSync) != 0;
}
