#include "browser/local_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "browser/wire_text.h"
#include "common/files.h"

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr size_t kMaxFileBytes = 64 << 20;  // A file travels to the engine in one message.

constexpr char kPageType[] = "text/html; charset=utf-8";

struct ContentType {
    const wchar_t* extension;
    const char* type;
};

// Those that the engine does not recognise by their bytes.
constexpr ContentType kContentTypes[] = {
    {L".html", kPageType},       {L".htm", kPageType},       {L".css", "text/css"},
    {L".js", "text/javascript"}, {L".svg", "image/svg+xml"}, {L".zip", "application/zip"},
};

bool StartsWithDrive(std::string_view text) {
    return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
}

std::string PercentEncode(std::string_view path) {
    constexpr std::string_view kKept = "/:-._~";
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Each byte of a longer UTF-8 character is escaped by itself, so é becomes %C3%A9. A
        // literal % is escaped too, or decoding would change the name.
        if ((byte < 0x80 && std::isalnum(byte)) || kKept.find(c) != kKept.npos)
            encoded += c;
        else
            encoded += {'%', kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        uint8_t byte = 0;
        // A % without two hexadecimal digits after it stays as it is, as in "100%". The size test
        // comes first to keep from_chars within the text.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

bool HasByteOrderMark(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

std::string ContentTypeOf(const NQString& path) {
    for (const auto& [extension, type] : kContentTypes) {
        if (path.EndsWith(extension, NQCase::Ignore))
            return type;
    }
    return {};
}

}  // namespace

std::string ToEngineAddress(const NQString& address) {
    std::string text = ToUtf8(address.View());
    if (!IsFileAddress(text))
        return text;
    const std::string_view path = std::string_view(text).substr(kFileScheme.size());
    if (StartsWithDrive(path))
        return "file:///" + PercentEncode(path);
    if (path.starts_with("//"))
        return "file:" + PercentEncode(path);
    return text;
}

bool IsFileAddress(std::string_view address) {
    return address.starts_with(kFileScheme);
}

NQString PathOfAddress(std::string_view address) {
    std::string path;
    if (StartsWithDrive(address)) {
        path = address;
    } else if (IsFileAddress(address)) {
        // The query and fragment are cut before decoding, while a # or ? in a file's own name is
        // still %23 or %3F. A rest without a leading slash begins with a server, which gets its
        // two slashes back.
        const std::string_view rest = address.substr(0, address.find_first_of("?#")).substr(kFileScheme.size());
        path = rest.starts_with('/') ? std::string(rest.substr(1)) : "//" + std::string(rest);
    }
    path = PercentDecode(path);
    std::ranges::replace(path, '/', '\\');
    return ToWide(path);
}

std::optional<LocalFile> ReadLocalFile(const NQString& path) {
    std::optional<std::string> bytes = ReadFileBytes(path.GetString());
    if (!bytes || bytes->size() > kMaxFileBytes)
        return std::nullopt;
    LocalFile content{std::move(*bytes), ContentTypeOf(path)};
    // kPageType promises UTF-8, so unmarked pages are converted to it. A byte-order mark outranks
    // the declared charset, so marked pages go unchanged.
    if (content.contentType == kPageType && !HasByteOrderMark(content.bytes))
        content.bytes = ToUtf8(ToWide(content.bytes, CP_ACP).View());
    return content;
}
