#include "core/convert/format.h"

#include <algorithm>
#include <cwchar>
#include <span>

#include "core/convert/encoding.h"
#include "core/convert/numbers.h"

namespace {

using Type = NQFormatArg::Type;

constexpr int kNotGiven = -1;
constexpr int kNumberRoom = 32;
constexpr int kHexDigitsOf32Bits = 8;
constexpr int kHexDigitsOf64Bits = 16;

struct Conversion {
    uint32_t flags = 0;
    int width = kNotGiven;
    int precision = kNotGiven;
    wchar_t letter = 0;  // Zero when the format ends first.

    [[nodiscard]] int GetMinDigits() const { return width != kNotGiven ? width : precision; }
};

bool Skip(const wchar_t*& format, wchar_t c) {
    return *format == c && ++format;
}

int ReadCount(const wchar_t*& format, int valueIfNone) {
    const wchar_t* digits = format;
    while (*format >= L'0' && *format <= L'9')
        ++format;
    return format == digits ? valueIfNone : NQTextToInt(digits);
}

// All integers travel as 64 bits, so a size says nothing.
void SkipSize(const wchar_t*& format, std::wstring_view size, const wchar_t* lettersThatTakeIt) {
    if (std::wcsncmp(format, size.data(), size.size()) != 0)
        return;
    if (const wchar_t letter = format[size.size()]; letter != 0 && std::wcschr(lettersThatTakeIt, letter))
        format += size.size();
}

// Reads what follows a percent sign.
Conversion ReadConversion(const wchar_t*& format) {
    Conversion conversion;
    if (Skip(format, L' '))
        conversion.flags = kNumberBlankPadded;
    conversion.width = ReadCount(format, kNotGiven);
    if (Skip(format, L'.'))
        conversion.precision = ReadCount(format, 0);
    SkipSize(format, L"I64", L"du");
    SkipSize(format, L"l", L"dsxu");
    if (*format != 0)
        conversion.letter = *format++;
    return conversion;
}

class Formatter {
public:
    explicit Formatter(std::span<const NQFormatArg* const> args) : m_args(args) {}

    NQString Format(const wchar_t* format) {
        while (*format != 0) {
            const size_t literal = std::wcscspn(format, L"%");
            m_text.Append({format, literal});
            format += literal;
            if (Skip(format, L'%'))
                Convert(ReadConversion(format));
        }
        return m_text;
    }

private:
    void Convert(const Conversion& conversion) {
        const uint32_t flags = conversion.flags;
        switch (conversion.letter) {
        case 0:
            return;
        case L's':
        case L'S':
            return AppendText(NextArg(), conversion.width == kNotGiven ? INT32_MAX : conversion.width);
        case L'c':
            return AppendCodeUnit(NextInteger());
        case L'd':
        case L'i':
            return AppendNumber(NQInt64ToText, NextInteger(), conversion.GetMinDigits(), 10, flags);
        case L'u':
            return AppendNumber(NQUInt64ToText, NextInteger(), conversion.GetMinDigits(), 10, flags);
        case L'x':
            return AppendHex(conversion.GetMinDigits(), flags | kNumberLowerCase);
        case L'X':
            return AppendHex(conversion.GetMinDigits(), flags);
        case L'h':
            return AppendHex(std::max(conversion.width, kHexDigitsOf32Bits), flags | kNumberHexPrefix);
        case L'p':
            return AppendHex(std::max(conversion.width, kHexDigitsOf64Bits), flags);
        case L'f':
            return AppendDouble(NextArg(), conversion);
        default:
            return m_text.AppendChar(conversion.letter);
        }
    }

    NQFormatArg NextArg() {
        const NQFormatArg* arg = m_next < m_args.size() ? m_args[m_next++] : nullptr;
        return arg ? *arg : NQFormatArg();
    }

    int64_t NextInteger() {
        const NQFormatArg arg = NextArg();
        return arg.type == Type::Integer ? arg.integer : 0;
    }

    void AppendText(const NQFormatArg& arg, int limit) {
        if (arg.type == Type::String)
            m_text.Append(arg.string->View().substr(0, limit));
        else if (arg.type == Type::WideText && arg.wideText)
            m_text.Append({arg.wideText, ::wcsnlen(arg.wideText, limit)});
        else if (arg.type == Type::NarrowText && arg.narrowText)
            AppendUtf8(reinterpret_cast<const uint8_t*>(arg.narrowText), limit);
        else if (arg.type == Type::WideText || arg.type == Type::NarrowText)
            m_text += L"(null)";
    }

    void AppendUtf8(const uint8_t* bytes, int limit) {
        const int start = m_text.GetLength();
        const int end = start + NQUtf8CharCount(bytes, limit);
        NQUtf8ToWideInto(bytes, limit, m_text.GetBuffer(end) + start);
        m_text.ReleaseBuffer(end);
    }

    void AppendCodeUnit(int64_t value) {
        if (value > 0 && value <= UINT16_MAX)
            m_text.AppendChar(static_cast<wchar_t>(value));
    }

    void AppendNumber(auto write, int64_t value, int minDigits, int radix, uint32_t flags) {
        wchar_t digits[kNumberRoom];
        int length = 0;
        write(digits, kNumberRoom, &length, value, minDigits, radix, flags);
        m_text.AppendBuffer(digits, length);
    }

    void AppendHex(int minDigits, uint32_t flags) {
        int64_t value = NextInteger();
        if (value >> 32 == -1 && minDigits <= kHexDigitsOf32Bits)  // A negative 32-bit number, such as an HRESULT.
            value = static_cast<uint32_t>(value);
        AppendNumber(NQUInt64ToText, value, minDigits, 16, flags);
    }

    void AppendDouble(const NQFormatArg& arg, const Conversion& conversion) {
        const bool hasPrecision = conversion.precision != kNotGiven;
        NQString number;
        number.SetDouble(arg.type == Type::Double ? arg.real : 0.0,
                         hasPrecision ? conversion.precision : NQString::kShortest, hasPrecision, conversion.width);
        m_text += number;
    }

    std::span<const NQFormatArg* const> m_args;
    size_t m_next = 0;
    NQString m_text;
};

}  // namespace

void NQFormatArgs(const wchar_t* format, const NQFormatArg* const* args, int count, NQString* out) {
    *out += Formatter({args, static_cast<size_t>(std::max(count, 0))}).Format(NQTextOrEmpty(format));
}

NQString NQString::FromPointer(const void* pointer) {
    return NQFormat(L"%p", pointer);
}
