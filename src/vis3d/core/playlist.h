#pragma once

#include "core/containers/string_array.h"

// The files of the user's own pictures, handed out in turn.
class CDXPicturePlaylist {
public:
    void Set(const NQStringArray& files, int firstIndex) {
        m_files = files;
        m_nextIndex = firstIndex;
    }

    [[nodiscard]] bool IsEmpty() const { return m_files.IsEmpty(); }

    // Empty when the list is.
    [[nodiscard]] NQString TakeNext() {
        NQString file = m_files.GetAt(m_nextIndex);
        if (!IsEmpty())
            m_nextIndex = (m_nextIndex + 1) % m_files.GetCount();
        return file;
    }

private:
    NQStringArray m_files;
    int m_nextIndex = 0;
};
