/*
 * Answers the player's property requests and gives derived visualizations their host object,
 * settings and data folder. Property names match without regard to case, and the modes come from
 * the virtual GetModes and SetMode. The settings key and the data folder depend on GetName, which
 * is pure virtual here, so a derived class's constructor may use them but this class's may not.
 */
#include "plugin/base/visualization_base.h"

#include "base/bstr.h"
#include "core/convert/numbers.h"
#include "runtime/app/folders.h"

HWND NQVisualizationBase::Create(HWND parent, uint32_t flags) {
    m_playerWindow = parent;
    m_creationFlags = flags;
    return nullptr;
}

BSTR NQVisualizationBase::GetProperty(const wchar_t* name) {
    // Release gives up ownership, so the caller has to free the string.
    return UniqueBstr::Copy(GetPropertyText(name).View()).Release();
}

NQString NQVisualizationBase::GetPropertyText(const NQString& name) {
    if (name.EqualsNoCase(kPropertyVersion))
        return NQString(kInterfaceVersion);
    if (name.EqualsNoCase(kPropertyDisplayName))
        return GetName();

    const bool wantsAllModes = name.EqualsNoCase(kPropertyModes);
    if (!wantsAllModes && !name.EqualsNoCase(kPropertyCurrentMode))
        return {};
    NQStringArray modes;
    int32_t current = kNoMode;
    GetModes(modes, current);
    // Modes A and B are listed as A|B, so a bar within a mode's name would split it.
    return wantsAllModes ? modes.Join(L"|") : modes.GetAt(current);
}

bool NQVisualizationBase::SetProperty(const wchar_t* name, const wchar_t* value) {
    return NQString(name).EqualsNoCase(kPropertyCurrentMode) && SetMode(value);
}

INQVisualizationHost* NQVisualizationBase::GetHost() {
    // Also runs after ReleaseHost, so a later call makes a new host.
    if (!m_host && m_hostFactory)
        m_host.reset(m_hostFactory->CreateHost(this));
    return m_host.get();
}

NQString NQVisualizationBase::GetHostValue(const wchar_t* name) {
    INQVisualizationHost* host = GetHost();
    return host ? TakePlayerText(host->GetValue(name)) : NQString();
}

bool NQVisualizationBase::HasFileChanged() {
    const int32_t counter = NQTextToInt(GetHostValue(kHostFileChangeCounter));
    // Storing the new counter while comparing reports a change once: starting from -1, counters of
    // 4, 4 and 5 give true, false and true.
    return std::exchange(m_lastChangeCounter, counter) != counter;
}

NQSettingsKey NQVisualizationBase::OpenSettings() const {
    return OpenSettingsKey(GetVisualizationKeyPath(GetName()));
}

NQString NQVisualizationBase::ReadSetting(const wchar_t* name, const wchar_t* defaultValue) const {
    return OpenSettings().GetString(name, defaultValue);
}

void NQVisualizationBase::WriteSetting(const wchar_t* name, const wchar_t* value) {
    OpenSettings().SetString(name, value);
}

NQString NQVisualizationBase::GetDataFolder() const {
    // No separator is put before the first part, so the installation folder has to end in a
    // backslash.
    return GetInstallationFolder() + L"Visualizations\\" + GetName() + L"\\";
}

NQString GetVisualizationKeyPath(const NQString& displayName) {
    return NQString(kDisplayPluginsKey) + L"\\" + displayName;
}
