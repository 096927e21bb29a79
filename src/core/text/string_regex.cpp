#include <atomic>
#include <exception>
#include <locale>
#include <regex>

#include "base/unique_handle.h"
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

// Never throws: a bad pattern finds nothing.
bool SearchCatching(const NQString& text, const NQString& pattern, NQStringArray& groups) {
    try {
        return Search(text, pattern, groups);
    } catch (const std::exception&) {
        groups.RemoveAll();
        return false;
    }
}

struct SearchCall {
    const NQString& text;
    const NQString& pattern;
    NQStringArray& groups;
    bool found = false;
};

// The first expression of each load of the module sets up the library's locale, and the threading library keeps a
// record of the thread that does, with two handles, until that thread ends: for the player's thread, long after the
// module has been unloaded. A thread that ends takes its record with it. False when there is no thread.
bool SearchOnThreadOfItsOwn(SearchCall& call) {
    constexpr auto kSearch = [](void* parameter) -> DWORD {
        auto& call = *static_cast<SearchCall*>(parameter);
        call.found = SearchCatching(call.text, call.pattern, call.groups);
        return 0;
    };
    const UniqueHandle thread{::CreateThread(nullptr, 0, kSearch, &call, 0, nullptr)};
    if (!thread)
        return false;
    ::WaitForSingleObject(thread.Get(), INFINITE);
    return true;
}

}  // namespace

bool NQString::FindRegexMatches(const NQString& pattern, NQStringArray* captures) const {
    static constinit std::atomic<bool> localeIsSetUp = false;
    NQStringArray groups;
    SearchCall call{*this, pattern, groups};
    if (localeIsSetUp.exchange(true) || !SearchOnThreadOfItsOwn(call))
        call.found = SearchCatching(*this, pattern, groups);
    if (captures)
        captures->Swap(groups);
    return call.found;
}
