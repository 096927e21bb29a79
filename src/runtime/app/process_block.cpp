#include "runtime/app/process_block.h"

#include <atomic>
#include <cwchar>

#include "core/convert/format.h"
#include "runtime/app/application.h"
#include "runtime/app/folders.h"
#include "runtime/app/installation.h"
#include "runtime/app/statics.h"
#include "runtime/app/tools.h"
#include "runtime/file/filename.h"

namespace {

constexpr int32_t kLayoutMark = 99;

// Cuts a text that is too long for the field.
void Store(NQProcessBlock::Path& field, const NQString& text) {
    field = {};
    text.View().copy(field.text, std::size(field.text) - 1);
}

NQString GetAppDataBase(const NQInstallation& installation) {
    if (!installation.portable)
        return GetSystemAppDataFolder();
    NQString folder = installation.folder;
    folder.AppendFolder(L"Application Data");
    return folder;
}

}  // namespace

bool NQSharedMemory::Open() {
    const NQString name = NQFormat(kProcessBlockNameFormat, kProductMajorVersion, ::GetCurrentProcessId());
    m_mapping.Reset(
        ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(NQProcessBlock), name));
    m_view.Reset(static_cast<NQProcessBlock*>(::MapViewOfFile(m_mapping.Get(), FILE_MAP_WRITE, 0, 0, 0)));
    if (!m_view) {
        m_mapping.Reset();
        return false;
    }
    if (!m_view.Get()->filled) {
        Fill();
        m_created = true;
    }
    return true;
}

void NQSharedMemory::Fill() {
    NQProcessBlock& block = *m_view.Get();
    block = {};
    block.filled = 1;  // First, so that a module that opens the block on the notice below does not fill it again.
    Store(block.executablePath, GetModulePath(nullptr));

    const NQInstallation installation =
        FindInstallation(GetFolderOfPath(block.executablePath.text), GetFolderOfPath(GetModulePath(GetAppInstance())));
    block.portable = installation.portable;
    StoreInstallationFolder(installation.folder, FolderFields::All);

    block.settingsRootKey = reinterpret_cast<intptr_t>(HKEY_CURRENT_USER);
    block.fillerThreadId = ::GetCurrentThreadId();
    Store(block.appDataFolder, GetAppDataBase(installation));
    block.allOnes = -1;
    std::atomic_ref(block.layoutMark) = kLayoutMark;
}

NQString NQSharedMemory::GetPath(NQProcessBlock::Path NQProcessBlock::*field) const {
    if (!m_view)
        return {};
    const auto& text = (m_view.Get()->*field).text;
    return NQString(std::wstring_view(text, ::wcsnlen(text, std::size(text))));
}

void NQSharedMemory::StoreInstallationFolder(NQString folder, FolderFields fields, Storer storer) {
    if (!m_view || (storer == Storer::CreatorOnly && !m_created))
        return;
    EnsureTrailingBackslash(folder);
    NQProcessBlock& block = *m_view.Get();
    Store(block.installationFolder, folder);
    if (fields == FolderFields::All) {
        Store(block.dataBaseFolder, folder);
        Store(block.moduleFolder, folder);
    }

    if (INQTools* tools = GetToolsInterface())
        tools->OnInstallationFolderStored();
    ::OutputDebugStringW(NQFormat(L"Talvex install path (process: %d): %s\r\n", ::GetCurrentProcessId(), folder));
}

NQSharedMemory& GetProcessBlock() {
    NQCriticalSectionLock lock(NQProcessBlockLock);
    if (!g_processBlock)
        g_processBlock.emplace().Open();
    return *g_processBlock;
}

bool IsUserInterfaceThread() {
    const NQProcessBlock* block = GetProcessBlock().GetBlock();
    return block && block->fillerThreadId == ::GetCurrentThreadId();
}
