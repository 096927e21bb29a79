// The settings as a JSON text: one object for each key path, whose values are numbers, texts or arrays of bytes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/text.h"

using SettingBytes = std::vector<uint8_t>;
using SettingValue = std::variant<int32_t, std::wstring, SettingBytes>;
using SettingValues = std::map<std::wstring, SettingValue, LessIgnoringCase>;
// By full path. A key that only holds other keys needs no entry of its own.
using SettingKeys = std::map<std::wstring, SettingValues, LessIgnoringCase>;

// Nothing when the text is damaged.
[[nodiscard]] std::optional<SettingKeys> ParseSettings(std::string_view text);
[[nodiscard]] std::string FormatSettings(const SettingKeys& keys);
