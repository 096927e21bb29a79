#pragma once

#include <array>
#include <atomic>

#include "core/object/critical_section.h"
#include "runtime/app/module_handle.h"

class INQImageApp;
class INQTools;

// The sibling modules that this module has loaded. Each is loaded on first use, from any thread.
class NQModuleTable {
public:
    // In the order of unloading: the tools module goes last, so that the others can use it while they stop.
    enum class Kind { Disc, Player, Television, Spare, Image, Reader, Tools };
    enum class Notice : bool { None, TellTools };

    NQModuleTable() = default;
    ~NQModuleTable() { UnloadAll(Notice::None); }

    // Loads and starts a module, unless one of its kind is there already. A name that is no absolute path is looked for
    // in the installation folder and then in its "x64" folder.
    bool LoadModule(const NQString& name, Kind kind);
    bool LoadToolsModule(const NQString& folder = {});
    bool LoadImageModule(const NQString& folder = {});
    bool LoadReaderModule(const NQString& folder = {});

    void UnloadAll(Notice notice);
    // For the end of the process, when the siblings may be torn down already: forgets them without calling or freeing
    // any, and loads none from then on.
    void Abandon();

    // Null until the module is loaded.
    [[nodiscard]] INQTools* GetTools() const { return m_tools; }
    [[nodiscard]] INQImageApp* GetImageApp() const { return m_imageApp; }

    template <class FunctionPointer>
    [[nodiscard]] FunctionPointer FindEntry(Kind kind, const wchar_t* name) {
        return NQGetProcAddress<FunctionPointer>(ModuleOf(kind), name);
    }

private:
    class IStartable;

    static constexpr size_t kKindCount = static_cast<size_t>(Kind::Tools) + 1;

    [[nodiscard]] NQModuleHandle& ModuleOf(Kind kind) { return m_modules[static_cast<size_t>(kind)]; }
    [[nodiscard]] bool Start(Kind kind);
    [[nodiscard]] bool StartTools();
    template <class Interface>
    [[nodiscard]] Interface* StartInterface(Kind kind, const wchar_t* entryName);
    void CallLifeEntry(Kind kind, const wchar_t* name);
    void Stop(Kind kind);

    NQCriticalSection m_lock;  // Held for every load and unload. The interfaces are read without it.
    std::array<NQModuleHandle, kKindCount> m_modules;
    std::atomic<INQTools*> m_tools = nullptr;
    std::atomic<INQImageApp*> m_imageApp = nullptr;
    IStartable* m_player = nullptr;
    IStartable* m_television = nullptr;
    bool m_abandoned = false;
};
