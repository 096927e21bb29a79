#pragma once

#include <cstdint>
#include <span>

class CDXCore;

// Stored in the settings. Any other value shows an empty scene.
enum class DX_PRESETS : int32_t {
    PictureTerrain = 0,
    SpectrumAnalyzer = 1,
    ParticleCreation = 2,
    RingCreation = 3,
    Starscope = 4,
    ImageCube = 5,
    Slideshow = 6,
    Tunnel = 7,
    Oscilloscope = 8,
    DotFountain = 9,
    Pong = 10,
};

constexpr DX_PRESETS kDefaultPreset = DX_PRESETS::RingCreation;

struct CDXPreset {
    DX_PRESETS id;
    const wchar_t* name;  // Not yet translated.
    void (*build)(CDXCore& core);
};

// In the order in which the user sees them.
[[nodiscard]] std::span<const CDXPreset> GetPresets();

// Adds the preset's objects to a core that has just made an empty scene.
void BuildPreset(CDXCore& core, DX_PRESETS id);
