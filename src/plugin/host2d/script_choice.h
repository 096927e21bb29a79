#pragma once

#include <vector>

#include "core/containers/string_array.h"
#include "core/text/nq_string.h"

// A script choice is the path of one script, or a folder followed by "*.*" for all the scripts in and below it.
// The player sees the choices as modes: paths relative to the scripts folder, with "Cycle All" standing for a folder.

// `folder` ends with a backslash.
[[nodiscard]] NQString ChoiceOfFolder(const NQString& folder);

// The paths that a choice stands for. A single script is listed whether or not it exists.
[[nodiscard]] NQStringArray ListScripts(const NQString& choice);

// `cycleAll` is that word in the user's language.
[[nodiscard]] NQString ModeToChoice(const NQString& mode, const NQString& scriptsFolder, const NQString& cycleAll);

struct ScriptMode {
    NQString name;
    NQString choice;
};

// The whole folder first; then the scripts, deeper ones first, each subfolder ahead of its first script.
[[nodiscard]] std::vector<ScriptMode> ListModes(NQStringArray scripts, const NQString& scriptsFolder,
                                                const NQString& cycleAll);
