#pragma once

#include <span>
#include <vector>

#include "core/text/nq_string.h"

// One ready-made value of a property: the name that the editor shows and the text that scripts store.
struct Preset {
    const wchar_t* name;
    const wchar_t* value;
};

// The presets of one property. Names are unique without regard to case.
using PresetTable = std::span<const Preset>;

inline constexpr Preset kYesNoPresets[] = {
    {L"No", L"0"},
    {L"Yes", L"1"},
};

inline constexpr Preset kRectanglePresets[] = {
    {L"Full Window", L"0,0,1,1"}, {L"Bottom Half", L"0,0.5,1,1"}, {L"Top Half", L"0,0,1,0.5"},
    {L"Left Half", L"0,0,0.5,1"}, {L"Right Half", L"0.5,0,1,1"},
};

// The preset with that name, in any case, or null.
[[nodiscard]] const Preset* FindPreset(PresetTable presets, const NQString& name);

// The order in which presets are offered: that of a string map filled with the table.
[[nodiscard]] std::vector<const Preset*> PresetsInChoiceOrder(PresetTable presets);

// The value of one preset, drawn with the thread's random generator. The table must not be empty.
[[nodiscard]] NQString PickRandomPreset(PresetTable presets);
