/*
 * Keeps the settings in memory as a copy of a JSON file and hands out keys, which hold just a path
 * and ask the store for everything. Find and SubKeyNames read the copy as it is, while HasKey and
 * Change first bring it up to date with the file. Every write goes through Change, which
 * refreshes, edits and saves under both locks. m_fileText is the text last read or written, by
 * which the store knows whether anything differs.
 */
#include "tools/settings_store.h"

#include <algorithm>
#include <set>

#include "base/scope_guard.h"
#include "common/files.h"
#include "tools/logger.h"

namespace {

constexpr wchar_t kFileLockName[] = L"Talvex Settings Lock";
constexpr uint32_t kFileLockTimeoutMs = 5000;

// The separator test keeps siblings apart: "A\BC" starts with "A\B", but the character at index 3
// is "C" and not a backslash. An empty ancestor matches only an empty path.
bool IsAtOrBelow(std::wstring_view path, std::wstring_view ancestor) {
    return StartsIgnoringCase(path, ancestor) && (path.size() == ancestor.size() || path[ancestor.size()] == L'\\');
}

// "\A\B\" and "A\B" must name the same key, since the maps compare whole paths.
std::wstring WithoutOuterSeparators(std::wstring_view path) {
    while (path.starts_with(L'\\'))
        path.remove_prefix(1);
    while (path.ends_with(L'\\'))
        path.remove_suffix(1);
    return std::wstring(path);
}

class SettingsKey final : public INQSettingsKey {
public:
    // A key only refers to the store, so it must not be used after the store is gone.
    SettingsKey(SettingsStore& store, std::wstring path) : m_store(store), m_path(std::move(path)) {}

    void Delete() override { delete this; }

    void Prepare() override {
        // try_emplace leaves the values of an existing key alone.
        m_store.Change([&](SettingKeys& keys) { keys.try_emplace(m_path); });
    }

    BSTR GetString(const wchar_t* name, const wchar_t* defaultValue) override {
        const auto value = m_store.Find(m_path, TextOf(name));
        if (const auto* text = value ? std::get_if<std::wstring>(&*value) : nullptr)
            return NewBstr(*text);
        // A number can be read as text, so 42 gives "42". Bytes are not converted and give the
        // default.
        if (const auto* number = value ? std::get_if<int32_t>(&*value) : nullptr)
            return NewBstr(std::to_wstring(*number));
        return NewBstr(TextOf(defaultValue));
    }

    int32_t GetInt(const wchar_t* name, int32_t defaultValue) override {
        const auto value = m_store.Find(m_path, TextOf(name));
        if (const auto* number = value ? std::get_if<int32_t>(&*value) : nullptr)
            return *number;
        if (const auto* text = value ? std::get_if<std::wstring>(&*value) : nullptr) {
            wchar_t* end = nullptr;
            const int32_t number = std::wcstol(text->c_str(), &end, 10);
            // Text counts as a number if it starts with one: "12px" gives 12, while "px" and an
            // empty text give the default.
            return end == text->c_str() ? defaultValue : number;
        }
        return defaultValue;
    }

    bool GetBinary(const wchar_t* name, INQDllBuffer& bytes) override {
        const auto value = m_store.Find(m_path, TextOf(name));
        const auto* stored = value ? std::get_if<SettingBytes>(&*value) : nullptr;
        if (!stored)
            return false;
        bytes.SetSize(std::ssize(*stored));
        // The size is read back before copying, so a buffer that did not get the wanted size is
        // never written to.
        if (bytes.GetSize() != std::ssize(*stored))
            return false;
        std::ranges::copy(*stored, bytes.GetData());
        return true;
    }

    bool SetString(const wchar_t* name, const wchar_t* value) override {
        return Set(name, std::wstring(TextOf(value)));
    }

    bool SetInt(const wchar_t* name, int32_t value) override { return Set(name, value); }

    bool SetBinary(const wchar_t* name, const void* bytes, int32_t count) override {
        const auto* first = static_cast<const uint8_t*>(bytes);
        // A negative count is refused before it can enter the pointer arithmetic. Zero stores an
        // empty array.
        return count >= 0 && Set(name, SettingBytes(first, first + count));
    }

    void DeleteValue(const wchar_t* name) override {
        m_store.Change([&](SettingKeys& keys) {
            // Looks the key up with find, since operator[] would create a missing key just to
            // delete from it.
            if (const auto key = keys.find(m_path); key != keys.end())
                key->second.erase(std::wstring(TextOf(name)));
        });
    }

    void ClearValues() override {
        m_store.Change([&](SettingKeys& keys) {
            if (const auto key = keys.find(m_path); key != keys.end())
                key->second.clear();
        });
    }

    BSTR GetSubKeyName(int32_t index) override {
        const std::vector<std::wstring> names = m_store.SubKeyNames(m_path);
        // Null marks the end, so a caller can count up from 0 until it comes. The names are
        // collected anew on each call, so deleting a subkey moves the later ones down by one.
        return index >= 0 && index < std::ssize(names) ? NewBstr(names[index]) : nullptr;
    }

