/*
 * Converts the settings between their maps and JSON text. Parsing is all or nothing: a JSON error
 * at any depth discards the whole result. Formatting goes through sorted maps, so equal settings
 * give equal text, which lets SettingsStore compare texts to find changes.
 */
#include "tools/settings_file.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The JSON type decides the kind of setting. Null or an object fails the conversion to a number
// and throws, which ParseSettings answers with nothing.
SettingValue ValueFromJson(const Json& value) {
    if (value.is_string())
        return FromUtf8(value.get<std::string>());
    if (value.is_array())
        return value.get<SettingBytes>();
    return value.get<int32_t>();
}

Json ValueToJson(const SettingValue& value) {
    if (const auto* text = std::get_if<std::wstring>(&value))
        return ToUtf8(*text);
    if (const auto* bytes = std::get_if<SettingBytes>(&value))
        return *bytes;
    return std::get<int32_t>(value);
}

}  // namespace

std::optional<SettingKeys> ParseSettings(std::string_view text) {
    try {
        const Json root = Json::parse(text);
        SettingKeys keys;
        // get_ref throws when the value is not an object, so both `[]` and `{"A": 1}` count as
        // damaged.
        for (const auto& [path, values] : root.get_ref<const Json::object_t&>()) {
            // Makes the entry even if the object is empty, so keys without values survive. Paths
            // that differ only in case share one entry: with {"A": {"x": 1}, "a": {"x": 2}} the
            // later x wins and is 2.
            SettingValues& key = keys[FromUtf8(path)];
            for (const auto& [name, value] : values.get_ref<const Json::object_t&>())
                key[FromUtf8(name)] = ValueFromJson(value);
        }
        return keys;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

std::string FormatSettings(const SettingKeys& keys) {
    constexpr int kIndent = 2;
    Json root = Json::object();
    for (const auto& [path, values] : keys) {
        Json& key = root[ToUtf8(path)] = Json::object();
        for (const auto& [name, value] : values)
            key[ToUtf8(name)] = ValueToJson(value);
    }
    // With `replace`, invalid UTF-8 becomes a replacement character instead of an exception.
    return root.dump(kIndent, ' ', false, Json::error_handler_t::replace) + "\n";
}
