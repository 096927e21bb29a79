// The operations that only read a string: comparing, searching, cutting out pieces and hashing.

#include <algorithm>
#include <cwchar>

#include "core/text/nq_string.h"

namespace {

constexpr uint32_t kHashFactor = 65599;

// Callers build on the -1: AfterLastOf and AfterLastChar add 1 and so get the whole text when
// nothing is found.
int32_t ToIndex(size_t position) {
    return position == std::wstring_view::npos ? -1 : static_cast<int32_t>(position);
}

}  // namespace

int32_t NQString::Compare(const wchar_t* text) const {
    return std::wcscmp(m_text, NQTextOrEmpty(text));
}

int32_t NQString::CompareNoCase(const wchar_t* text) const {
    return text == m_text ? 0 : NQStringGlobals::Get().CompareNoCase(m_text, text);
}

bool NQString::Equals(const wchar_t* text, NQCase letterCase) const {
    return (letterCase == NQCase::Match ? Compare(text) : CompareNoCase(text)) == 0;
}

// A null or empty prefix says nothing about order, so the caller chooses the answer for it.
int32_t NQString::ComparePrefix(const wchar_t* prefix, NQCase letterCase, int32_t valueIfEmpty) const {
    const int32_t length = NQTextLength(prefix);
    if (length == 0)
        return valueIfEmpty;
    return letterCase == NQCase::Match ? std::wcsncmp(m_text, prefix, length)
                                       : NQStringGlobals::Get().CompareNoCaseN(m_text, prefix, length);
}

bool NQString::EndsWith(const wchar_t* suffix, NQCase letterCase) const {
    // Right gives the whole string when the suffix is longer, and the comparison then fails. A
    // null or empty suffix matches every string.
    return Right(NQTextLength(suffix)).Equals(suffix, letterCase);
}

bool NQString::EndsWithBackslash() const {
    return View().ends_with(L'\\');
}

int32_t NQString::Find(wchar_t c, int32_t from) const {
    return ToIndex(View().find(c, std::max(from, 0)));
}

int32_t NQString::Find(const wchar_t* text, int32_t from) const {
    // An empty text is found at `from` itself, as long as that is not beyond the end.
    return ToIndex(View().find(NQTextOrEmpty(text), std::max(from, 0)));
}

int32_t NQString::ReverseFind(wchar_t c) const {
    return ToIndex(View().rfind(c));
}

int32_t NQString::FindLineEnd() const {
    return ToIndex(View().find_first_of(L"\r\n"));
}

NQString NQString::Left(int32_t count) const {
    return Mid(0, count);
}

NQString NQString::Right(int32_t count) const {
    return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

NQString NQString::Mid(int32_t start) const {
    // The count is deliberately too large for a start above 0; the other Mid cuts it.
    return Mid(start, GetLength());
}

NQString NQString::Mid(int32_t start, int32_t count) const {
    start = std::clamp(start, 0, GetLength());
    // Limited after `start`, on which it depends: Mid(3, 10) of "hello" gives "lo".
    count = std::clamp(count, 0, GetLength() - start);
    return count == GetLength() ? *this : NQString(View().substr(start, count));
}

NQString NQString::SpanExcluding(const NQString& set) const {
    const int32_t first = ToIndex(View().find_first_of(set.GetString()));
    return first < 0 ? *this : Left(first);
}

// With a set of "/" and "." the text "a/b.c" gives "c"; a text that ends in a member gives the
// empty string.
NQString NQString::AfterLastOf(const NQString& set) const {
    return Mid(ToIndex(View().find_last_of(set.GetString())) + 1);
}

NQString NQString::AfterLastChar(wchar_t c) const {
    return Mid(ReverseFind(c) + 1);
}

uint32_t NQStringHash(const wchar_t* text) {
    uint32_t hash = 0;
    for (text = NQTextOrEmpty(text); *text; ++text)
        hash = hash * kHashFactor + *text;
    return hash;
}

// Lowers with the same ToLower as CompareNoCase, so texts equal there hash alike. Rebuilding the
// character tables can change the hash of a text, which matters to stored values.
uint64_t NQStringHashNoCase(const wchar_t* text) {
    const NQStringGlobals& globals = NQStringGlobals::Get();
    uint64_t hash = 0;
    for (text = NQTextOrEmpty(text); *text; ++text)
        hash = hash * kHashFactor + globals.ToLower(*text);
    return hash;
}
