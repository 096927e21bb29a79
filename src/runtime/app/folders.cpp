#include "runtime/app/folders.h"

#include "nq/win32.h"

#include <shlobj.h>

#include "runtime/app/dll_adapters.h"
#include "runtime/app/process_block.h"
#include "runtime/app/settings.h"
#include "runtime/app/tools.h"
#include "runtime/file/file_system.h"

namespace {

constexpr wchar_t kCompanyFolder[] = L"Talvex";
constexpr wchar_t kTempLocationSetting[] = L"File Location - Temp Location";

NQString Normalized(NQString folder) {
    NormalizeFolderPath(folder);
    return folder;
}

NQString Below(NQString parent, const wchar_t* name) {
    parent.AppendFolder(name);
    return parent;
}

NQString GetBlockFolder(NQProcessBlock::Path NQProcessBlock::*field) {
    return Normalized(GetProcessBlock().GetPath(field));
}

// Empty when the user has chosen none. A choice that cannot be used is forgotten.
NQString MakeChosenTempFolder() {
    NQSettingsKey properties = OpenSettingsKey(kPropertiesKey);
    const NQString location = properties.GetString(kTempLocationSetting);
    if (location.IsEmpty() || location.StartsWith(L"/"))
        return {};

    NQString folder = Below(location, kCompanyFolder);
    if (NQFileSystem::MakeDirectoryTree(folder))
        return folder;
    properties.DeleteValue(kTempLocationSetting);
    return {};
}

}  // namespace

NQString GetInstallationFolder() {
    return GetBlockFolder(&NQProcessBlock::installationFolder);
}

NQString GetDataFolder() {
    const NQString base = GetBlockFolder(&NQProcessBlock::dataBaseFolder);
    return Below(base.IsEmpty() ? GetInstallationFolder() : base, L"Data");
}

NQString GetAppDataFolder() {
    INQValues* values = GetToolsValues();
    NQString folder = values ? TakeBstr(values->GetDataFolder()) : NQString();
    if (folder.IsEmpty())
        folder = Below(Below(GetBlockFolder(&NQProcessBlock::appDataFolder), kCompanyFolder), L"Generic");
    return Normalized(folder);
}

NQString GetSystemAppDataFolder() {
    UniqueResource<PIDLIST_ABSOLUTE, ::CoTaskMemFree> location;
    wchar_t path[kPathBufferLength];
    if (FAILED(::SHGetFolderLocation(nullptr, CSIDL_APPDATA | CSIDL_FLAG_NO_ALIAS, nullptr, 0, location.Put())) ||
        !::SHGetPathFromIDListW(location.Get(), path))
        return {};
    return Normalized(path);
}

NQString GetTempFolder() {
    NQString folder = MakeChosenTempFolder();
    if (folder.IsEmpty()) {
        folder = Below(GetAppDataFolder(), L"Temp");
        NQFileSystem::MakeDirectoryTree(folder);
    }
    return Normalized(folder);
}
