#include "runtime/file/file_lister.h"

#include "runtime/file/file_info.h"

void NQFileLister::ListFolder(const NQString& pattern) {
    NQDirectoryIterator entries(pattern);
    for (NQFileInfo entry; entries.Next(entry);) {
        if (m_options.cancel && *m_options.cancel)
            return;
        if (entry.HasAttribute(m_options.excludedAttributes))
            continue;
        if (entry.IsFolder())
            VisitFolder(entry);
        else if (m_options.listFiles)
            VisitFile(entry);
    }
}

// A name without a dot is its own type.
void NQFileLister::VisitFile(const NQFileInfo& file) {
    const NQStringArray& types = m_options.fileTypes;
    if (!types.IsEmpty() && types.Find(file.GetEntryName().AfterLastChar(L'.'), NQCase::Ignore) < 0)
        return;
    m_results.Add(file.GetPath());
    m_totalBytes += file.GetSize();
}

void NQFileLister::VisitFolder(const NQFileInfo& folder) {
    if (m_options.skipDotFolders && folder.GetEntryName().StartsWith(L"."))
        return;
    if (m_options.listFolders)
        m_results.Add(folder.GetPath());
    if (m_options.recursive)
        ListSubfolder(folder.GetPath());
}
