/*
 * Finds presets by name, and draws a random one from the same order in which they are offered.
 */
#include "vis2d/presets.h"

#include <algorithm>
#include <cstdlib>

#include "core/containers/string_map.h"

const Preset* FindPreset(PresetTable presets, const NQString& name) {
    const auto found =
        std::ranges::find_if(presets, [&](const Preset& preset) { return name.EqualsNoCase(preset.name); });
    return found == presets.end() ? nullptr : &*found;
}

std::vector<const Preset*> PresetsInChoiceOrder(PresetTable presets) {
    // The map's own iteration order is the result, so changing it would also change which preset a
    // given random number picks.
    NQStringMap<const Preset*> byName;
    for (const Preset& preset : presets)
        byName[preset.name] = &preset;

    std::vector<const Preset*> ordered;
    for (const auto& node : byName)
        ordered.push_back(node.value);
    return ordered;
}

NQString PickRandomPreset(PresetTable presets) {
    const std::vector<const Preset*> ordered = PresetsInChoiceOrder(presets);
    return ordered[static_cast<size_t>(std::rand()) % ordered.size()]->value;
}
