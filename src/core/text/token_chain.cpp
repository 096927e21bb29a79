// Token chains: any number of texts in one string, each written as "(" length ":" text ")" and so never escaped.

#include <algorithm>

#include "core/convert/numbers.h"
#include "core/text/nq_string.h"

namespace {

constexpr int32_t kChainGrowthStep = 1024;  // Chains are built by many small appends.

}  // namespace

void NQString::AppendToken(const wchar_t* text) {
    // A text inside this string's own block is copied first, because GetBuffer may replace that
    // block.
    if (IsInBlock(text))
        return AppendToken(NQString(text));
    const int32_t length = GetLength();
    const int32_t textLength = NQTextLength(text);
    const NQString digits(textLength);
    // "abc" on an empty string takes 1 + 1 + 1 + 3 + 1 = 7 characters: "(3:abc)".
    const int32_t newLength = length + 1 + digits.GetLength() + 1 + textLength + 1;

    wchar_t* out = GetBuffer((newLength / kChainGrowthStep + 1) * kChainGrowthStep) + length;
    *out++ = L'(';
    out = std::ranges::copy(digits.View(), out).out;
    *out++ = L':';
    out = std::copy_n(text, textLength, out);
    *out = L')';
    ReleaseBuffer(newLength);
}

// Checks only the head, "(" with digits and ":", not whether the text is complete.
bool NQString::IsToken(const wchar_t* at) {
    if (!at || at[0] != L'(')
        return false;
    int32_t end = 1;
    while (NQStringGlobals::Get().IsDigit(at[end]))
        ++end;
    return end > 1 && at[end] == L':';
}

// Success leaves the position behind the ")", ready for the next token; failure leaves it where
// reading stopped.
bool NQString::ReadToken(int32_t* position, NQString* out) const {
    out->Empty();
    int32_t& at = *position;
    if (out == this || GetAt(at) != L'(')
        return false;

    const int32_t firstDigit = ++at;
    int64_t length = 0;
    // The cap keeps a long row of digits from overflowing; such a length then fails the test
    // against the end.
    for (; m_text[at] >= L'0' && m_text[at] <= L'9'; ++at)
        length = std::min<int64_t>(length * 10 + (m_text[at] - L'0'), INT32_MAX);
    if (at == firstDigit || m_text[at] != L':')
        return false;

    ++at;
    if (at + length >= GetLength() || m_text[at + length] != L')')
        return false;
    *out = Mid(at, static_cast<int32_t>(length));
    at += static_cast<int32_t>(length) + 1;
    return true;
}

int32_t NQString::ReadIntToken(int32_t* position, int32_t defaultValue) const {
    NQString text;
    ReadToken(position, &text);
    // An empty token, "(0:)", gives the default just as a failed read does.
    return text.IsEmpty() ? defaultValue : NQTextToInt(text);
}

NQString NQString::PopToken(const wchar_t* defaultText) {
    if (!IsToken(m_text))
        return defaultText;
    const int32_t start = Find(L':') + 1;
    // For "(3:abc)(1:x)" start is 3, the text "abc", and 7 characters go. Mid shortens a length
    // that reaches beyond the end.
    NQString text = Mid(start, NQTextToInt(m_text + 1));
    DeleteLeftRight(start + text.GetLength() + 1, 0);  // Whatever stands in the place of the ")" goes too.
    return text;
}
