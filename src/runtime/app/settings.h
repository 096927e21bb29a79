#pragma once

#include <cstdint>

#include "core/text/nq_string.h"
#include "nq/tools.h"

class NQByteBuffer;

// Holds a key of the settings store, or none. Without a key, reads give their defaults and writes do nothing.
class NQSettingsKey {
public:
    NQSettingsKey() = default;
    explicit NQSettingsKey(INQSettingsKey* key) : m_key(key) {}

    explicit operator bool() const { return m_key != nullptr; }

    [[nodiscard]] NQString GetString(const wchar_t* name, const wchar_t* defaultValue = L"") const;
    [[nodiscard]] int32_t GetInt(const wchar_t* name, int32_t defaultValue = 0) const;
    // False when there is no such value.
    bool GetBinary(const wchar_t* name, NQByteBuffer& bytes) const;
    // Empty past the last subkey.
    [[nodiscard]] NQString GetSubKeyName(int32_t index) const;

    // Makes sure that the key exists in the store, before values are written.
    void Prepare();
    bool SetString(const wchar_t* name, const wchar_t* value);
    bool SetInt(const wchar_t* name, int32_t value);
    bool SetBinary(const wchar_t* name, const void* bytes, int32_t count);
    void DeleteValue(const wchar_t* name);
    void ClearValues();
    void DeleteSubKey(const wchar_t* name);

private:
    NQOwned<INQSettingsKey> m_key;
};

// OpenSettingsKey(kPropertiesKey).GetInt(L"View - Tool Tips", 1)
[[nodiscard]] NQSettingsKey OpenSettingsKey(const wchar_t* path, NQCreate create = NQCreate::No);
