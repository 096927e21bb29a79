/*
 * Puts escaped values in place of tokens and calls in a template, and writes characters that a
 * code page lacks as numeric references. Two strings of equal length run in step: the readable
 * text, and a copy in which inserted characters are blots. Searches go through the copy, so a tag
 * that reads like a token stays plain text. Replace must edit both strings at the same offsets.
 */
#include "web/trackinfo/page_text.h"

#include <bitset>

#include "core/convert/encoding.h"
#include "core/convert/format.h"
#include "nq/win32.h"

namespace {

constexpr wchar_t kBlot = L'\uFFFC';  // Is part of no token and no call.
constexpr size_t kNotFound = std::wstring::npos;
constexpr size_t kAsciiSize = 128;
constexpr size_t kLatin1Size = 256;

uint32_t CombineSurrogates(wchar_t high, wchar_t low) {
    return 0x10000 + ((high - HIGH_SURROGATE_START) << 10) + (low - LOW_SURROGATE_START);
}

}  // namespace

void CPageText::TextToHtml(std::wstring_view token, const NQString& value) {
    Replace(token, token, value);
}

void CPageText::ReplaceCalls(std::wstring_view opening, const CallEvaluator& evaluate) {
    for (size_t start = m_ownText.find(opening); start != kNotFound; start = m_ownText.find(opening, start)) {
        const size_t argumentStart = start + opening.size();
        const size_t end = FindCallEnd(argumentStart);
        if (end == kNotFound) {
            start = argumentStart;
            continue;
        }
        // The bounds come from the blotted copy, so a parenthesis in an inserted value does not
        // end the call. The argument itself is read with such values in it.
        const NQString argument(GetText().substr(argumentStart, end - argumentStart));
        const size_t length = end + 1 - start;
        Replace(m_text.substr(start, length), m_ownText.substr(start, length), evaluate(argument));
    }
}

void CPageText::Replace(std::wstring_view text, std::wstring_view ownText, NQString value) {
    if (text.empty())
        return;
    // Escaping comes first, or the br tags would be escaped as well.
    value.XMLEscape(kEscapeQuote);
    value.ReplaceLineEnds(L"<br />");

    std::wstring newText;
    std::wstring newOwnText;
    size_t copied = 0;
    for (size_t at = m_ownText.find(ownText); at != kNotFound; at = m_ownText.find(ownText, std::max(at + 1, copied))) {
        // Equal runs of blots can hide different values, so the readable text must match too.
        if (m_text.compare(at, text.size(), text) != 0)
            continue;
        newText.append(m_text, copied, at - copied).append(value.View());
        newOwnText.append(m_ownText, copied, at - copied).append(value.GetLength(), kBlot);
        copied = at + text.size();
    }
    m_text.replace(0, copied, newText);
    m_ownText.replace(0, copied, newOwnText);
}

// In "Date (year))" the first closing parenthesis belongs to the inner pair, so the second one
// ends the call.
size_t CPageText::FindCallEnd(size_t argumentStart) const {
    const size_t firstClose = m_ownText.find(L')', argumentStart);
    const bool isNested = firstClose != kNotFound && m_ownText.find_first_of(L"()", argumentStart) < firstClose;
    return isNested ? m_ownText.find(L')', firstClose + 1) : firstClose;
}

NQString WithCharacterReferences(std::wstring_view text, uint32_t codePage) {
    std::bitset<kLatin1Size> isPlain;
    for (wchar_t c = 0; c < kLatin1Size; ++c)
        isPlain[c] = c < kAsciiSize || NQCodePageHolds(codePage, c);

    std::wstring result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < kLatin1Size && isPlain[c]) {
            result += c;
            continue;
        }
        // The pair D83D DE00 is one character: 0x10000 + (0x3D << 10) + 0x200 is 0x1F600, written
        // as 128512. A surrogate without its partner is written under its own number.
        const bool isPair = i + 1 < text.size() && IS_SURROGATE_PAIR(c, text[i + 1]);
        result += NQFormat(L"&#%d;", isPair ? CombineSurrogates(c, text[++i]) : uint32_t{c}).View();
    }
    return NQString(result);
}
