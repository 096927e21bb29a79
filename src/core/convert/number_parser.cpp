#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/convert/numbers.h"
#include "core/convert/powers_of_ten.h"

namespace {

// The zero of each script whose digits count: full width, Arabic-Indic (two blocks), Devanagari, Bengali, Gurmukhi,
// Gujarati, Oriya, Telugu, Kannada, Malayalam, Thai, Lao, Tibetan, Myanmar, Khmer, Mongolian.
constexpr wchar_t kZeroDigits[] = {0xFF10, 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0C66,
                                   0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0x1810};
constexpr wchar_t kMinusSign = 0x2212;

constexpr int kMaxFractionDigits = 18;   // What a 64-bit integer always holds.
constexpr int kMaxNestedExponents = 16;  // An exponent is read like any number, so it may have one of its own.
constexpr double kMaxExponent = 1e12;    // Beyond the reach of any run of digits.

int DigitValue(wchar_t c, int radix) {
    if (radix == 16 && c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (radix == 16 && c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return NQDigitValue(c);
}

// A magnitude above `limit` is replaced by `overflow`. The sign is applied afterwards, in two's complement.
template <int Radix>
uint64_t ParseInteger(const wchar_t* text, uint64_t limit, uint64_t overflow) {
    const NQStringGlobals& globals = NQStringGlobals::Get();
    text = NQTextOrEmpty(text);
    while (globals.IsSpace(*text))
        ++text;
    const bool negative = *text == L'-';
    if (negative || *text == L'+')
        ++text;

    uint64_t value = 0;
    for (int digit = 0; (digit = DigitValue(*text, Radix)) >= 0; ++text) {
        if (value > (limit - digit) / Radix) {
            value = overflow;
            break;
        }
        value = value * Radix + digit;
    }
    return negative ? -value : value;
}

double ScaleByPowerOfTen(double value, int64_t exponent) {
    constexpr int64_t kLargestStep = std::ssize(kPowersOfTen) - 1;
    while (exponent != 0 && value != 0 && std::isfinite(value)) {
        const int64_t step = std::clamp(exponent, -kLargestStep, kLargestStep);
        value = step > 0 ? value * kPowersOfTen[step] : value / kPowersOfTen[-step];
        exponent -= step;
    }
    return value;
}

// Adds one to `exponent` for each digit that does not fit.
int64_t ReadWholePart(const wchar_t*& text, int64_t& exponent) {
    int64_t whole = 0;
    for (int digit = 0; (digit = NQDigitValue(*text)) >= 0; ++text) {
        if (exponent > 0 || whole > (INT64_MAX - digit) / 10)
            ++exponent;
        else
            whole = whole * 10 + digit;
    }
    return whole;
}

double ReadFraction(const wchar_t*& text) {
    int64_t digits = 0;
    int places = 0;
    for (int digit = 0; (digit = NQDigitValue(*text)) >= 0; ++text) {
        if (places < kMaxFractionDigits) {
            digits = digits * 10 + digit;
            ++places;
        }
    }
    return static_cast<double>(digits) / kPowersOfTen[places];
}

double ReadDouble(const wchar_t*& text, int nesting) {
    while (*text == L' ' || *text == L'+')
        ++text;
    const bool negative = *text == L'-' || *text == kMinusSign;
    if (negative)
        ++text;

    int64_t exponent = 0;
    auto value = static_cast<double>(ReadWholePart(text, exponent));
    if (*text == L'.' || *text == L',')
        value += ReadFraction(++text);
    if ((*text == L'e' || *text == L'E') && nesting < kMaxNestedExponents)
        exponent += static_cast<int64_t>(std::clamp(ReadDouble(++text, nesting + 1), -kMaxExponent, kMaxExponent));
    value = ScaleByPowerOfTen(value, exponent);
    return negative ? -value : value;
}

}  // namespace

int NQDigitValue(wchar_t c) {
    if (c <= L'z')
        return c >= L'0' && c <= L'9' ? c - L'0' : -1;
    for (const wchar_t zero : kZeroDigits) {
        if (c >= zero && c <= zero + 9)
            return c - zero;
    }
    return -1;
}

int32_t NQTextToInt(const wchar_t* text) {
    return static_cast<int32_t>(ParseInteger<10>(text, INT32_MAX, INT32_MAX));
}

int64_t NQTextToInt64(const wchar_t* text) {
    return static_cast<int64_t>(ParseInteger<10>(text, INT64_MAX, INT64_MAX));
}

int32_t NQHexToInt(const wchar_t* text) {
    return static_cast<int32_t>(ParseInteger<16>(text, UINT32_MAX, UINT32_MAX));
}

int64_t NQHexToInt64(const wchar_t* text) {
    return static_cast<int64_t>(ParseInteger<16>(text, UINT64_MAX, UINT64_MAX));
}

int32_t NQHexToIntClamped(const wchar_t* text) {
    return static_cast<int32_t>(ParseInteger<16>(text, INT32_MAX, INT32_MAX));
}

double NQTextToDouble(const wchar_t* text, int* end) {
    if (!text || !*text)
        return 0;
    const wchar_t* rest = text;
    const double value = ReadDouble(rest, 0);
    if (end)
        *end = static_cast<int>(rest - text);
    return value;
}
