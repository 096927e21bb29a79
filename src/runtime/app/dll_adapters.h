// How a sibling module reaches this module's strings and buffers, and how its texts come back.
#pragma once

#include "core/text/nq_string.h"
#include "nq/module_boundary.h"
#include "nq/win32.h"

class NQByteBuffer;

class NQDllString final : public INQDllString {
public:
    explicit NQDllString(NQString& text) : m_text(text) {}

    const wchar_t* GetText() override { return m_text; }
    void SetText(const wchar_t* text, int32_t length = -1) override;
    void Empty() override { m_text.Empty(); }
    wchar_t* GetBuffer(int32_t length, bool keep) override { return m_text.GetBuffer(length, false, keep); }
    void ReleaseBuffer(int32_t length = -1) override { m_text.ReleaseBuffer(length); }

private:
    NQString& m_text;
};

class NQDllBuffer final : public INQDllBuffer {
public:
    explicit NQDllBuffer(NQByteBuffer& bytes) : m_bytes(bytes) {}

    // The size stays as it was when memory runs out.
    void SetSize(int64_t size) override;
    uint8_t* GetData() override;
    int64_t GetSize() override;

private:
    NQByteBuffer& m_bytes;
};

// The text of a BSTR that another module handed over, which is freed. Null is the empty text.
[[nodiscard]] NQString TakeBstr(BSTR text);

// The same for a text of the player, which is not trusted to be readable; one that is not is the empty text.
[[nodiscard]] inline NQString TakePlayerText(BSTR text) {
    return ::IsBadStringPtrW(text, UINT_PTR{0} - 1) ? NQString() : TakeBstr(text);
}
