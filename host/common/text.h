// Text helpers of the stand-ins, which keep their texts in standard strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "nq/win32.h"

// Empty for a null pointer.
[[nodiscard]] inline std::wstring_view TextOf(const wchar_t* text) {
    return text ? text : L"";
}

// A BSTR for the receiver to free.
[[nodiscard]] inline BSTR NewBstr(std::wstring_view text) {
    return ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// Standard UTF-8, unlike the framework's: a surrogate pair is one sequence.
[[nodiscard]] std::string ToUtf8(std::wstring_view text);
[[nodiscard]] std::wstring FromUtf8(std::string_view bytes);

// The pieces between the separators; none for an empty text.
[[nodiscard]] std::vector<std::wstring> Split(std::wstring_view text, wchar_t separator);

// By code unit: negative, zero or positive.
[[nodiscard]] int CompareIgnoringCase(std::wstring_view a, std::wstring_view b);

[[nodiscard]] inline bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

[[nodiscard]] inline bool StartsIgnoringCase(std::wstring_view text, std::wstring_view start) {
    return EqualIgnoringCase(text.substr(0, start.size()), start);
}

struct LessIgnoringCase {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return CompareIgnoringCase(a, b) < 0; }
};
