#pragma once

#include <array>

#include "core/text/nq_string.h"

// A level of 0 means off.
struct CDXDrawSettings {
    NQString name;         // Of a preset, in the user's language.
    int antiAliasing = 0;  // Samples for each pixel.
    int anisotropy = 0;
    bool verticalSync = false;
};

// The quality that the player keeps for all its Direct3D views, as the settings store had it at construction.
struct CDXVideoCardSettings : CDXDrawSettings {
    CDXVideoCardSettings();

    bool automatic = true;                   // The medium preset is in use.
    std::array<CDXDrawSettings, 3> presets;  // Low, medium, highest.
};
