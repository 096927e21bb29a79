#pragma once

#include <atomic>
#include <cstdint>

#include "core/containers/string_array.h"
#include "core/containers/string_map.h"
#include "nq/win32.h"

// A module's one application object: it starts the framework and shuts it down.
class NQApp {
public:
    NQApp() = default;
    NQApp(const NQApp&) = delete;
    NQApp& operator=(const NQApp&) = delete;
    virtual ~NQApp() = default;

    // Takes the loader's notifications. The first attach starts the module and the last detach stops it.
    virtual bool DllMain(HINSTANCE instance, DWORD reason, void* reserved);
    // The whole life of an executable; both answer the exit code.
    virtual int32_t Main(HINSTANCE instance, int32_t showCommand);
    virtual int32_t MainCurrentModule();

    virtual bool InitInstance() { return true; }
    // Runs twice after a refused attach, because the loader follows that with a detach.
    virtual bool ExitInstance();
    virtual void Run() {}

    [[nodiscard]] HINSTANCE GetInstance() const { return m_instance; }
    [[nodiscard]] int32_t GetShowCommand() const { return m_showCommand; }
    [[nodiscard]] const NQStringArray& GetArguments() const { return m_arguments; }

    // Has ExitInstance unregister a class that was registered under this instance.
    void AddRegisteredWindowClass(const wchar_t* name) { m_registeredWindowClasses.Add(name); }

protected:
    void SetExitCode(int32_t code) { m_exitCode = code; }
    // Whether the last detach comes from the end of the process, when other modules may be torn down already.
    [[nodiscard]] bool IsProcessExiting() const { return m_processExiting; }

private:
    bool OnFirstAttach(HINSTANCE instance);

    HINSTANCE m_instance = nullptr;
    int32_t m_showCommand = 0;
    NQStringArray m_arguments;
    int32_t m_exitCode = 0;
    NQStringUniqueList m_registeredWindowClasses;
    std::atomic<int32_t> m_attachCount = 0;
    bool m_processExiting = false;
};

class NQDllApp : public NQApp {};

// This module's application object, which does not start without the tools module.
class NQVisualizationApp : public NQDllApp {
public:
    // Becomes the current application.
    NQVisualizationApp();
    ~NQVisualizationApp() override;

    bool InitInstance() override;
    bool ExitInstance() override;
    virtual bool LoadToolsModule();
    [[nodiscard]] virtual bool UsesToolsModule() const { return true; }
};

// Null before the module's static objects are made and after they are gone.
[[nodiscard]] NQApp* GetCurrentApp();
// The current application's instance, or null.
[[nodiscard]] HINSTANCE GetAppInstance();

// Only blanks separate, a closing quote ends an argument, and backslashes stay, also those that escape a quote.
[[nodiscard]] NQStringArray SplitCommandLine(const NQString& text);

// Loads the tools module and the product information; tells the user when that fails.
bool InitializeToolsModule(const wchar_t* productName);
