#pragma once

#include <cstdint>

#include "base/unique_handle.h"
#include "runtime/file/filename.h"

// The 100 ns ticks since 1601 that a FILETIME holds in two halves.
[[nodiscard]] constexpr uint64_t TicksOf(const FILETIME& time) {
    return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

// What the file system knows of one file or folder.
class NQFileInfo {
public:
    // Looks the name up, unless its data is given. Answers IsFound.
    bool Set(const NQFilename& name, const WIN32_FIND_DATAW* data = nullptr);

    [[nodiscard]] bool IsFound() const { return m_found; }
    // Keeps its letter case; a folder's ends with a backslash.
    [[nodiscard]] const NQFilename& GetFilename() const { return m_name; }
    [[nodiscard]] const NQString& GetPath() const { return m_name.GetPath(); }
    // The last part of the path.
    [[nodiscard]] NQString GetEntryName() const;

    [[nodiscard]] const WIN32_FIND_DATAW& GetData() const { return m_data; }
    [[nodiscard]] bool HasAttribute(DWORD anyOf) const { return (m_data.dwFileAttributes & anyOf) != 0; }
    [[nodiscard]] bool IsFolder() const { return HasAttribute(FILE_ATTRIBUTE_DIRECTORY); }
    [[nodiscard]] int64_t GetSize() const { return int64_t{m_data.nFileSizeHigh} << 32 | m_data.nFileSizeLow; }

private:
    bool m_found = false;
    NQFilename m_name;
    WIN32_FIND_DATAW m_data{};
};

// Walks the entries of one folder, without "." and "..", in no particular order:
//     NQDirectoryIterator entries(folder);
//     for (NQFileInfo entry; entries.Next(entry);)
class NQDirectoryIterator {
public:
    NQDirectoryIterator() = default;
    explicit NQDirectoryIterator(const NQFilename& pattern) { Begin(pattern); }

    // Takes a search pattern, or a folder with its trailing backslash.
    void Begin(const NQFilename& pattern);
    bool Next(NQFileInfo& entry);

private:
    void Advance();

    NQString m_folder;
    UniqueFindHandle m_search;  // Open as long as m_pending holds an entry.
    WIN32_FIND_DATAW m_pending{};
};

// When the file was last written, as a local date value rounded to the second; 0.0 when there is no such file.
[[nodiscard]] double GetFileModifiedTime(const NQFilename& name);
