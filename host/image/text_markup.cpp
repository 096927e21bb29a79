/*
 * Turns text with font tags and `&` mnemonics into runs of one style each, in a single pass. A
 * stack holds the styles of the open tags, and its top applies to the text being read. ReadTag
 * changes the stack only for a tag it accepts; whatever it refuses stays in the text as ordinary
 * characters.
 */
#include "image/text_markup.h"

#include <algorithm>
#include <cwchar>

#include "common/text.h"
#include "nq/image.h"

namespace {

// The blank is part of the match, so a bare `<font>` is shown as text.
constexpr std::wstring_view kOpeningTagStart = L"<font ";
constexpr std::wstring_view kClosingTag = L"</font>";
constexpr long kLargestSizePercent = 1000;

// A hexadecimal RRGGBB number of any length, after an optional "#".
NQColor ParseColor(const std::wstring& value) {
    return NQSwapRedBlue(std::wcstoul(value.c_str() + (value.starts_with(L'#') ? 1 : 0), nullptr, 16));
}

// Unknown names are ignored without spoiling the tag. A size replaces the outer one rather than
// multiplying it, and a value with no number, such as "x%", becomes 1.
void ApplyAttribute(std::wstring_view name, const std::wstring& value, TextStyle& style) {
    if (EqualIgnoringCase(name, L"color"))
        style.color = ParseColor(value);
    else if (EqualIgnoringCase(name, L"bgcolor"))
        style.background = ParseColor(value);
    else if (EqualIgnoringCase(name, L"size") && value.ends_with(L'%'))
        style.sizePercent = std::clamp(std::wcstol(value.c_str(), nullptr, 10), 1L, kLargestSizePercent);
}

// False unless the text is a list of name=value and name="value".
bool ApplyAttributes(std::wstring_view text, TextStyle& style) {
    for (size_t start = 0; (start = text.find_first_not_of(L' ', start)) != text.npos;) {
        // Stopping at a blank too refuses `color = red`, where the name is not directly followed
        // by the equals sign.
        const size_t equals = text.find_first_of(L"= ", start);
        if (equals == text.npos || text[equals] != L'=')
            return false;
        const bool isQuoted = text.substr(equals + 1).starts_with(L'"');
        const size_t valueStart = equals + (isQuoted ? 2 : 1);
        const size_t valueEnd = std::min(text.find(isQuoted ? L'"' : L' ', valueStart), text.size());
        if (isQuoted && valueEnd == text.size())
            return false;
        ApplyAttribute(text.substr(start, equals - start), std::wstring(text.substr(valueStart, valueEnd - valueStart)),
                       style);
        start = valueEnd + 1;
    }
    return true;
}

// Obeys a tag at the start of the text and answers its length; 0 when there is none.
size_t ReadTag(std::wstring_view text, std::vector<TextStyle>& styles) {
    if (StartsIgnoringCase(text, kClosingTag)) {
        // The base style is never popped, so styles.back() always exists. A surplus closing tag is
        // still swallowed.
        if (styles.size() > 1)
            styles.pop_back();
        return kClosingTag.size();
    }
    if (!StartsIgnoringCase(text, kOpeningTagStart))
        return 0;
    const size_t end = text.find_first_of(L"<>", 1);
    // Works on a copy, because ApplyAttributes may have changed some of it before it fails.
    TextStyle style = styles.back();
    if (end == text.npos || text[end] != L'>' ||
        !ApplyAttributes(text.substr(kOpeningTagStart.size(), end - kOpeningTagStart.size()), style)) {
        return 0;
    }
    styles.push_back(style);
    return end + 1;
}

}  // namespace

std::vector<TextRun> SplitIntoRuns(std::wstring_view text, uint32_t flags) {
    const bool hasTags = !(flags & kTextNoMarkup);
    const bool hasMnemonics = flags & kTextMnemonics;
    // Where a tag or a mnemonic may begin.
    const auto isSpecial = [&](wchar_t c) { return (c == L'<' && hasTags) || (c == L'&' && hasMnemonics); };
    std::vector<TextStyle> styles(1);
    styles.back().underline = flags & kTextUnderline;
    std::vector<TextRun> runs;
    for (size_t at = 0; at < text.size();) {
        if (const size_t length = text[at] == L'<' && hasTags ? ReadTag(text.substr(at), styles) : 0) {
            at += length;
            continue;
        }
        TextStyle style = styles.back();
        // "&File" underlines the F, "&&" gives one plain ampersand, and one before a blank or at
        // the very end is kept as it is.
        if (text[at] == L'&' && hasMnemonics && at + 1 < text.size() && text[at + 1] != L' ')
            style.underline |= text[++at] != L'&';
        if (runs.empty() || runs.back().style != style)
            runs.emplace_back().style = style;
        // Taking one character unconditionally moves the loop past a `<` that began no tag.
        runs.back().text += text[at++];
        // What follows up to the next special character has the same style, and joins the run at once.
        if (style == styles.back()) {
            // Skipped after a mnemonic, whose underline must cover that one character only.
            const auto plainEnd = std::find_if(text.begin() + at, text.end(), isSpecial);
            runs.back().text.append(text.begin() + at, plainEnd);
            at = plainEnd - text.begin();
        }
    }
    return runs;
}
