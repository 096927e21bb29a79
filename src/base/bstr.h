#pragma once

#include <string_view>

#include "base/unique_handle.h"

// Owns a BSTR.
class UniqueBstr : public UniqueResource<BSTR, ::SysFreeString> {
public:
    // Takes over a BSTR that the caller owns. Copy makes a new one from any text.
    using UniqueResource::UniqueResource;

    [[nodiscard]] static UniqueBstr Copy(std::wstring_view text) {
        return UniqueBstr(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
    }

    // The text, which is empty for a null BSTR and always followed by a terminator.
    [[nodiscard]] std::wstring_view View() const { return {Get() ? Get() : L"", ::SysStringLen(Get())}; }
};
