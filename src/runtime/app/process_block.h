#pragma once

#include "base/unique_handle.h"
#include "core/text/nq_string.h"
#include "nq/process_block.h"

// This module's view of the block that all of the product's modules in the process share.
class NQSharedMemory {
public:
    enum class FolderFields { InstallationOnly, All };
    enum class Storer { Anyone, CreatorOnly };

    // Opens the block, and fills it when no other module has.
    bool Open();

    // Null when the block could not be opened.
    [[nodiscard]] const NQProcessBlock* GetBlock() const { return m_view.Get(); }
    // One of the block's paths as it is stored; empty without the block.
    [[nodiscard]] NQString GetPath(NQProcessBlock::Path NQProcessBlock::*field) const;
    // Whether it was this object that filled the block.
    [[nodiscard]] bool IsCreator() const { return m_created; }

    void StoreInstallationFolder(NQString folder, FolderFields fields, Storer storer = Storer::Anyone);

private:
    void Fill();

    UniqueHandle m_mapping;
    UniqueResource<NQProcessBlock*, ::UnmapViewOfFile> m_view;
    bool m_created = false;
};

// Opened on first use.
[[nodiscard]] NQSharedMemory& GetProcessBlock();

// Whether the caller is on the thread that filled the block, which is the one that loaded the product's first module.
[[nodiscard]] bool IsUserInterfaceThread();
