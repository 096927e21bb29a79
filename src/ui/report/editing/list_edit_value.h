// The value of the in-place list editor: named entries with check states, carried as one text. Nothing here needs a
// window.
#pragma once

#include <vector>

#include "core/text/nq_string.h"

struct NQListEditEntry {
    NQString name;
    int32_t state = 0;  // 0 unchecked, 1 checked, 2 mixed; any other number is kept as it was read.
};

// The text is a chain of tokens: "NQLD", the version 1, the flag, then a name and a state for each entry.
struct NQListEditValue {
    // A text that is not such a chain gives no entries, and the flag set.
    bool Read(const NQString& text);
    [[nodiscard]] NQString Write() const;

    std::vector<NQListEditEntry> entries;
    bool flag = true;  // Carried along; nothing reads it.
};