    void DeleteSubKey(const wchar_t* name) override {
        // On the root key the path starts with a separator, which is stripped. An empty name
        // leaves m_path itself, and without the test below this key would be deleted with all its
        // subkeys.
        const std::wstring doomed = WithoutOuterSeparators(m_path + L'\\' + TextOf(name).data());
        if (doomed == m_path)
            return;
        m_store.Change([&](SettingKeys& keys) {
            if (std::erase_if(keys, [&](const auto& key) { return IsAtOrBelow(key.first, doomed); }) > 0)
                keys.try_emplace(m_path);  // This key may have existed only through that one.
        });
    }

private:
    bool Set(const wchar_t* name, const SettingValue& value) {
        // operator[] adds the key if it is missing, so a key that was deleted after it was opened
        // comes back with its first new value.
        return m_store.Change([&](SettingKeys& keys) { keys[m_path][std::wstring(TextOf(name))] = value; });
    }

    SettingsStore& m_store;
    const std::wstring m_path;
};

}  // namespace

SettingsStore::SettingsStore(std::wstring file, INQToolsLocks& locks, Logger& logger)
    : m_file(std::move(file)), m_locks(locks), m_logger(logger) {}

INQSettingsKey* SettingsStore::OpenKey(std::wstring_view path, NQCreate create) {
    auto key = std::make_unique<SettingsKey>(*this, WithoutOuterSeparators(path));
    // HasKey reads the file again, so a key that another process has saved is found here.
    if (!HasKey(WithoutOuterSeparators(path))) {
        if (create == NQCreate::No)
            return nullptr;
        key->Prepare();
    }
    return key.release();
}

std::optional<SettingValue> SettingsStore::Find(std::wstring_view path, std::wstring_view name) {
    NQCriticalSectionLock lock(m_lock);
    const auto key = m_keys.find(path);
    if (key == m_keys.end())
        return std::nullopt;
    const auto value = key->second.find(name);
    if (value == key->second.end())
        return std::nullopt;
    // Returns a copy, because the map may change as soon as the lock is released.
    return value->second;
}

std::vector<std::wstring> SettingsStore::SubKeyNames(const std::wstring& path) {
    const std::wstring start = path.empty() ? path : path + L'\\';
    std::set<std::wstring, LessIgnoringCase> names;
    NQCriticalSectionLock lock(m_lock);
    for (const auto& [keyPath, values] : m_keys) {
        // With the path "A", `start` is "A\", and "A\B\C" and "A\B\D" both give "B", which the set
        // keeps once. For "A\E" no further separator is found, and the huge length that results
        // makes substr take the rest.
        if (keyPath.size() > start.size() && StartsIgnoringCase(keyPath, start))
            names.insert(keyPath.substr(start.size(), keyPath.find(L'\\', start.size()) - start.size()));
    }
    return {names.begin(), names.end()};
}

bool SettingsStore::Change(const std::function<void(SettingKeys&)>& edit) {
    NQCriticalSectionLock lock(m_lock);
    // The named lock covers reading, editing and writing as one step. If it cannot be had in time
    // the change goes ahead without it, and then there is nothing to unlock.
    const bool locked = m_locks.Lock(kFileLockName, kFileLockTimeoutMs);
    ScopeGuard unlock([&] {
        if (locked)
            m_locks.Unlock(kFileLockName);
    });

    // Must come before the edit, or saving would overwrite what others have written to the file
    // since the last look.
    Refresh();
    edit(m_keys);
    std::string text = FormatSettings(m_keys);
    // An edit that changes nothing, such as setting a value that is already there, does not touch
    // the file.
    if (text == m_fileText)
        return true;
    // On failure the edit stays in m_keys while m_fileText keeps the old text, so the next change
    // tries to write both, provided that the file has not changed meanwhile.
    if (!ReplaceFileBytes(m_file, text)) {
        m_logger.LogText(kLogFramework, L"SettingsStore::Change", L"Cannot write " + m_file);
        return false;
    }
    m_fileText = std::move(text);
    return true;
}

// Compares the text, because file times are too coarse to tell two quick writes apart.
void SettingsStore::Refresh() {
    std::optional<std::string> text = ReadFileBytes(m_file);
    // The caller must hold m_lock. A file that cannot be read leaves the copy as it is. An empty
    // file is no valid JSON and must reach the parser, although it equals the initial m_fileText.
    if (!text || (!text->empty() && *text == m_fileText))
        return;

    if (std::optional<SettingKeys> keys = ParseSettings(*text)) {
        m_keys = std::move(*keys);
        m_fileText = std::move(*text);
        return;
    }
    const std::wstring aside = m_file + L".damaged";
    ::MoveFileExW(m_file.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING);
    // m_keys keeps the last good settings. Formatted text is never empty, so clearing this makes
    // the next change write a new file.
    m_fileText.clear();
    m_logger.LogText(kLogFramework, L"SettingsStore::Refresh", L"The settings are damaged and were moved to " + aside);
}

bool SettingsStore::HasKey(const std::wstring& path) {
    NQCriticalSectionLock lock(m_lock);
    Refresh();
    // The root, kPropertiesKey and everything from kDependenciesKey down exist even when nothing
    // is stored there. Any other key also exists through its subkeys: if only "A\B\C" is stored,
    // "A" and "A\B" are found.
    return path.empty() || EqualIgnoringCase(path, kPropertiesKey) || IsAtOrBelow(path, kDependenciesKey) ||
           std::ranges::any_of(m_keys, [&](const auto& key) { return IsAtOrBelow(key.first, path); });
}
