/*
 * Loads the sibling modules, starts them in order of need and stops them in reverse. Load brings
 * up the tools, then the images, whose absence is tolerated, then the visualization module, which
 * registers itself. After that the list of visualizations is read from the settings store through
 * the tools, and one of them is created by name.
 */
#include "player/plugin/installed_modules.h"

#include "base/bstr.h"
#include "common/text.h"
#include "common/this_module.h"

namespace {

constexpr wchar_t kVisualizationModuleName[] = L"NQVis.dll";
constexpr int32_t kSupportedInterfaceVersion = 3;
constexpr bool kStartFlag = false;  // No module gives it a meaning.

template <typename Entry>
Entry FindEntry(const UniqueModule& module, const wchar_t* name) {
    // A module that did not load gives null just as a missing export does, so callers need a
    // single check.
    return module ? FindExport<std::remove_pointer_t<Entry>>(module.Get(), ToUtf8(name).c_str()) : nullptr;
}

}  // namespace

// The handles of the tools and image modules are members, released only after this body, so their
// code is still loaded while Stop runs. The null checks let it also follow a Load that failed
// halfway.
InstalledModules::~InstalledModules() {
    m_visualizationModule.Reset();
    if (m_images)
        m_images->Stop(kStartFlag);
    if (m_tools) {
        m_tools->OnApplicationShutdown(ThisModule());
        m_tools->Stop(kStartFlag, ThisModule());
    }
}

bool InstalledModules::Load(std::wstring& error) {
    // Holds the name of the module that failed, or null as long as all is well.
    const wchar_t* failed = !StartTools() ? kToolsModuleName : nullptr;
    if (!failed) {
        StartImages();
        failed = RegisterVisualizations() ? nullptr : kVisualizationModuleName;
    }
    if (failed)
        error = L'"' + ThisModuleFolder() + failed + L"\" is missing or does not start.";
    return !failed;
}

bool InstalledModules::StartTools() {
    m_toolsModule = LoadSiblingModule(kToolsModuleName);
    const auto entry = FindEntry<NQToolsEntry>(m_toolsModule, kToolsEntryName);
    m_tools = entry ? entry(kToolsInterfaceVersion) : nullptr;
    if (m_tools)
        m_tools->Start(kStartFlag, ThisModule());
    return m_tools != nullptr;
}

void InstalledModules::StartImages() {
    m_imageModule = LoadSiblingModule(kImageModuleName);
    const auto entry = FindEntry<NQImageEntry>(m_imageModule, kImageEntryName);
    m_images = entry ? entry() : nullptr;
    if (m_images)
        m_images->Start(kStartFlag);
}

// Registers anew on each start, with the module beside this program.
bool InstalledModules::RegisterVisualizations() {
    m_visualizationModule = LoadSiblingModule(kVisualizationModuleName);
    m_createVisualization = FindEntry<NQCreateVisualizationEntry>(m_visualizationModule, L"CreateVisualization");
    const auto registerServer = FindEntry<HRESULT(WINAPI*)()>(m_visualizationModule, L"DllRegisterServer");
    return m_createVisualization && registerServer && SUCCEEDED(registerServer());
}

std::vector<InstalledModules::Visualization> InstalledModules::ListVisualizations() const {
    std::vector<Visualization> visualizations;
    const NQOwned<INQSettingsKey> plugins(m_tools->OpenSettingsKey(kDisplayPluginsKey, NQCreate::No));
    // A missing plugins key ends the loop at once and gives an empty list; otherwise the first
    // empty name marks the end.
    for (int32_t i = 0; plugins; ++i) {
        const std::wstring name = TakeText(plugins->GetSubKeyName(i));
        if (name.empty())
            break;
        const std::wstring path = kDisplayPluginsKey + (L'\\' + name);
        const NQOwned<INQSettingsKey> key(m_tools->OpenSettingsKey(path.c_str(), NQCreate::No));
        // The store may list other modules too, so an entry counts only with the supported
        // interface version and the path of this very module.
        if (key && key->GetInt(L"IVersion", 0) == kSupportedInterfaceVersion &&
            EqualIgnoringCase(TakeText(key->GetString(L"Path", L"")), ThisModuleFolder() + kVisualizationModuleName))
            visualizations.push_back({name, key->GetInt(L"Index", 0)});
    }
    return visualizations;
}

NQOwned<INQVisualization> InstalledModules::CreateVisualization(const std::wstring& name,
                                                                INQVisualizationHostFactory* hostFactory) const {
    // Reads the store again on each call. The name must match exactly, case included, and the
    // first match wins.
    for (const Visualization& visualization : ListVisualizations()) {
        if (visualization.name == name)
            return NQOwned<INQVisualization>(m_createVisualization(visualization.index, hostFactory));
    }
    return nullptr;
}

std::wstring TakeText(BSTR text) {
    // The temporary UniqueBstr frees the text at the end of the statement, after the copy has been
    // made.
    return std::wstring(UniqueBstr(text).View());
}

std::vector<std::wstring> ListModes(INQVisualization& visualization) {
    // "A|B" gives the two modes "A" and "B".
    return Split(TakeText(visualization.GetProperty(kPropertyModes)), L'|');
}
