#include "runtime/app/installation.h"

#include "nq/process_block.h"
#include "runtime/file/file_system.h"
#include "runtime/shell/registry_key.h"

namespace {

// A module in "x64" belongs to a 32-bit installation, which registered itself in the 32-bit view.
NQString GetInstallationsKey(const NQString& moduleFolder) {
    return moduleFolder.EndsWith(LR"(\x64\)", NQCase::Ignore) ? LR"(Software\WOW6432Node\Talvex\Velorium\Installations)"
                                                              : LR"(Software\Talvex\Velorium\Installations)";
}

NQString FindRegisteredFolder(const NQString& executableFolder, const NQString& moduleFolder,
                              const NQString& wantedName) {
    const NQString keyPath = GetInstallationsKey(moduleFolder);
    const NQRegistryKey installations(HKEY_LOCAL_MACHINE, keyPath);
    const NQString defaultName = installations.ReadString(L"");

    NQString defaultFolder;
    for (uint32_t index = 0; const auto name = installations.GetSubKeyName(index); ++index) {
        NQString folder = NQRegistryKey(HKEY_LOCAL_MACHINE, keyPath.WithBackslash() + *name).ReadString(L"Path");
        if (folder.IsEmpty())
            continue;
        EnsureTrailingBackslash(folder);  // Or C:\A would claim what lies in C:\AB.

        if (!wantedName.IsEmpty()) {
            if (*name == wantedName)
                return folder;
        } else if (executableFolder.StartsWith(folder, NQCase::Ignore) ||
                   moduleFolder.StartsWith(folder, NQCase::Ignore)) {
            return folder;
        } else if (*name == defaultName) {
            defaultFolder = folder;
        }
    }
    return defaultFolder;
}

}  // namespace

NQInstallation FindInstallation(const NQString& executableFolder, const NQString& moduleFolder,
                                const NQString& wantedName) {
    if (NQFileSystem::FileExists(executableFolder + kPortableMarkerName))
        return {.folder = executableFolder, .portable = true};
    return {.folder = FindRegisteredFolder(executableFolder, moduleFolder, wantedName)};
}
