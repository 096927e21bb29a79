#include "runtime/app/resources.h"

#include "runtime/app/dll_adapters.h"
#include "runtime/app/folders.h"
#include "runtime/app/tools.h"
#include "runtime/file/file_system.h"

namespace {

constexpr std::wstring_view kImagePrefix = L"image:";
constexpr const wchar_t* kImageExtensions[] = {L".png", L".jpg", L".gif", L".bmp", L".tif"};

NQString GetLanguageName(NQCreate create) {
    INQTranslator* translator = GetTranslator(create);
    return translator ? TakeBstr(translator->GetLanguageName()) : NQString();
}

NQString GetDataSubfolder(const wchar_t* name) {
    NQString folder = GetDataFolder();
    folder.AppendFolder(name);
    return folder;
}

NQString GetWebPageFolder(const wchar_t* name) {
    const NQString pages = GetDataSubfolder(name);
    NQString translated = pages;
    translated.AppendFolder(GetLanguageName(NQCreate::IfMissing));
    return FolderExists(translated) ? translated : pages + L"English\\";
}

NQStringArray GetSearchFolders(NQResourceKind kind) {
    switch (kind) {
    case NQResourceKind::Art:
        return {GetDataSubfolder(L"Custom Art"), GetDataSubfolder(L"Default Art")};
    case NQResourceKind::WebPage:
        return {GetWebPageFolder(L"Custom Webpages"), GetWebPageFolder(L"Default Webpages")};
    }
    return {};
}

NQStringArray GetCandidateNames(const NQString& name) {
    if (!name.View().starts_with(kImagePrefix))
        return {name};

    const NQString image = name.Mid(kImagePrefix.size());
    const NQString language = GetLanguageName(NQCreate::No);
    NQStringArray names;
    for (const wchar_t* extension : kImageExtensions) {
        if (!language.IsEmpty())
            names.Add(image + L" - " + language + extension);
        names.Add(image + extension);
    }
    return names;
}

}  // namespace

NQString ResolveResourceFile(const NQString& name, NQResourceKind kind) {
    const NQStringArray folders = GetSearchFolders(kind);
    const NQStringArray candidates = GetCandidateNames(name);
    for (const NQString& folder : folders) {
        for (const NQString& candidate : candidates) {
            if (NQString path = folder + candidate; NQFileSystem::FileExists(path))
                return path;
        }
    }
    return {};
}
