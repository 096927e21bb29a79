#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cwchar>
#include <limits>
#include <vector>

#include "core/convert/numbers.h"
#include "core/convert/powers_of_ten.h"

namespace {

constexpr int kMinimumRoom = 8;
constexpr int kGroupSize = 3;
constexpr int kMaxFractionDigits = 16;

// The room of the strings that hold one number.
constexpr int kIntegerRoom = 32;
constexpr int kPaddedIntegerRoom = 31;
constexpr int kDoubleRoom = 256;
constexpr int kLongestTextBeforeFraction = 191;

// Writes one integer into a caller's buffer, whose last place is kept for the question mark of a cut text.
class IntegerWriter {
public:
    IntegerWriter(wchar_t* out, int outSize, int* position, int radix, uint32_t flags)
        : m_out(out), m_outSize(outSize), m_position(*position), m_radix(radix), m_flags(flags) {}

    [[nodiscard]] bool CanWrite() const {
        return m_out && m_outSize - m_position >= kMinimumRoom && m_radix >= kMinRadix && m_radix <= kMaxRadix;
    }

    void Write(std::wstring_view sign, uint64_t magnitude, int minDigits) {
        PutIfItFits(sign);
        if ((m_flags & kNumberHexPrefix) && m_radix == 16)
            PutIfItFits(L"0x");
        if (PutDigits(magnitude, minDigits) && (m_flags & kNumberOrdinal))
            PutIfItFits(OrdinalSuffix(magnitude));
    }

private:
    bool PutDigits(uint64_t magnitude, int minDigits) {
        std::array<wchar_t, std::numeric_limits<uint64_t>::digits> digits;  // The lowest first.
        int significant = 0;
        do {
            digits[significant++] = DigitFor(static_cast<int>(magnitude % m_radix));
            magnitude /= m_radix;
        } while (magnitude != 0);

        const wchar_t padding = m_flags & kNumberBlankPadded ? L' ' : L'0';
        for (int place = std::max(minDigits, significant) - 1; place >= 0; --place) {
            if (!Put(place < significant ? digits[place] : padding))
                return false;
            const bool endsGroup = (m_flags & kNumberGrouped) && place > 0 && place % kGroupSize == 0;
            if (endsGroup && !Put(NQDecimalSeparator() == L'.' ? L',' : L'.'))
                return false;
        }
        return true;
    }

    [[nodiscard]] wchar_t DigitFor(int value) const {
        return static_cast<wchar_t>(value < 10 ? L'0' + value
                                               : (m_flags & kNumberLowerCase ? L'a' : L'A') + value - 10);
    }

    [[nodiscard]] std::wstring_view OrdinalSuffix(uint64_t magnitude) const {
        constexpr std::wstring_view kSuffixes[] = {L"th", L"st", L"nd", L"rd"};
        const uint64_t last = magnitude % m_radix;
        const bool isTeen = magnitude / m_radix % m_radix == 1;
        return kSuffixes[isTeen || last >= std::size(kSuffixes) ? 0 : last];
    }

    bool Put(wchar_t c) {
        const bool fits = m_position < m_outSize - 1;
        m_out[m_position++] = fits ? c : L'?';
        return fits;
    }

    void PutIfItFits(std::wstring_view text) {
        if (std::ssize(text) <= m_outSize - m_position)
            m_position += static_cast<int>(text.copy(m_out + m_position, text.size()));
    }

    wchar_t* m_out;
    int m_outSize;
    int& m_position;
    int m_radix;
    uint32_t m_flags;
};

NQString IntegerText(int64_t value, int room, int minDigits, int radix) {
    NQString text;
    int length = 0;
    NQInt64ToText(text.GetBuffer(room), room, &length, value, minDigits, radix);
    text.ReleaseBuffer(length);
    return text;
}

// The exact digits of a whole number that no integer type holds: those of its mantissa, doubled once for each step of
// its exponent.
NQString HugeIntegerText(double value, int minDigits) {
    constexpr int kMantissaBits = std::numeric_limits<double>::digits;
    int exponent = 0;
    auto mantissa = static_cast<uint64_t>(std::ldexp(std::frexp(value, &exponent), kMantissaBits));
    std::vector<int> digits;  // The lowest first.
    for (; mantissa != 0; mantissa /= 10)
        digits.push_back(static_cast<int>(mantissa % 10));

    for (int step = kMantissaBits; step < exponent; ++step) {
        int carry = 0;
        for (int& digit : digits) {
            const int doubled = digit * 2 + carry;
            digit = doubled % 10;
            carry = doubled / 10;
        }
        if (carry != 0)
            digits.push_back(carry);
    }
    digits.resize(std::max<size_t>(digits.size(), std::clamp(minDigits, 0, kDoubleRoom)));

    NQString text;
    std::for_each(digits.rbegin(), digits.rend(), [&](int digit) { text += static_cast<wchar_t>(L'0' + digit); });
    return text;
}

// The value digits / 10^places.
struct Decimals {
    int64_t digits = 0;
    int places = 0;
    bool carries = false;  // Rounding has reached the next whole number.
};

int64_t IntegerPowerOfTen(int exponent) {
    return static_cast<int64_t>(kPowersOfTen[exponent]);
}

// Rounds half up, and leaves no trailing zero unless asked to pad.
Decimals RoundFraction(double fraction, int precision, bool padZeros) {
    Decimals result;
    double scaled = fraction;
    while (scaled != std::trunc(scaled) && result.places <= precision)
        scaled = fraction * kPowersOfTen[++result.places];
    result.digits = static_cast<int64_t>(scaled);

    if (result.places > precision) {
        result.digits = (result.digits + 5) / 10;
        result.places = precision;
    }
    if (result.digits >= IntegerPowerOfTen(result.places)) {
        result.carries = true;
        result.digits = 0;
    }
    if (padZeros) {
        result.digits *= IntegerPowerOfTen(precision - result.places);
        result.places = precision;
    }
    for (; !padZeros && result.places > 0 && result.digits % 10 == 0; --result.places)
        result.digits /= 10;
    return result;
}

}  // namespace

