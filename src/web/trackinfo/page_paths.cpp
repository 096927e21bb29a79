#include "web/trackinfo/page_paths.h"

#include "runtime/app/folders.h"
#include "runtime/app/tools.h"
#include "runtime/file/filename.h"

namespace {

constexpr std::wstring_view kPageLinkMarker = L"TRACKINFO_OPENPAGE_";

// The one spelling of a local path, or empty when it has none. Wine takes a dot off a "..." and leaves the "..",
// which opening the file would then resolve: such a path would pass for one inside the folder that it leaves.
NQString Resolve(const NQString& path) {
    const NQString resolved = GetFullPath(NQFilename(path).GetSystemPath());
    return GetFullPath(resolved) == resolved ? resolved : NQString();
}

bool LiesIn(const NQString& resolvedPath, const NQString& folder) {
    NQString resolvedFolder = Resolve(folder);
    EnsureTrailingBackslash(resolvedFolder);
    return !resolvedFolder.IsEmpty() && resolvedPath.StartsWith(resolvedFolder, NQCase::Ignore);
}

}  // namespace

NQString GetWorkFolder() {
    NQString folder = GetTempFolder();
    folder.AppendFolder(L"Track Info");
    return folder;
}

bool NeedsCopying(const NQString& templatePath, const NQString& workFolder) {
    return templatePath.EndsWith(kTemplateFileName, NQCase::Ignore) &&
           FindText(templatePath, kInternalPagePrefix) < 0 && !LiesIn(Resolve(templatePath), workFolder);
}

NQString GetOutputFolder(const NQString& templatePath, const NQString& workFolder) {
    const NQString folder = GetFolderOfPath(templatePath);
    return IsUrl(folder) ? workFolder : folder;
}

bool IsPageLink(const NQString& address) {
    return address.Find(kPageLinkMarker.data()) >= 0;
}

NQString ResolvePageLink(const NQString& address, const NQString& workFolder, const NQString& dataFolder) {
    const int32_t nameStart = address.Find(kPageLinkMarker.data()) + kPageLinkMarker.size();
    const NQString path = GetFolderOfPath(address) + address.Mid(nameStart);
    if (IsUrl(path))
        return path.StartsWith(kInternalPagePrefix, NQCase::Ignore) ? path : NQString();
    const NQString resolved = Resolve(path);
    return LiesIn(resolved, workFolder) || LiesIn(resolved, dataFolder) ? resolved : NQString();
}
