#include "runtime/app/application.h"

#include "base/bstr.h"
#include "core/convert/format.h"
#include "runtime/app/statics.h"
#include "runtime/app/tools.h"

namespace {

constinit NQApp* g_currentApp = nullptr;

void ShowCriticalError(const wchar_t* reason) {
    const NQString message = NQFormat(
        L"The following module has failed to load:\r\n%s\r\n\r\nIt has reported the following error:\r\n\r\n%s\r\n\r\n"
        L"Please reinstall the latest version of the program.",
        GetModulePath(GetAppInstance()), reason);
    ::MessageBoxW(nullptr, message, L"Critical Error", MB_OK);
}

}  // namespace

bool NQApp::DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH && ++m_attachCount == 1)
        return OnFirstAttach(instance);
    if (reason == DLL_PROCESS_DETACH && --m_attachCount == 0) {
        m_processExiting = reserved != nullptr;
        ExitInstance();
    }
    return true;
}

bool NQApp::OnFirstAttach(HINSTANCE instance) {
    m_instance = instance;
    m_arguments = SplitCommandLine(::GetCommandLineW());
    if (InitInstance())
        return true;
    ExitInstance();
    return false;
}

int32_t NQApp::Main(HINSTANCE instance, int32_t showCommand) {
    m_instance = instance;
    m_showCommand = showCommand;
    if (InitInstance())
        Run();
    ExitInstance();
    return m_exitCode;
}

int32_t NQApp::MainCurrentModule() {
    return Main(::GetModuleHandleW(nullptr), m_showCommand);
}

bool NQApp::ExitInstance() {
    for (const auto& windowClass : m_registeredWindowClasses)
        ::UnregisterClassW(windowClass.key, m_instance);
    m_registeredWindowClasses.RemoveAll();
    return true;
}

NQVisualizationApp::NQVisualizationApp() {
    g_currentApp = this;
}

NQVisualizationApp::~NQVisualizationApp() {
    g_currentApp = nullptr;
}

bool NQVisualizationApp::InitInstance() {
    constexpr bool kInUserLocale = true;
    NQStringGlobals::Get().BuildCharacterTables(kInUserLocale);
    return !UsesToolsModule() || LoadToolsModule();
}

bool NQVisualizationApp::ExitInstance() {
    if (IsProcessExiting())
        g_modules.Abandon();
    else
        g_modules.UnloadAll(NQModuleTable::Notice::TellTools);
    return NQApp::ExitInstance();
}

bool NQVisualizationApp::LoadToolsModule() {
    return InitializeToolsModule(L"");
}

NQApp* GetCurrentApp() {
    return g_currentApp;
}

HINSTANCE GetAppInstance() {
    return g_currentApp ? g_currentApp->GetInstance() : nullptr;
}

NQStringArray SplitCommandLine(const NQString& text) {
    NQStringArray arguments;
    NQString argument;
    bool quoted = false;
    bool escaped = false;
    for (const wchar_t c : text.View()) {
        if (c == L'"' && !escaped) {
            if (quoted)
                arguments.Add(std::exchange(argument, {}));
            quoted = !quoted;
        } else if (c != L' ' || quoted) {
            argument += c;
        } else if (!argument.IsEmpty()) {
            arguments.Add(std::exchange(argument, {}));
        }
        escaped = c == L'\\' && !escaped;
    }
    if (!argument.IsEmpty())
        arguments.Add(argument);
    return arguments;
}

bool InitializeToolsModule(const wchar_t* productName) {
    if (GetToolsValues())
        return true;

    INQTools* tools = GetToolsInterface(NQLoad::IfMissing);
    if (!tools) {
        ShowCriticalError(L"Failed to load NQTools");
        return false;
    }

    UniqueBstr error;
    INQValues* values = tools->GetValues(NQCreate::IfMissing);
    if (!values || !values->LoadProductInformation(productName, error.Put())) {
        ShowCriticalError(error.View().empty() ? L"Unknown error loading product information" : error.Get());
        return false;
    }
    tools->OnStartupComplete();
    return true;
}
