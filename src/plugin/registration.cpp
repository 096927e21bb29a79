// Enters the module's visualizations in the player's settings store, and takes them out again.

#include "plugin/base/visualization_base.h"
#include "plugin/factory.h"
#include "runtime/app/application.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/settings.h"

namespace {

constexpr wchar_t kCompany[] = L"Talvex";
constexpr wchar_t kVersion[] = L"1.0.1";
constexpr wchar_t kWebAddress[] = L"https://talvex.example/";
constexpr wchar_t kCopyright[] = L"Copyright (c) Talvex. All rights reserved.";
constexpr wchar_t kDescription[] = L"Talvex main display plug-ins.";

// Indexes may have gaps below this one.
constexpr int32_t kFirstIndexWithoutGaps = 10;
constexpr DWORD kModulePathCapacity = 2080;

enum class Registration : bool { Uninstall, Install };

NQString GetModulePath() {
    wchar_t path[kModulePathCapacity];
    return NQString(std::wstring_view(path, ::GetModuleFileNameW(GetAppInstance(), path, kModulePathCapacity)));
}

// False when the key cannot be opened.
bool Install(const NQString& displayName, int32_t index) {
    NQSettingsKey key = OpenSettingsKey(GetVisualizationKeyPath(displayName), NQCreate::IfMissing);
    key.Prepare();
    key.SetInt(L"IVersion", NQVisualizationBase::kInterfaceVersion);
    key.SetString(L"Company", kCompany);
    key.SetString(L"Path", GetModulePath());
    key.SetInt(L"Index", index);
    key.SetString(L"Version", kVersion);
    key.SetString(L"URL", kWebAddress);
    key.SetString(L"Copyright", kCopyright);
    key.SetString(L"Description", kDescription);
    return static_cast<bool>(key);
}

// A store may keep the keys that it opens for creating apart from those that it only reads.
void Uninstall(const NQString& displayName) {
    for (const NQCreate create : {NQCreate::IfMissing, NQCreate::No})
        OpenSettingsKey(kDisplayPluginsKey, create).DeleteSubKey(displayName);
}

// Goes on after a visualization that cannot be installed, and answers false in the end.
bool RegisterVisualizations(Registration registration) {
    bool succeeded = true;
    for (int32_t index = 0;; ++index) {
        const NQOwned<INQVisualization> visualization(CreateVisualization(index, nullptr));
        if (!visualization && index >= kFirstIndexWithoutGaps)
            return succeeded;
        const NQString name =
            visualization ? TakePlayerText(visualization->GetProperty(kPropertyDisplayName)) : NQString();
        if (name.IsEmpty())
            continue;
        if (registration == Registration::Uninstall)
            Uninstall(name);
        else if (!Install(name, index))
            succeeded = false;
    }
}

}  // namespace

extern "C" HRESULT WINAPI DllRegisterServer() {
    return RegisterVisualizations(Registration::Install) ? S_OK : E_FAIL;
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
    RegisterVisualizations(Registration::Uninstall);
    return S_OK;
}
