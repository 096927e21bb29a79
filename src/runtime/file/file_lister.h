#pragma once

#include <atomic>
#include <cstdint>

#include "core/containers/string_array.h"

class NQFileInfo;

// Collects the full paths in a folder tree. A folder's path ends with a backslash and precedes its content.
class NQFileLister {
public:
    struct Options {
        NQStringArray fileTypes{};  // Extensions without their dot; none for all files.
        uint32_t excludedAttributes = 0;
        bool recursive = false;
        bool listFolders = false;
        bool listFiles = true;
        bool skipDotFolders = false;
        const std::atomic<bool>* cancel = nullptr;  // Read before each entry.
    };

    explicit NQFileLister(Options options) : m_options(std::move(options)) {}

    // Takes a search pattern, or a folder with its trailing backslash, and adds to the results.
    void ListFolder(const NQString& pattern);
    void ListSubfolder(const NQString& folder) { ListFolder(folder + L"*.*"); }

    [[nodiscard]] const NQStringArray& GetResults() const { return m_results; }
    // Of the listed files.
    [[nodiscard]] int64_t GetTotalBytes() const { return m_totalBytes; }

private:
    void VisitFile(const NQFileInfo& file);
    void VisitFolder(const NQFileInfo& folder);

    Options m_options;
    NQStringArray m_results;
    int64_t m_totalBytes = 0;
};
