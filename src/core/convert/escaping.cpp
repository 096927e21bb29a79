// Text into XML and URLs, and back.

#include <algorithm>
#include <iterator>

#include "core/convert/encoding.h"
#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/convert/xml_entities.h"
#include "core/text/nq_string.h"

namespace {

// The HTML names of U+00A1 to U+00FF, in order.
constexpr wchar_t kFirstLatin1Entity = 0x00A1;
constexpr std::wstring_view kLatin1Entities[] = {
    L"iexcl",  L"cent",   L"pound",  L"curren", L"yen",    L"brvbar", L"sect",   L"uml",    L"copy",   L"ordf",
    L"laquo",  L"not",    L"shy",    L"reg",    L"macr",   L"deg",    L"plusmn", L"sup2",   L"sup3",   L"acute",
    L"micro",  L"para",   L"middot", L"cedil",  L"sup1",   L"ordm",   L"raquo",  L"frac14", L"frac12", L"frac34",
    L"iquest", L"Agrave", L"Aacute", L"Acirc",  L"Atilde", L"Auml",   L"Aring",  L"AElig",  L"Ccedil", L"Egrave",
    L"Eacute", L"Ecirc",  L"Euml",   L"Igrave", L"Iacute", L"Icirc",  L"Iuml",   L"ETH",    L"Ntilde", L"Ograve",
    L"Oacute", L"Ocirc",  L"Otilde", L"Ouml",   L"times",  L"Oslash", L"Ugrave", L"Uacute", L"Ucirc",  L"Uuml",
    L"Yacute", L"THORN",  L"szlig",  L"agrave", L"aacute", L"acirc",  L"atilde", L"auml",   L"aring",  L"aelig",
    L"ccedil", L"egrave", L"eacute", L"ecirc",  L"euml",   L"igrave", L"iacute", L"icirc",  L"iuml",   L"eth",
    L"ntilde", L"ograve", L"oacute", L"ocirc",  L"otilde", L"ouml",   L"divide", L"oslash", L"ugrave", L"uacute",
    L"ucirc",  L"uuml",   L"yacute", L"thorn",  L"yuml"};
static_assert(kFirstLatin1Entity + std::size(kLatin1Entities) == 0x100);

// The last four are plain ASCII on purpose.
constexpr NQXmlEntity kTypographicEntities[] = {
    {L"hellip", 0x2026}, {L"ldquo", 0x201C}, {L"rdquo", 0x201D}, {L"nbsp", L' '},
    {L"ndash", L'-'},    {L"mdash", L'-'},   {L"rsquo", L'\''},
};

constexpr size_t kLongestEntityName = 6;  // "Aacute", "#65535" and "#xFFFF" alike.

bool IsControl(wchar_t c) {
    return c < L' ' && c != L'\t' && c != L'\n' && c != L'\r';
}

bool NeedsXmlEscape(wchar_t c, uint32_t options) {
    return c == L'&' || c == L'<' || c == L'>' || (c == L'\'' && (options & kEscapeApostrophe)) ||
           (c == L'"' && (options & kEscapeQuote)) || (IsControl(c) && (options & kEscapeControls));
}

void AppendXmlEscape(NQString& text, wchar_t c, uint32_t options) {
    if (!IsControl(c)) {
        text += L'&';
        text.Append(std::ranges::find(kXmlEntities, c, &NQXmlEntity::character)->name);
        text += L';';
    } else if ((options & kEscapeControlsAsQuestionMark) && c != 0x0001) {
        text += L'?';
    } else {
        text += NQFormat(L"&#x%x;", c);
    }
}

bool IsHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f');
}

// `digits` is followed by a semicolon, at which the parsers stop.
int32_t NumericReferenceValue(std::wstring_view digits) {
    const bool isHex =
        (digits.starts_with(L'x') || digits.starts_with(L'X')) && std::ranges::all_of(digits.substr(1), IsHexDigit);
    return isHex ? NQHexToInt(digits.data() + 1) : NQTextToInt(digits.data());
}

// The character that "&name;" stands for, or zero.
wchar_t ResolveEntity(std::wstring_view name) {
    if (name.starts_with(L'#')) {
        const int32_t value = NumericReferenceValue(name.substr(1));
        return value > 0 && value <= UINT16_MAX ? static_cast<wchar_t>(value) : 0;
    }
    if (const wchar_t c = NQFindEntity(kXmlEntities, name))
        return c;
    if (const auto* entity = std::ranges::find(kLatin1Entities, name); entity != std::end(kLatin1Entities))
        return static_cast<wchar_t>(kFirstLatin1Entity + (entity - kLatin1Entities));
    return NQFindEntity(kTypographicEntities, name);
}

bool IsUrlSafe(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.' ||
           c == L'_' || c == L'~';
}

}  // namespace

void NQString::XMLEscape(uint32_t options) {
    if (std::ranges::none_of(View(), [=](wchar_t c) { return NeedsXmlEscape(c, options); }))
        return;
    NQString result;
    constexpr size_t kRoomPercent = 110;  // Most text needs few escapes.
    result.Reserve(View().size() * kRoomPercent / 100);
    for (const wchar_t c : View()) {
        if (NeedsXmlEscape(c, options))
            AppendXmlEscape(result, c, options);
        else
            result += c;
    }
    *this = result;
}

void NQString::XMLUnescape() {
    if (Find(L'&') < 0)
        return;
    NQString result;
    for (std::wstring_view rest = View(); !rest.empty();) {
        const size_t semicolon = rest.front() == L'&' ? rest.substr(0, kLongestEntityName + 2).find(L';') : rest.npos;
        const wchar_t resolved = semicolon == rest.npos ? 0 : ResolveEntity(rest.substr(1, semicolon - 1));
        result += resolved ? resolved : rest.front();
        rest.remove_prefix(resolved ? semicolon + 1 : 1);
    }
    if (result.GetLength() != GetLength())
        *this = result;
}

void NQString::AppendURLEscaped(wchar_t c) {
    constexpr std::wstring_view kHexDigits = L"0123456789ABCDEF";
    if (IsUrlSafe(c))
        return AppendChar(c);
    const wchar_t escape[] = {L'%', kHexDigits[c >> 4 & 0xF], kHexDigits[c & 0xF]};
    AppendBuffer(escape, std::size(escape));
}

void NQString::URLEncode() {
    if (std::ranges::all_of(View(), IsUrlSafe))
        return;
    NQString result;
    const NQNarrowText utf8 = NQWideToUtf8(m_text);
    for (const char byte : std::string_view(utf8.get()))
        result.AppendURLEscaped(static_cast<uint8_t>(byte));
    *this = result;
}

void NQString::URLDecode() {
    NQString result;
    bool isUtf8 = false;
    for (int32_t i = 0; i < GetLength(); ++i) {
        wchar_t c = m_text[i];
        if (c == L'%' && IsHexDigit(m_text[i + 1]) && IsHexDigit(m_text[i + 2])) {
            const wchar_t digits[] = {m_text[i + 1], m_text[i + 2], 0};
            c = static_cast<wchar_t>(NQHexToInt(digits));
            isUtf8 |= c >= 0x80;
            i += 2;
        }
        result += c;
    }
    if (isUtf8)
        SetUtf8FromString(result);
    else if (result.GetLength() != GetLength())
        *this = result;
}
