#pragma once

#include <vector>

#include "core/text/nq_string.h"

class NQMoveCopyDirectory {
public:
    // Copies a whole tree, over files that are there already. A failure does not stop the rest, but gives false.
    static bool CopyDirectory(const NQString& source, const NQString& destination);

private:
    struct CItem {
        NQString source;
        NQString destination;
    };

    void AddFolder(NQString source, NQString destination);
    [[nodiscard]] bool Run() const;

    std::vector<CItem> m_folders;  // Each before those below it.
    std::vector<CItem> m_files;
};
