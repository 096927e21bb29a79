#include "plugin/host2d/script_choice.h"

#include <algorithm>
#include <functional>

#include "runtime/file/file_lister.h"
#include "vis2d/script_file.h"

namespace {

constexpr wchar_t kAllFiles[] = L"*.*";

NQString LastPathPart(const NQString& path) {
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

ptrdiff_t FolderDepth(const NQString& path) {
    return std::ranges::count(path.View(), L'\\');
}

}  // namespace

NQString ChoiceOfFolder(const NQString& folder) {
    return folder + kAllFiles;
}

NQStringArray ListScripts(const NQString& choice) {
    if (LastPathPart(choice) != kAllFiles)
        return {choice};
    NQFileLister lister({.fileTypes = {kScriptFileType}, .recursive = true});
    lister.ListFolder(choice);
    return lister.GetResults();
}

NQString ModeToChoice(const NQString& mode, const NQString& scriptsFolder, const NQString& cycleAll) {
    const NQString path = scriptsFolder + mode;
    if (!cycleAll.IsEmpty() && LastPathPart(path).EqualsNoCase(cycleAll))
        return ChoiceOfFolder(path.Left(path.GetLength() - cycleAll.GetLength()));
    return path + L"." + kScriptFileType;
}

std::vector<ScriptMode> ListModes(NQStringArray scripts, const NQString& scriptsFolder, const NQString& cycleAll) {
    scripts.Sort();
    std::ranges::stable_sort(scripts, std::greater{}, FolderDepth);

    std::vector<ScriptMode> modes = {{cycleAll, ChoiceOfFolder(scriptsFolder)}};
    NQStringArray listedFolders;
    for (const NQString& script : scripts) {
        const NQString name = script.Left(script.ReverseFind(L'.')).Mid(scriptsFolder.GetLength());
        for (int end = name.Find(L'\\'); end >= 0; end = name.Find(L'\\', end + 1)) {
            const NQString folder = name.Left(end + 1);
            if (listedFolders.Find(folder) >= 0)
                continue;
            listedFolders.Add(folder);
            modes.push_back({folder + cycleAll, ChoiceOfFolder(scriptsFolder + folder)});
        }
        modes.push_back({name, script});
    }
    return modes;
}
