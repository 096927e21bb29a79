// Numbers to text and back. Stored files and peers depend on the exact output, so none of this goes through the C
// library's printf and strtod families.
#pragma once

#include <cstdint>

#include "core/text/nq_string.h"

constexpr int kMinRadix = 2;
constexpr int kMaxRadix = 36;

enum NQNumberFlags : uint32_t {
    kNumberLowerCase = 1,
    kNumberPlusSign = 2,
    kNumberHexPrefix = 4,  // "0x", with radix 16 only.
    kNumberGrouped = 8,    // 1,000,000. Signed writer only.
    kNumberOrdinal = 16,   // 1st, 2nd, 11th. Signed writer only.
    kNumberBlankPadded = 32,
};

// Write `value` with at least `minDigits` digits at out[*position] and advance the position; no terminator follows.
// Text that does not fit ends in a question mark. With fewer than 8 places left, or a bad radix, nothing is written.
void NQInt64ToText(wchar_t* out, int outSize, int* position, int64_t value, int minDigits = 0, int radix = 10,
                   uint32_t flags = 0);
void NQUInt64ToText(wchar_t* out, int outSize, int* position, uint64_t value, int minDigits = 0, int radix = 10,
                    uint32_t flags = 0);

// Upper-case digits without padding; empty for a bad radix.
[[nodiscard]] NQString NQNumberToText(uint32_t value, int radix);

// "." or ",", as the C library's locale had it at the first call.
[[nodiscard]] wchar_t NQDecimalSeparator();

// 0 to 9 for a decimal digit of any supported script, otherwise -1.
[[nodiscard]] int NQDigitValue(wchar_t c);

// The integer parsers skip white space, take one sign and stop at the first character that is no digit. They never
// fail: no digits give 0. The decimal ones saturate at plus or minus the type's maximum.
[[nodiscard]] int32_t NQTextToInt(const wchar_t* text);
[[nodiscard]] int64_t NQTextToInt64(const wchar_t* text);

// No "0x" is accepted. More bits than the type holds give -1, or the maximum for the clamped form.
[[nodiscard]] int32_t NQHexToInt(const wchar_t* text);
[[nodiscard]] int64_t NQHexToInt64(const wchar_t* text);
[[nodiscard]] int32_t NQHexToIntClamped(const wchar_t* text);

// Takes both "," and "." as the decimal point, and an exponent. `end` receives the number of characters consumed,
// except for a null or empty text.
[[nodiscard]] double NQTextToDouble(const wchar_t* text, int* end = nullptr);
