#include "runtime/app/dll_adapters.h"

#include "base/bstr.h"
#include "core/convert/byte_buffer.h"

void NQDllString::SetText(const wchar_t* text, int32_t length) {
    if (!text || length < 0)
        m_text.SetText(text);
    else
        m_text.SetBuffer(text, length);
}

void NQDllBuffer::SetSize(int64_t size) {
    if (size > m_bytes.GetSize())
        m_bytes.Reserve(size - m_bytes.GetSize());
    else
        m_bytes.SetSize(std::max<int64_t>(size, 0));
}

uint8_t* NQDllBuffer::GetData() {
    return m_bytes.GetData();
}

int64_t NQDllBuffer::GetSize() {
    return m_bytes.GetSize();
}

NQString TakeBstr(BSTR text) {
    const UniqueBstr owner(text);
    return owner.Get();
}
