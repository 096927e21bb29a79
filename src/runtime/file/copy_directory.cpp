#include "runtime/file/copy_directory.h"

#include "runtime/file/file_info.h"
#include "runtime/file/file_system.h"

bool NQMoveCopyDirectory::CopyDirectory(const NQString& source, const NQString& destination) {
    if (source.IsEmpty() || destination.IsEmpty() || !FolderExists(source))
        return false;
    // Lists everything first, so that a destination inside the source is not copied into itself.
    NQMoveCopyDirectory job;
    job.AddFolder(source, destination);
    return job.Run();
}

void NQMoveCopyDirectory::AddFolder(NQString source, NQString destination) {
    EnsureTrailingBackslash(source);
    EnsureTrailingBackslash(destination);
    m_folders.push_back({source, destination});

    NQDirectoryIterator entries(source);
    for (NQFileInfo entry; entries.Next(entry);) {
        const NQString name = entry.GetEntryName();
        if (!entry.IsFolder())
            m_files.push_back({source + name, destination + name});
        else if (!name.IsEmpty())
            AddFolder(source + name, destination + name);
    }
}

bool NQMoveCopyDirectory::Run() const {
    bool allDone = true;
    for (const CItem& folder : m_folders)
        allDone &= NQFileSystem::MakeDirectoryTree(folder.destination);
    for (const CItem& file : m_files)
        allDone &= ::CopyFileW(file.source, file.destination, FALSE) != FALSE;
    return allDone;
}
