#include "runtime/shell/registry_key.h"

#include <cstring>
#include <vector>

NQRegistryKey::NQRegistryKey(HKEY hive, const wchar_t* path) {
    if (HKEY key = nullptr; ::RegOpenKeyExW(hive, path, 0, KEY_READ, &key) == ERROR_SUCCESS)
        m_key.Reset(key);
}

NQString NQRegistryKey::ReadString(const wchar_t* name) const {
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    if (!m_key || ::RegQueryValueExW(m_key.Get(), name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return {};

    // A stored text need not be terminated.
    std::vector<wchar_t> data((bytes + 1) / sizeof(wchar_t) + 1);
    if (::RegQueryValueExW(m_key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &bytes) !=
        ERROR_SUCCESS)
        return {};

    if (type == REG_SZ || type == REG_EXPAND_SZ)
        return data.data();
    int32_t number = 0;
    if (type != REG_DWORD || bytes != sizeof(number))
        return {};
    std::memcpy(&number, data.data(), sizeof(number));
    return NQString(number);
}

std::optional<NQString> NQRegistryKey::GetSubKeyName(uint32_t index) const {
    wchar_t name[256];  // The longest that the registry allows.
    if (!m_key || ::RegEnumKeyW(m_key.Get(), index, name, std::size(name)) != ERROR_SUCCESS)
        return std::nullopt;
    return NQString(name);
}
