#include "reader/resource_name.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "common/text.h"
#include "nq/win32.h"

namespace {

constexpr std::wstring_view kLongPathPrefix = L"\\\\?\\";

bool SkipPrefix(std::wstring_view& text, std::wstring_view prefix) {
    if (!StartsIgnoringCase(text, prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes the entity or the plain character at the start of the text.
wchar_t TakeXmlCharacter(std::wstring_view& text) {
    constexpr std::pair<std::wstring_view, wchar_t> kEntities[] = {
        {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}, {L"&quot;", L'"'}, {L"&apos;", L'\''},
    };
    for (const auto& [entity, character] : kEntities) {
        if (SkipPrefix(text, entity))
            return character;
    }
    constexpr std::wstring_view kNumericReference = L"&#";  // Then decimal digits, or "x" and hexadecimal ones.
    if (const size_t end = text.find(L';'); text.starts_with(kNumericReference) && end != text.npos) {
        const bool isHex = std::towlower(text[kNumericReference.size()]) == L'x';
        const size_t digitsStart = kNumericReference.size() + (isHex ? 1 : 0);
        const long code = std::wcstol(text.data() + digitsStart, nullptr, isHex ? 16 : 10);
        text.remove_prefix(end + 1);
        return static_cast<wchar_t>(code);
    }
    const wchar_t character = text.front();
    text.remove_prefix(1);
    return character;
}

// The other items of the XMLFN form describe the file and do not help to find it.
std::wstring FilenameItemOf(std::wstring_view xml) {
    while (!xml.empty() && !SkipPrefix(xml, L"<Item Name=\"Filename\">"))
        xml.remove_prefix(1);
    xml = xml.substr(0, xml.find(L'<'));
    std::wstring name;
    while (!xml.empty())
        name += TakeXmlCharacter(xml);
    return name;
}

std::wstring DecodePercentEscapes(std::wstring_view text) {
    const std::string escaped = ToUtf8(text);
    const auto isHexDigit = [&](size_t i) { return i < escaped.size() && std::iswxdigit(escaped[i] & 0xFF); };
    std::string bytes;
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '%' && isHexDigit(i + 1) && isHexDigit(i + 2)) {
            bytes += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += escaped[i];
        }
    }
    return FromUtf8(bytes);
}

std::wstring PathOfFileAddress(std::wstring_view afterScheme) {
    SkipPrefix(afterScheme, L"localhost/");
    while (SkipPrefix(afterScheme, L"/")) {
    }
    return DecodePercentEscapes(afterScheme);
}

std::wstring ToSystemPath(std::wstring path, std::wstring_view installDrive) {
    std::ranges::replace(path, L'/', L'\\');
    if (std::wstring_view rest = path; SkipPrefix(rest, L"(Install Drive):"))
        path = std::wstring(installDrive).append(rest);
    if (path.size() < MAX_PATH || path.starts_with(kLongPathPrefix))
        return path;
    return std::wstring(kLongPathPrefix) + (path.starts_with(L"\\\\") ? L"UNC" + path.substr(1) : path);
}

}  // namespace

ResourceName ParseResourceName(std::wstring_view text, std::wstring_view installDrive) {
    const std::wstring name = SkipPrefix(text, L"<XMLFN version=") ? FilenameItemOf(text) : std::wstring(text);
    if (std::wstring_view rest = name; SkipPrefix(rest, L"file://"))
        return {ResourceName::Kind::LocalFile, ToSystemPath(PathOfFileAddress(rest), installDrive)};
    if (name.find(L"://") != name.npos)
        return {ResourceName::Kind::Internet, name};
    return {ResourceName::Kind::LocalFile, ToSystemPath(name, installDrive)};
}
