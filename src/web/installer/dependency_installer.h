#pragma once

#include <cstdint>

#include "core/text/nq_string.h"

// The add-on packages that do not come with the product: where one is installed, and fetching it when it is not.
// Packages are known by number. A 32-bit package's number stands for its 64-bit twin.
class DependencyInstaller {
public:
    enum class Naming : bool { Package, Translated };
    enum class Preserve : bool { Restore, Save };

    static constexpr int32_t kChromium = 5;
    static constexpr int32_t kMadVr = 13;

    DependencyInstaller() = delete;

    // The package's proof file, installed first when it is missing; empty when that fails. On the user-interface thread
    // an installation shows a wait message and dispatches messages, so any window code may run meanwhile.
    [[nodiscard]] static NQString GetInstalledFilename(int32_t number);
    // Downloads the package, checks it and unpacks it in place of what the folder holds.
    static bool Install(int32_t number, const NQString& version, const NQString& folder, NQString& installedFile);

    static bool DeleteOldFiles(int32_t number, const NQString& folder);
    // Carries the user's settings file over an update of the one package that has such a file. False too when there
    // is nothing to carry.
    static bool PreserveFiles(Preserve step, int32_t number, const NQString& folder);

    // The catalogue. A number without an entry has empty texts and the extension ".zip".
    [[nodiscard]] static int32_t GetPlatformId(int32_t number);
    [[nodiscard]] static NQString GetPackageName(int32_t number);
    [[nodiscard]] static NQString GetDisplayName(int32_t number, Naming naming);
    [[nodiscard]] static NQString GetRequiredVersion(int32_t number);
    // The file whose presence in the package's folder proves the installation.
    [[nodiscard]] static NQString GetCheckFilename(int32_t number);
    [[nodiscard]] static NQString GetArchiveExtension(int32_t number);
    // Whether the system brings the tool, which is then run by its name alone.
    [[nodiscard]] static bool IsSystemTool(int32_t number);

    [[nodiscard]] static NQString GetPluginsFolder();
    // Names the settings value that records an installation, and the archive.
    [[nodiscard]] static NQString GetVersionValueName(int32_t number, const NQString& version);
};
