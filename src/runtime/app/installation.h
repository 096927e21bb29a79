#pragma once

#include "core/text/nq_string.h"

struct NQInstallation {
    NQString folder;  // Empty when none was found.
    bool portable = false;
};

// The executable's own folder when it holds the portable marker. Otherwise a registered installation: the one of the
// wanted name, or the first that holds either folder, or the default one.
[[nodiscard]] NQInstallation FindInstallation(const NQString& executableFolder, const NQString& moduleFolder,
                                              const NQString& wantedName = {});
