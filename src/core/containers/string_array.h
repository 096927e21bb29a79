#pragma once

#include "core/containers/array.h"
#include "core/text/nq_string.h"
#include "nq/string_service.h"

class NQStringArray : public NQArray<NQString> {
public:
    using NQArray<NQString>::NQArray;

    // The empty text for an index out of range.
    [[nodiscard]] NQString GetAt(int32_t index) const { return IsValidIndex(index) ? (*this)[index] : NQString(); }
    int32_t InsertFirst(const NQString& text) { return InsertFront(text); }

    [[nodiscard]] int32_t Find(const wchar_t* text, NQCase letterCase = NQCase::Match) const;
    [[nodiscard]] NQString Join(const wchar_t* separator, bool reverse = false) const;
    void Sort(NQCompareMode mode = NQCompareMode::Natural);
};