// Found on first use; a race only makes two threads look. A static with an initializer that runs would take the C++
// runtime's guard, whose first use has the threading library keep a record of the calling thread, with two handles,
// after the module has been unloaded: the player's thread gets here first.
wchar_t NQDecimalSeparator() {
    static constinit std::atomic<wchar_t> separator = 0;
    if (const wchar_t known = separator.load(std::memory_order_relaxed))
        return known;
    constexpr double kSample = 1.1;  // Written "1.1" or "1,1": the separator is the second character.
    wchar_t sample[15] = {};
    std::swprintf(sample, std::size(sample), L"%.1f", kSample);
    const wchar_t found = sample[1] == L',' ? L',' : L'.';
    separator.store(found, std::memory_order_relaxed);
    return found;
}

void NQInt64ToText(wchar_t* out, int outSize, int* position, int64_t value, int minDigits, int radix, uint32_t flags) {
    IntegerWriter writer(out, outSize, position, radix, flags);
    if (!writer.CanWrite())
        return;
    if (value < 0)
        writer.Write(L"-", -static_cast<uint64_t>(value), minDigits);
    else
        writer.Write(value > 0 && (flags & kNumberPlusSign) ? L"+" : L"", value, minDigits);
}

void NQUInt64ToText(wchar_t* out, int outSize, int* position, uint64_t value, int minDigits, int radix,
                    uint32_t flags) {
    IntegerWriter writer(out, outSize, position, radix, flags & ~(kNumberGrouped | kNumberOrdinal));
    if (writer.CanWrite())
        writer.Write(flags & kNumberPlusSign ? L"+" : L"", value, minDigits);
}

NQString NQNumberToText(uint32_t value, int radix) {
    return IntegerText(value, kIntegerRoom, 0, radix);
}

NQString::NQString(int32_t value) : NQString(int64_t{value}) {}

NQString::NQString(int64_t value) : NQString(IntegerText(value, kIntegerRoom, 0, 10)) {}

void NQString::SetInt64(int64_t value, int32_t minDigits, int32_t radix) {
    *this = IntegerText(value, kPaddedIntegerRoom, minDigits, radix);
}

void NQString::SetDouble(double value, int32_t precision, bool padZeros, int32_t minIntDigits, uint32_t flags) {
    if (!std::isfinite(value))
        return SetText(L"?");
    const double magnitude = std::abs(value);
    const double whole = std::trunc(magnitude);
    const bool wholeOnly = whole == magnitude && (!padZeros || precision == kShortest);
    if (precision < 0 || precision > kMaxFractionDigits)
        precision = kMaxFractionDigits;
    const Decimals decimals = wholeOnly ? Decimals() : RoundFraction(magnitude - whole, precision, padZeros);

    Empty();
    if (value < 0 || (flags & kDoublePlusSign))
        AppendChar(value < 0 ? L'-' : L'+');
    if (whole >= 0x1p63)
        *this += HugeIntegerText(whole, minIntDigits);
    else if (whole > 0 || decimals.carries || wholeOnly || !(flags & kDoubleOmitZero))
        *this +=
            IntegerText(static_cast<int64_t>(whole) + decimals.carries, kDoubleRoom - GetLength(), minIntDigits, 10);

    if (decimals.places > 0 && GetLength() <= kLongestTextBeforeFraction) {
        AppendChar(flags & kDoublePoint ? L'.' : NQDecimalSeparator());
        *this += IntegerText(decimals.digits, kIntegerRoom, decimals.places, 10);
    }
}
