#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/text/nq_string.h"
#include "vis2d/presets.h"

// Tells the script editor how a value is edited.
enum class CVisPropertyType : int32_t {
    Choice = 0,         // One of the choices, or any typed text.
    Value = 1,          // A line of text.
    MultiLineText = 2,  // Several lines of text.
    FixedChoice = 3,    // One of the choices only.
};

struct CVisPropertyRecord {
    NQString name;
    NQString value;
    NQString choices;  // Each choice is followed by "|".
    CVisPropertyType type = CVisPropertyType::Value;

    // Property names are matched exactly, case included.
    [[nodiscard]] bool Is(const wchar_t* propertyName) const { return name == propertyName; }
};

// The form in which settings travel between components, layers, script files and the editor.
class CVisPropertyList {
public:
    static constexpr size_t kCapacity = 1024;  // Further records are dropped.

    // A friendly list shows presets by their names rather than by their values.
    [[nodiscard]] bool IsFriendly() const { return m_friendly; }
    void SetFriendly(bool friendly) { m_friendly = friendly; }

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_records.size()); }
    [[nodiscard]] std::span<CVisPropertyRecord> GetRecords() { return m_records; }
    [[nodiscard]] std::span<const CVisPropertyRecord> GetRecords() const { return m_records; }

    void AddText(const NQString& name, const NQString& value, CVisPropertyType type = CVisPropertyType::Value,
                 const NQString& choices = {});
    void AddInt(const NQString& name, int value, const NQString& choices = {});
    // Six decimals without their trailing zeros; the point stays ("10.", "0.25").
    void AddFloat(const NQString& name, float value, const NQString& choices = {});
    void AddChoice(const NQString& name, const NQString& value, PresetTable presets);
    void AddIntChoice(const NQString& name, int value, PresetTable presets);
    void AddFloatChoice(const NQString& name, float value, PresetTable presets);

    void Clear() { m_records.clear(); }

private:
    bool m_friendly = false;
    std::vector<CVisPropertyRecord> m_records;
};

// What SetProperties walks: a null list has no records.
[[nodiscard]] std::span<const CVisPropertyRecord> RecordsOf(const CVisPropertyList* list);

// The record's value, or the preset's value when the record holds the name of a preset.
[[nodiscard]] NQString ChoiceToValue(const CVisPropertyRecord& record, PresetTable presets);

// ChoiceToValue, read as a number.
[[nodiscard]] int ChoiceToInt(const CVisPropertyRecord& record, PresetTable presets);
[[nodiscard]] float ChoiceToFloat(const CVisPropertyRecord& record, PresetTable presets);
[[nodiscard]] bool ChoiceToBool(const CVisPropertyRecord& record);
