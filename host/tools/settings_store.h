#pragma once

#include <functional>

#include "core/object/critical_section.h"
#include "nq/tools.h"
#include "tools/settings_file.h"

class Logger;

// The settings of an installation, which its processes share. Every change is written at once, on top of what the
// file holds by then; opening a key picks up what other processes have written.
class SettingsStore {
public:
    SettingsStore(std::wstring file, INQToolsLocks& locks, Logger& logger);

    [[nodiscard]] INQSettingsKey* OpenKey(std::wstring_view path, NQCreate create);

    [[nodiscard]] std::optional<SettingValue> Find(std::wstring_view path, std::wstring_view name);
    [[nodiscard]] std::vector<std::wstring> SubKeyNames(const std::wstring& path);

    // False when the file could not be written. The change then holds for this process alone.
    bool Change(const std::function<void(SettingKeys&)>& edit);

private:
    void Refresh();
    [[nodiscard]] bool HasKey(const std::wstring& path);

    const std::wstring m_file;
    INQToolsLocks& m_locks;
    Logger& m_logger;

    NQCriticalSection m_lock;
    SettingKeys m_keys;
    std::string m_fileText;  // As last read or written.
};
