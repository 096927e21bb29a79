// Deleting, trimming and converting characters in place, and the rules for names and folder paths.

#include <algorithm>
#include <cwctype>
#include <span>

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/text/nq_string.h"

namespace {

// A longer number in brackets counts as part of the name and is not incremented.
constexpr int32_t kMaxCounterDigits = 4;

// Unshares the block only at the first character that changes. Answers how many did.
template <class Convert>
int32_t ConvertCharacters(NQString& text, Convert convert) {
    const int32_t length = text.GetLength();
    int32_t first = 0;
    while (first < length && convert(text[first]) == text[first])
        ++first;
    if (first == length)
        return 0;

    // The characters before `first` are known to stay, so counting starts there: lowering "abCd"
    // begins at 2 and answers 1.
    int32_t changed = 0;
    for (wchar_t& c : std::span(text.GetBuffer(length), length).subspan(first)) {
        const wchar_t converted = convert(c);
        changed += converted != c;
        c = converted;
    }
    text.ReleaseBuffer(length);
    return changed;
}

enum class Ends { Both, Right };

// Only reads until both ends are known, then deletes once: "  ab " gives end 4 and start 2, so
// DeleteLeftRight(2, 1). If all characters are members, end reaches 0, the second loop does not
// run and the text becomes empty.
template <class IsMember>
void TrimEnds(NQString& text, Ends ends, IsMember isMember) {
    int32_t end = text.GetLength();
    while (end > 0 && isMember(text[end - 1]))
        --end;
    int32_t start = 0;
    while (ends == Ends::Both && start < end && isMember(text[start]))
        ++start;
    text.DeleteLeftRight(start, text.GetLength() - end);
}

// The predicate views the caller's characters without copying them, so `set` must outlive it. A
// null set has no members and trims nothing.
auto IsInSet(const wchar_t* set) {
    return [members = std::wstring_view(NQTextOrEmpty(set))](wchar_t c) { return members.find(c) != members.npos; };
}

// A leading zero rules a counter out, so "(0)" and "(007)" stay part of the name.
bool IsCounter(const NQString& digits) {
    return !digits.IsEmpty() && digits.GetLength() <= kMaxCounterDigits && NQDigitValue(digits[0]) != 0 &&
           std::ranges::all_of(digits.View(), [](wchar_t c) { return NQDigitValue(c) >= 0; });
}

}  // namespace

// With `from` equal to `to` no character changes, so the answer is 0 and the block stays shared.
int32_t NQString::ReplaceChar(wchar_t from, wchar_t to) {
    return ConvertCharacters(*this, [=](wchar_t c) { return c == from ? to : c; });
}

void NQString::MakeUpper() {
    ConvertCharacters(*this, [](wchar_t c) -> wchar_t { return std::towupper(c); });
}

void NQString::MakeLower() {
    ConvertCharacters(*this, [&globals = NQStringGlobals::Get()](wchar_t c) { return globals.ToLower(c); });
}

// The search comes first so that a string without `c` keeps its block untouched.
int32_t NQString::RemoveChar(wchar_t c) {
    if (Find(c) < 0)
        return 0;
    const int32_t length = GetLength();
    wchar_t* text = GetBuffer(length);
    ReleaseBuffer(static_cast<int32_t>(std::remove(text, text + length, c) - text));
    return length - GetLength();
}

void NQString::DeleteLeftRight(int32_t left, int32_t right) {
    const int32_t length = GetLength();
    left = std::clamp(left, 0, length);
    // `right` is limited to what `left` leaves, so the result is never negative: length 5 with
    // left 4 and right 3 gives 0.
    const int32_t remaining = length - left - std::clamp(right, 0, length - left);
    if (remaining == length)
        return;
    if (remaining == 0)
        return Empty();
    wchar_t* text = GetBuffer(length);
    // Source and target overlap, which wmemmove allows and wmemcpy does not.
    std::wmemmove(text, text + left, remaining);
    ReleaseBuffer(remaining);
}

// Takes pairs of start and exclusive end in ascending order and closes the gaps in one pass.
// "abcdefgh" with {1, 3, 5, 6} keeps "a", "de" and "gh". The answer is `count` itself, not the
// number of characters deleted.
int32_t NQString::DeleteRanges(const int32_t* pairs, int32_t count) {
    const int32_t length = GetLength();
    if (count < 1 || length == 0)
        return count;

    wchar_t* text = GetBuffer(length);
    int32_t read = 0;
    int32_t written = 0;
    const auto keepUpTo = [&](int32_t end) {
        std::wmemmove(text + written, text + read, end - read);
        written += end - read;
    };
    for (int32_t i = 0; i < count; ++i) {
        // What lies before `read` is already settled, so an overlapping or backward range deletes
        // only its part beyond that point.
        const int32_t start = std::clamp(pairs[2 * i], read, length);
        keepUpTo(start);
        read = std::clamp(pairs[2 * i + 1], start, length);
    }
    keepUpTo(length);
    ReleaseBuffer(written);
    return count;
}

void NQString::Trim() {
    TrimEnds(*this, Ends::Both, [&globals = NQStringGlobals::Get()](wchar_t c) { return globals.IsSpace(c); });
}

void NQString::TrimChars(const wchar_t* set) {
    TrimEnds(*this, Ends::Both, IsInSet(set));
}

void NQString::TrimRightChars(const wchar_t* set) {
    TrimEnds(*this, Ends::Right, IsInSet(set));
}

void NQString::ReplaceLineEnds(const NQString& lineEnd) {
    const int32_t first = FindLineEnd();
    if (first < 0)
        return;
    // The text is built apart, so inserted line ends are not scanned again and `lineEnd` may be
    // this very string.
    NQString result = Left(first);
    for (int32_t i = first; i < GetLength(); ++i) {
        const wchar_t c = m_text[i];
        if (c != L'\r' && c != L'\n')
            result += c;
        else if (c == L'\n' || m_text[i + 1] != L'\n')  // The CR of a pair leaves the work to its LF.
            result += lineEnd;
    }
    *this = result;
}

// "Copy (3)" becomes "Copy (4)", and "Copy" becomes "Copy (1)".
void NQString::IncrementNumberSuffix() {
    const int32_t open = View().ends_with(L')') ? ReverseFind(L'(') : -1;
    // The 2 stands for both brackets: in "Copy (3)" open is 5 and the length 8, which leaves one
    // digit.
    const NQString digits = open < 0 ? NQString() : Mid(open + 1, GetLength() - open - 2);
    if (IsCounter(digits))
        *this = NQFormat(L"%s(%d)", Left(open), NQTextToInt(digits) + 1);
    else
        *this += L" (1)";
}

void NQString::AppendFolder(const NQString& folder) {
    // Taken before the path changes, since `folder` may be this same string.
    const NQString name = folder.Left(folder.GetLength() - folder.EndsWithBackslash());
    EnsureTrailingBackslash(*this);
    if (!name.IsEmpty())
        *this += name.WithBackslash();
}

// Leaves exactly one backslash at the end: a missing one is added, and of three the last two are
// deleted.
void EnsureTrailingBackslash(NQString& path) {
    if (path.IsEmpty() || path == L"\\\\")  // The bare start of a network path.
        return;
    int32_t backslashes = 0;
    while (path.GetAt(path.GetLength() - 1 - backslashes) == L'\\')
        ++backslashes;
    if (backslashes == 0)
        path += L'\\';
    else
        path.DeleteLeftRight(0, backslashes - 1);
}
