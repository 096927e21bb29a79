#include <exception>
#include <locale>
#include <regex>

#include "core/containers/string_array.h"
#include "core/text/nq_string.h"

namespace {

// The library's usual matcher recurses for each character and overflows the stack on long texts. Its other one does
// not, but knows no back-references and prefers the longest alternative.
constexpr int32_t kLongestBacktrackedText = 500;

// Narrows only ASCII. The library narrows every character of a pattern to find its operators, and the usual facet
// maps look-alikes such as U+2217 and U+FF08 onto "*" and "(": they would act as operators, or trip an assertion.
class AsciiNarrowing final : public std::ctype<wchar_t> {
protected:
    char do_narrow(wchar_t c, char otherwise) const override { return c < 0x80 ? static_cast<char>(c) : otherwise; }
    const wchar_t* do_narrow(const wchar_t* first, const wchar_t* last, char otherwise, char* out) const override {
        for (; first != last; ++first)
            *out++ = do_narrow(*first, otherwise);
        return last;
    }
};

bool Search(const NQString& text, const NQString& pattern, NQStringArray& groups) {
    auto syntax = std::regex_constants::ECMAScript | std::regex_constants::icase;
    if (text.GetLength() > kLongestBacktrackedText)
        syntax |= std::regex_constants::__polynomial;
    std::wregex expression;
    expression.imbue(std::locale(std::locale(), new AsciiNarrowing));  // The locale owns the facet.
    // By length, since a zero in the pattern is one of its characters.
    expression.assign(pattern.GetString(), static_cast<size_t>(pattern.GetLength()), syntax);

    const wchar_t* begin = text;
    std::wcmatch match;
    if (!std::regex_search(begin, begin + text.GetLength(), match, expression) || match.position() >= text.GetLength())
        return false;
    for (size_t group = 1; group < match.size(); ++group)
        groups.Add(NQString(match.str(group)));
    return true;
}

}  // namespace

bool NQString::FindRegexMatches(const NQString& pattern, NQStringArray* captures) const {
    NQStringArray groups;
    bool found = false;
    try {
        found = Search(*this, pattern, groups);
    } catch (const std::exception&) {
        groups.RemoveAll();
    }
    if (captures)
        captures->Swap(groups);
    return found;
}
