#include <exception>
#include <regex>

#include "core/containers/string_array.h"
#include "core/text/nq_string.h"

namespace {

// The library's usual matcher recurses for each character and overflows the stack on long texts. Its other one does
// not, but knows no back-references and prefers the longest alternative.
constexpr int32_t kLongestBacktrackedText = 500;

bool Search(const NQString& text, const NQString& pattern, NQStringArray& groups) {
    auto syntax = std::regex_constants::ECMAScript | std::regex_constants::icase;
    if (text.GetLength() > kLongestBacktrackedText)
        syntax |= std::regex_constants::__polynomial;
    const std::wregex expression(pattern.GetString(), syntax);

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
