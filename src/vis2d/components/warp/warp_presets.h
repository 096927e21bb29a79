#pragma once

#include "vis2d/presets.h"

// The presets that the three transform components share, wholly or in part.

inline constexpr const wchar_t* kSlowFadeEquation = L"r=1;g=1;b=1;";
inline constexpr const wchar_t* kNoZoomEquation = L"x=0;y=0;";
// Every named transform, separated by "|".
extern const wchar_t* const kKitchenSinkEquations;

// Of the Transform.
extern const PresetTable kTransformMotionPresets;
extern const PresetTable kTransformZoomPresets;
extern const PresetTable kTransformColorPresets;

// Of the Dynamic and Super Transforms. Their angles run the other way, so the two "Slow Spin" presets turn against
// their names.
extern const PresetTable kRemapMotionPresets;
extern const PresetTable kRemapZoomPresets;
extern const PresetTable kRemapFadePresets;
extern const PresetTable kRemapAddPresets;
