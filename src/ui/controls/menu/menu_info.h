#pragma once

#include "core/containers/string_array.h"
#include "nq/menu.h"

// The chosen entry in full. Its level is gone by the time a menu has ended: compare that pointer, never follow it.
struct NQMenuInfoEx final : NQMenuInfo {
    static constexpr int32_t kNoTag = -1;

    void Reset() override { *this = {}; }

    // The entry's own user value; 0 when nothing was chosen.
    [[nodiscard]] int64_t GetUserValue() const { return pathValues.IsEmpty() ? 0 : pathValues.GetLast(); }

    NQString entryText;  // Never cut.
    NQString secondText;
    // The entries that lead to this one, from the root down, and this one last.
    NQString path;
    NQStringArray pathTexts;
    NQNumberArray<int64_t> pathValues;
    uint32_t flags = 0;
    int32_t tag = kNoTag;
};
