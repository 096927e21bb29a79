#include "runtime/app/module_table.h"

#include <tuple>

#include "nq/image.h"
#include "nq/reader.h"
#include "nq/tools.h"
#include "runtime/app/application.h"
#include "runtime/app/process_block.h"

// How the interfaces of the player and television modules begin.
class NQModuleTable::IStartable {
public:
    virtual void Start(bool flag) = 0;
    virtual void Stop(bool flag) = 0;

protected:
    ~IStartable() = default;
};

namespace {

constexpr bool kStartFlag = false;  // Every sibling's start and stop take one; this module never sets it.

bool IsAbsolute(const NQString& name) {
    return (name.GetAt(1) == L':' && name.GetAt(2) == L'\\') || name.StartsWith(LR"(\\)");
}

bool LoadSibling(NQModuleHandle& module, const NQString& name) {
    if (IsAbsolute(name))
        return NQLoadLibrary(module, name, LOAD_WITH_ALTERED_SEARCH_PATH);

    const NQString installation = GetProcessBlock().GetPath(&NQProcessBlock::installationFolder);
    if (installation.IsEmpty())
        return NQLoadLibrary(module, name);
    return NQLoadLibrary(module, installation + name, LOAD_WITH_ALTERED_SEARCH_PATH) ||
           NQLoadLibrary(module, installation + L"x64\\" + name, LOAD_WITH_ALTERED_SEARCH_PATH);
}

NQString InFolder(NQString folder, const wchar_t* name) {
    EnsureTrailingBackslash(folder);
    return folder + name;
}

}  // namespace

bool NQModuleTable::LoadModule(const NQString& name, Kind kind) {
    if (m_abandoned)
        return false;
    NQCriticalSectionLock lock(m_lock);
    NQModuleHandle& module = ModuleOf(kind);
    if (!module && LoadSibling(module, name) && !Start(kind))
        NQFreeLibrary(module);
    return static_cast<bool>(module);
}

bool NQModuleTable::LoadToolsModule(const NQString& folder) {
    return LoadModule(InFolder(folder, kToolsModuleName), Kind::Tools);
}

bool NQModuleTable::LoadImageModule(const NQString& folder) {
    return LoadModule(InFolder(folder, kImageModuleName), Kind::Image);
}

bool NQModuleTable::LoadReaderModule(const NQString& folder) {
    return LoadModule(InFolder(folder, kReaderModuleName), Kind::Reader);
}

void NQModuleTable::UnloadAll(Notice notice) {
    if (m_abandoned)
        return;
    if (INQTools* tools = m_tools; tools && notice == Notice::TellTools)
        tools->OnApplicationShutdown(GetAppInstance());

    for (size_t index = 0; index < kKindCount; ++index) {
        NQCriticalSectionLock lock(m_lock);
        if (!m_modules[index])
            continue;
        Stop(static_cast<Kind>(index));
        NQFreeLibrary(m_modules[index]);
    }
}

// Takes no lock: the other threads are gone, and one of them may have died holding it.
void NQModuleTable::Abandon() {
    m_abandoned = true;
    m_tools = nullptr;
    m_imageApp = nullptr;
    for (NQModuleHandle& module : m_modules)
        std::ignore = module.Release();
}

template <class Interface>
Interface* NQModuleTable::StartInterface(Kind kind, const wchar_t* entryName) {
    const auto entry = FindEntry<Interface* (*)()>(kind, entryName);
    Interface* started = entry ? entry() : nullptr;
    if (started)
        started->Start(kStartFlag);
    return started;
}

bool NQModuleTable::Start(Kind kind) {
    switch (kind) {
    case Kind::Tools:
        return StartTools();
    case Kind::Image:
        m_imageApp = StartInterface<INQImageApp>(kind, kImageEntryName);
        return m_imageApp != nullptr;
    case Kind::Player:
        m_player = StartInterface<IStartable>(kind, L"GetNQPlayerDLL");
        return m_player != nullptr;
    case Kind::Television:
        m_television = StartInterface<IStartable>(kind, L"GetNQTelevisionDLL");
        return m_television != nullptr;
    default:
        CallLifeEntry(kind, kReaderInitializeName);
        CallLifeEntry(kind, L"NQDiscInitialize");
        return true;
    }
}

bool NQModuleTable::StartTools() {
    const auto entry = FindEntry<NQToolsEntry>(Kind::Tools, kToolsEntryName);
    INQTools* tools = entry ? entry(kToolsInterfaceVersion) : nullptr;
    if (!tools)
        return false;
    tools->Start(kStartFlag, GetAppInstance());
    m_tools = tools;
    return true;
}

void NQModuleTable::CallLifeEntry(Kind kind, const wchar_t* name) {
    if (const auto entry = FindEntry<NQReaderLifeEntry>(kind, name))
        entry(kStartFlag);
}

void NQModuleTable::Stop(Kind kind) {
    switch (kind) {
    case Kind::Disc:
        CallLifeEntry(kind, L"NQDiscUninitialize");
        break;
    case Kind::Player:
        std::exchange(m_player, nullptr)->Stop(kStartFlag);
        break;
    case Kind::Television:
        std::exchange(m_television, nullptr)->Stop(kStartFlag);
        break;
    case Kind::Spare:
        break;
    case Kind::Image:
        m_imageApp.exchange(nullptr)->Stop(kStartFlag);
        break;
    case Kind::Reader:
        CallLifeEntry(kind, kReaderUninitializeName);
        break;
    case Kind::Tools:
        m_tools.exchange(nullptr)->Stop(kStartFlag, GetAppInstance());
        break;
    }
}
