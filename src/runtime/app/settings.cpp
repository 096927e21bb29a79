#include "runtime/app/settings.h"

#include "runtime/app/dll_adapters.h"
#include "runtime/app/tools.h"

NQString NQSettingsKey::GetString(const wchar_t* name, const wchar_t* defaultValue) const {
    return m_key ? TakeBstr(m_key->GetString(name, defaultValue)) : NQString(defaultValue);
}

int32_t NQSettingsKey::GetInt(const wchar_t* name, int32_t defaultValue) const {
    return m_key ? m_key->GetInt(name, defaultValue) : defaultValue;
}

bool NQSettingsKey::GetBinary(const wchar_t* name, NQByteBuffer& bytes) const {
    NQDllBuffer adapter(bytes);
    return m_key && m_key->GetBinary(name, adapter);
}

NQString NQSettingsKey::GetSubKeyName(int32_t index) const {
    return m_key ? TakeBstr(m_key->GetSubKeyName(index)) : NQString();
}

void NQSettingsKey::Prepare() {
    if (m_key)
        m_key->Prepare();
}

bool NQSettingsKey::SetString(const wchar_t* name, const wchar_t* value) {
    return m_key && m_key->SetString(name, value);
}

bool NQSettingsKey::SetInt(const wchar_t* name, int32_t value) {
    return m_key && m_key->SetInt(name, value);
}

bool NQSettingsKey::SetBinary(const wchar_t* name, const void* bytes, int32_t count) {
    return m_key && m_key->SetBinary(name, bytes, count);
}

void NQSettingsKey::DeleteValue(const wchar_t* name) {
    if (m_key)
        m_key->DeleteValue(name);
}

void NQSettingsKey::ClearValues() {
    if (m_key)
        m_key->ClearValues();
}

void NQSettingsKey::DeleteSubKey(const wchar_t* name) {
    if (m_key)
        m_key->DeleteSubKey(name);
}

NQSettingsKey OpenSettingsKey(const wchar_t* path, NQCreate create) {
    INQTools* tools = GetToolsInterface(NQLoad::IfMissing);
    return NQSettingsKey(tools ? tools->OpenSettingsKey(path, create) : nullptr);
}
