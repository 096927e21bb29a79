#pragma once

#include <cstdint>
#include <optional>

#include "base/unique_handle.h"
#include "core/text/nq_string.h"

// A key of the Windows registry, open for reading. A key that could not be opened has no values and no subkeys.
class NQRegistryKey {
public:
    NQRegistryKey(HKEY hive, const wchar_t* path);

    void Close() { m_key.Reset(); }

    // A text, or a 32-bit number in decimal; otherwise empty. The empty name is the key's default value.
    [[nodiscard]] NQString ReadString(const wchar_t* name) const;
    // Nothing past the last subkey.
    [[nodiscard]] std::optional<NQString> GetSubKeyName(uint32_t index) const;

private:
    UniqueRegistryKey m_key;
};
