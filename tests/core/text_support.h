#pragma once

#include <gmock/gmock.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

#include "core/text/nq_string.h"

inline void PrintTo(const NQString& text, std::ostream* out) {
    *out << testing::PrintToString(std::wstring(text.View()));
}

// A table of texts and what each should give.
template <class Expected>
using Cases = std::initializer_list<std::pair<const wchar_t*, Expected>>;
using TextCases = Cases<const wchar_t*>;

// The text after one of the operations that work in place.
template <class Operation, class... Args>
NQString After(NQString text, Operation operation, Args... args) {
    (text.*operation)(args...);
    return text;
}

inline NQString Repeated(const wchar_t* piece, int times) {
    NQString text;
    while (times-- > 0)
        text += piece;
    return text;
}

inline const NQStringHeader& HeaderOf(const NQString& text) {
    return *NQStringHeader::Of(const_cast<wchar_t*>(text.GetString()));
}

inline bool SharesBlock(const NQString& a, const NQString& b) {
    return a.GetString() == b.GetString();
}
