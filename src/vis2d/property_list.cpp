/*
 * Turns settings into text records and back. Each typed Add method ends in AddText, so the
 * capacity limit holds for them all. The ChoiceTo functions undo the friendly names that AddChoice
 * puts in; a value that names no preset passes through as it is, so lists of both kinds are read
 * alike.
 */
#include "vis2d/property_list.h"

#include "core/convert/numbers.h"
#include "vis2d/value_text.h"

void CVisPropertyList::AddText(const NQString& name, const NQString& value, CVisPropertyType type,
                               const NQString& choices) {
    if (m_records.size() < kCapacity)
        m_records.push_back({name, value, choices, type});
}

void CVisPropertyList::AddInt(const NQString& name, int value, const NQString& choices) {
    AddText(name, NQString(value), CVisPropertyType::Value, choices);
}

void CVisPropertyList::AddFloat(const NQString& name, float value, const NQString& choices) {
    constexpr int kDecimals = 6;
    NQString text;
    text.SetDouble(value, kDecimals, /*padZeros=*/true, 0, kDoublePoint);
    // The padded decimals guarantee a point, which stops the trimming before the whole part:
    // "10.000000" becomes "10." and not "1".
    text.TrimRightChars(L"0");
    AddText(name, text, CVisPropertyType::Value, choices);
}

void CVisPropertyList::AddChoice(const NQString& name, const NQString& value, PresetTable presets) {
    NQString shownValue = value;
    NQString choices;
    for (const Preset* preset : PresetsInChoiceOrder(presets)) {
        choices += m_friendly ? preset->name : preset->value;
        choices += L'|';
        // The texts must be equal, not just the numbers: "1.0" does not become the name of a
        // preset whose value is "1".
        if (m_friendly && shownValue == preset->value)
            shownValue = preset->name;
    }
    AddText(name, shownValue, CVisPropertyType::Choice, choices);
}

void CVisPropertyList::AddIntChoice(const NQString& name, int value, PresetTable presets) {
    AddChoice(name, NQString(value), presets);
}

void CVisPropertyList::AddFloatChoice(const NQString& name, float value, PresetTable presets) {
    // AddFloat's form would not do here, as its "1." equals no preset value "1".
    AddChoice(name, NumberToText(value), presets);
}

std::span<const CVisPropertyRecord> RecordsOf(const CVisPropertyList* list) {
    return list ? list->GetRecords() : std::span<const CVisPropertyRecord>{};
}

NQString ChoiceToValue(const CVisPropertyRecord& record, PresetTable presets) {
    const Preset* preset = FindPreset(presets, record.value);
    return preset ? NQString(preset->value) : record.value;
}

int ChoiceToInt(const CVisPropertyRecord& record, PresetTable presets) {
    return NQTextToInt(ChoiceToValue(record, presets));
}

float ChoiceToFloat(const CVisPropertyRecord& record, PresetTable presets) {
    return TextToFloat(ChoiceToValue(record, presets));
}

bool ChoiceToBool(const CVisPropertyRecord& record) {
    return ChoiceToInt(record, kYesNoPresets) != 0;
}
