// The formatter of every message and log line. It looks like printf but is not:
//
//   %d %i %u %x %X   a width pads with zeros ("% 5d" with blanks); a precision stands in for a missing width
//   %h  %p           "0x" and at least 8 hexadecimal digits; at least 16 digits without a prefix
//   %s %S            any kind of text; a width CUTS it
//   %f               the shortest form, or exactly the precision; the separator is the locale's
//   %c  %%           one code unit; a percent sign
//
// Any other conversion prints its own letter. A missing or mistyped argument gives 0 or nothing.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "core/text/nq_string.h"

// One tagged argument. It refers to a text and does not copy it.
struct NQFormatArg {
    enum class Type : uint32_t { None = 0, NarrowText = 1, WideText = 2, String = 3, Integer = 4, Double = 5 };

    NQFormatArg() = default;
    NQFormatArg(const char* utf8) : type(Type::NarrowText), narrowText(utf8) {}
    NQFormatArg(const wchar_t* text) : type(Type::WideText), wideText(text) {}
    NQFormatArg(const NQString& text) : type(Type::String), string(&text) {}
    NQFormatArg(const void* pointer) : type(Type::Integer), integer(reinterpret_cast<intptr_t>(pointer)) {}

    template <class T>
    requires std::integral<T> || std::is_enum_v<T> NQFormatArg(T value)
        : type(Type::Integer), integer(static_cast<int64_t>(value)) {}

    template <std::floating_point T>
    NQFormatArg(T value) : type(Type::Double), real(value) {}

    Type type = Type::None;
    union {
        int64_t integer = 0;
        double real;
        const char* narrowText;
        const wchar_t* wideText;
        const NQString* string;
    };
};

// Appends the formatted text to `out`.
void NQFormatArgs(const wchar_t* format, const NQFormatArg* const* args, int count, NQString* out);

// The records of an argument list, and the array of pointers to them that NQFormatArgs and the logger take.
template <size_t Count>
class NQFormatArgList {
public:
    template <class... Args>
    explicit NQFormatArgList(const Args&... args) : m_records{NQFormatArg(args)...} {
        for (size_t i = 0; i != Count; ++i)
            m_pointers[i] = &m_records[i];
    }
    NQFormatArgList(const NQFormatArgList&) = delete;
    NQFormatArgList& operator=(const NQFormatArgList&) = delete;

    [[nodiscard]] const NQFormatArg* const* GetData() const { return m_pointers.data(); }
    [[nodiscard]] int GetCount() const { return Count; }

private:
    std::array<NQFormatArg, Count> m_records;
    std::array<const NQFormatArg*, Count> m_pointers;
};

// NQFormat(L"%d %s", 3, name)
template <class... Args>
[[nodiscard]] NQString NQFormat(const wchar_t* format, const Args&... args) {
    const NQFormatArgList<sizeof...(Args)> list(args...);
    NQString text;
    NQFormatArgs(format, list.GetData(), list.GetCount(), &text);
    return text;
}

// "1 match", "2 matches", in the user's language. Defined by the runtime, which reaches the translator.
[[nodiscard]] NQString NQFormatMatchCount(int64_t count);
