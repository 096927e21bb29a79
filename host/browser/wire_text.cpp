#include "browser/wire_text.h"

#include <wincrypt.h>

NQString ToWide(std::string_view bytes, UINT codePage) {
    const int count = static_cast<int>(bytes.size());
    std::wstring text(::MultiByteToWideChar(codePage, 0, bytes.data(), count, nullptr, 0), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), count, text.data(), static_cast<int>(text.size()));
    return NQString(text);
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    auto room = static_cast<DWORD>(text.size() + 1);
    ::CryptBinaryToStringA(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                           CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, text.data(), &room);
    return text;
}

std::string DecodeBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    auto count = static_cast<DWORD>(bytes.size());
    if (text.empty() || !::CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64,
                                                reinterpret_cast<BYTE*>(bytes.data()), &count, nullptr, nullptr))
        return {};
    bytes.resize(count);
    return bytes;
}
