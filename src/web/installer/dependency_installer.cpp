#include "web/installer/dependency_installer.h"

#include "core/convert/byte_buffer.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/folders.h"
#include "runtime/app/log.h"
#include "runtime/app/settings.h"
#include "runtime/file/file_system.h"
#include "web/installer/download_thread.h"
#include "web/installer/named_lock_holder.h"
#include "web/installer/sha256.h"

namespace {

constexpr wchar_t kLockName[] = L"Talvex DS Filter Downloading Lock";
constexpr uint32_t kLockTimeoutMs = 120000;

// What the user has made in the madVR folder.
constexpr const wchar_t* kMadVrKeptTypes[] = {L"3dlut", L"bin"};
constexpr wchar_t kMadVrSettings[] = L"settings.bin";
constexpr wchar_t kMadVrSavedSettings[] = L"settings_temp.bin";

// The package will be run, so one whose digest is not known is refused like one whose digest is wrong.
bool HasDigest(const NQByteBuffer& archive, const NQString& name, const NQString& version, const NQString& extension) {
    INQValues* values = GetToolsValues();
    const NQString expected = values ? TakeBstr(values->GetPackageDigest(name, version, extension)) : NQString();
    return !expected.IsEmpty() && expected.EqualsNoCase(ComputeSha256(archive.GetBytes()));
}

bool DownloadPackage(int32_t number, const NQString& version, NQByteBuffer& archive) {
    const NQString name = DependencyInstaller::GetPackageName(number);
    const NQString extension = DependencyInstaller::GetArchiveExtension(number);
    const NQString target =
        DependencyInstaller::GetPluginsFolder() + DependencyInstaller::GetVersionValueName(number, version) + extension;
    const NQString waitText =
        NQFormat(L"%s %s", TranslateText(L"Adding required components..."),
                 DependencyInstaller::GetDisplayName(number, DependencyInstaller::Naming::Translated));

    DependencyDownloadThread thread;
    return thread.Download(GetToolsSettingString(name, version, extension), target, &archive, waitText) &&
           HasDigest(archive, name, version, extension);
}

bool Unpack(NQByteBuffer& archive, const NQString& folder, const NQString& proofFile) {
    NQFileSystem::MakeDirectoryTree(folder);
    const NQOwned<INQArchiveExtractor> extractor = CreateArchiveExtractor();
    NQDllBuffer bytes(archive);
    return extractor && extractor->Extract(bytes, folder) &&
           (proofFile.IsEmpty() || NQFileSystem::FileExists(folder + proofFile));
}

bool CopyIfPresent(const NQString& source, const NQString& target) {
    return NQFileSystem::FileExists(source) && ::CopyFileW(source, target, FALSE);
}

}  // namespace

NQString DependencyInstaller::GetInstalledFilename(int32_t number) {
    const NQTimedLogScope log("DependencyInstaller::GetInstalledFilename", kLogInstaller,
                              NQTimedLogScope::Framing::Silent);
    number = GetPlatformId(number);
    if (IsSystemTool(number))
        return GetCheckFilename(number);

    const NQNamedLockHolder lock(kLockName, kLockTimeoutMs);
    if (!lock.IsHeld()) {
        log.Log("Timed out waiting for a named lock. Checking for dependency %d", number);
        return {};
    }

    const NQString name = GetPackageName(number);
    const NQString version = GetRequiredVersion(number);
    NQSettingsKey record = OpenSettingsKey(NQFormat(L"%s\\%s", kDependenciesKey, name));
    const NQString recordedFolder = record.GetString(GetVersionValueName(number, version));
    if (!recordedFolder.IsEmpty() && NQFileSystem::FileExists(recordedFolder + GetCheckFilename(number)))
        return recordedFolder + GetCheckFilename(number);

    log.Log("Dependency '%s' (%d) is missing, installing", name, number);
    const NQString folder = GetPluginsFolder() + name + L"\\";
    NQFileSystem::MakeDirectoryTree(folder);
    NQString installedFile;
    if (!Install(number, version, folder, installedFile)) {
        log.Log("Failed installing dependency %d", number);
        return {};
    }
    record.Prepare();
    record.SetString(GetVersionValueName(number, version), folder);
    return installedFile;
}

bool DependencyInstaller::Install(int32_t number, const NQString& version, const NQString& folder,
                                  NQString& installedFile) {
    const NQTimedLogScope log("DependencyInstaller::Install", kLogInstaller);
    NQByteBuffer archive;
    if (!DownloadPackage(number, version, archive)) {
        log.Log("Downloading package failed");
        return false;
    }
    log.Log("Download of package %s finished", GetPackageName(number));

    if (!DeleteOldFiles(number, folder))
        log.Log("Deleting old files failed");
    if (!PreserveFiles(Preserve::Save, number, folder))
        log.Log("Moving preserved files failed");
    const bool unpacked = Unpack(archive, folder, GetCheckFilename(number));
    if (!unpacked)
        log.Log("Unpacking files failed");
    if (!PreserveFiles(Preserve::Restore, number, folder))
        log.Log("Restoring preserved files failed");
    log.Log("Unpacking finished");

    if (unpacked)
        installedFile = folder + GetCheckFilename(number);
    return unpacked;
}

bool DependencyInstaller::DeleteOldFiles(int32_t number, const NQString& folder) {
    if (number != kMadVr)
        return NQFileSystem::DeleteDirectoryTree(folder);
    NQStringArray keptTypes;
    for (const wchar_t* type : kMadVrKeptTypes)
        keptTypes.Add(type);
    return NQFileSystem::DeleteDirectoryTree(folder, &keptTypes);
}

bool DependencyInstaller::PreserveFiles(Preserve step, int32_t number, const NQString& folder) {
    if (number != kMadVr)
        return true;
    const NQString settings = folder + kMadVrSettings;
    const NQString saved = folder + kMadVrSavedSettings;
    if (step == Preserve::Save)
        return CopyIfPresent(settings, saved);
    if (!CopyIfPresent(saved, settings))
        return false;
    NQFileSystem::DeleteFile(saved);
    return true;
}

NQString DependencyInstaller::GetPluginsFolder() {
    return GetAppDataFolder() + L"Plugins\\";
}

NQString DependencyInstaller::GetVersionValueName(int32_t number, const NQString& version) {
    return GetPackageName(number) + L"_v" + version;
}
