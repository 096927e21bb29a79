#include "tools/string_service.h"

#include <numeric>

#include "common/text.h"
#include "nq/module_boundary.h"

namespace {

constexpr DWORD kCodeUnitCount = 0x10000;
constexpr wchar_t kFirstAccentedLetter = L'À';

// A plain letter, then its accented forms.
constexpr std::wstring_view kLetterFamilies[] = {
    L"aàáâãäå", L"cç", L"eèéêë", L"iìíîï", L"nñ", L"oòóôõöø", L"uùúûü", L"yýÿ",
    L"AÀÁÂÃÄÅ", L"CÇ", L"EÈÉÊË", L"IÌÍÎÏ", L"NÑ", L"OÒÓÔÕÖØ", L"UÙÚÛÜ", L"YÝŸ",
};

// Empty for a character without one.
std::wstring_view FamilyOf(wchar_t c) {
    for (const std::wstring_view family : kLetterFamilies) {
        if (family.find(c) != family.npos)
            return family;
    }
    return {};
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Moves past a run of digits and answers it without its leading zeros.
std::wstring_view TakeNumber(const wchar_t*& text) {
    while (*text == L'0')
        ++text;
    const wchar_t* const start = text;
    while (IsDigit(*text))
        ++text;
    return {start, text};
}

}  // namespace

StringService::StringService() : m_lowerCase(kCodeUnitCount) {
    std::iota(m_lowerCase.begin(), m_lowerCase.end(), L'\0');
    ::CharLowerBuffW(m_lowerCase.data(), kCodeUnitCount);
}

// Never measures the text: callers search a long one again and again from the last match.
int32_t StringService::Find(const wchar_t* text, const wchar_t* pattern, uint32_t flags) {
    if (!text || !pattern)
        return -1;
    for (const wchar_t* start = text;; ++start) {
        size_t length = 0;
        while (pattern[length] && Fold(start[length], flags) == Fold(pattern[length], flags))
            ++length;

        const auto isWholeWord = [&] {
            return (start == text || !::IsCharAlphaNumericW(start[-1])) && !::IsCharAlphaNumericW(start[length]);
        };
        if (!pattern[length] && (!(flags & kFindWholeWord) || isWholeWord()))
            return static_cast<int32_t>(start - text);
        if (!start[length] || (flags & kFindAtStart))
            return -1;
    }
}

int32_t StringService::Compare(const wchar_t* a, const wchar_t* b, NQCompareMode /*mode*/) {
    constexpr uint32_t kLetters = kFindIgnoreCase | kFindIgnoreAccents;
    a = TextOf(a).data();
    b = TextOf(b).data();
    int32_t tieBreak = 0;  // The first difference in accents or leading zeros.
    while (*a || *b) {
        int32_t order = 0;
        int32_t detail = 0;
        if (IsDigit(*a) && IsDigit(*b)) {
            const wchar_t* const startA = a;
            const wchar_t* const startB = b;
            const std::wstring_view numberA = TakeNumber(a);
            const std::wstring_view numberB = TakeNumber(b);
            order = static_cast<int32_t>(std::ssize(numberA) - std::ssize(numberB));
            order = order != 0 ? order : numberA.compare(numberB);
            detail = static_cast<int32_t>((b - startB) - (a - startA));
        } else {
            order = Fold(*a, kLetters) - Fold(*b, kLetters);
            detail = Fold(*a++, kFindIgnoreCase) - Fold(*b++, kFindIgnoreCase);
        }
        if (order != 0)
            return order < 0 ? -1 : 1;
        tieBreak = tieBreak != 0 ? tieBreak : detail;
    }
    return (tieBreak > 0) - (tieBreak < 0);
}

bool StringService::MatchTypedText(const wchar_t* itemText, const wchar_t* typed) {
    return Find(itemText, typed, kFindIgnoreCase | kFindAtStart) == 0;
}

bool StringService::GetAlternative(wchar_t c, int32_t index, INQDllString& out) {
    const std::wstring_view family = FamilyOf(c);
    if (!family.starts_with(c) || index < 0 || index >= std::ssize(family) - 1)
        return false;
    out.SetText(&family[index + 1], 1);
    return true;
}

wchar_t StringService::Fold(wchar_t c, uint32_t flags) const {
    if ((flags & kFindIgnoreAccents) && c >= kFirstAccentedLetter) {
        if (const std::wstring_view family = FamilyOf(c); !family.empty())
            c = family.front();
    }
    return flags & kFindIgnoreCase ? m_lowerCase[c] : c;
}
