#include "core/convert/encoding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <string>

#include "core/convert/byte_buffer.h"
#include "core/text/nq_string.h"
#include "nq/win32.h"

namespace {

using namespace std::string_view_literals;

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr wchar_t kSwappedMark16 = 0xFFFE;
constexpr uint32_t kSwappedMark32 = 0xFFFE0000;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

constexpr int kTerminatorBytes = 8;  // Ends a text of any encoding, even one cut in the middle of a unit.
constexpr int kTerminatorSlack = 16384;

struct Utf8Sequence {
    wchar_t codeUnit;
    int length;
};

// Reads no further than `available` bytes, nor past a zero byte.
Utf8Sequence DecodeUtf8(const uint8_t* bytes, size_t available) {
    const uint8_t lead = bytes[0];
    const int length = std::countl_one(lead);
    if (length < 2 || length > 4 || static_cast<size_t>(length) > available)
        return {lead, 1};
    uint32_t value = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return {lead, 1};
        value = value << 6 | (bytes[i] & 0x3F);
    }
    return {length == 4 ? L'?' : static_cast<wchar_t>(value), length};
}

template <class Visit>
void ForEachCodeUnit(const uint8_t* bytes, int count, Visit visit) {
    for (size_t left = count < 0 ? SIZE_MAX : count; bytes && left > 0 && *bytes != 0;) {
        const Utf8Sequence sequence = DecodeUtf8(bytes, left);
        visit(sequence.codeUnit);
        bytes += sequence.length;
        left -= sequence.length;
    }
}

int Utf8Length(wchar_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

std::wstring_view TextOf(const wchar_t* text, int length) {
    return text && length >= 0 ? std::wstring_view(text, length) : NQTextOrEmpty(text);
}

// Well-formed multi-byte sequences and nothing else speak for UTF-8, a zero byte for a wide encoding.
NQEncoding GuessEncoding(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find_last_not_of('\0') + 1);
    bool hasSequence = false;
    bool hasStrayByte = false;
    while (!bytes.empty() && bytes.front() != 0) {
        const Utf8Sequence sequence = DecodeUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        hasSequence |= sequence.length > 1;
        hasStrayByte |= sequence.length == 1 && sequence.codeUnit >= 0x80;
        bytes.remove_prefix(sequence.length);
    }
    if (hasSequence && !hasStrayByte)
        return NQEncoding::Utf8;
    if (bytes.empty())
        return NQEncoding::Ansi;
    return bytes.starts_with("\0\0\0"sv) ? NQEncoding::Utf32 : NQEncoding::Utf16;
}

NQEncoding DetectEncoding(std::string_view bytes) {
    // The longer marks come first: that of UTF-32 begins with that of UTF-16.
    constexpr std::pair<std::string_view, NQEncoding> kMarks[] = {
        {"\xFF\xFE\0\0"sv, NQEncoding::Utf32}, {"\0\0\xFE\xFF"sv, NQEncoding::Utf32}, {"\xFF\xFE", NQEncoding::Utf16},
        {"\xFE\xFF", NQEncoding::Utf16},       {kUtf8Mark, NQEncoding::Utf8SkipMark},
    };
    for (const auto& [mark, encoding] : kMarks) {
        if (bytes.starts_with(mark))
            return encoding;
    }
    return GuessEncoding(bytes);
}

}  // namespace

NQNarrowText NQWideToAnsi(const wchar_t* text) {
    if (!text)
        return nullptr;
    // Best fitting would turn look-alikes into real "<" and quotation marks after a text was escaped.
    const DWORD flags = ::GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = ::WideCharToMultiByte(CP_ACP, flags, text, -1, nullptr, 0, nullptr, nullptr);
    auto bytes = std::make_unique<char[]>(size);
    if (size == 0 || ::WideCharToMultiByte(CP_ACP, flags, text, -1, bytes.get(), size, nullptr, nullptr) == 0)
        return nullptr;
    return bytes;
}

// The round trip is the test, since the UTF-8 code page takes no question about its default character.
bool NQCodePageHolds(uint32_t codePage, wchar_t unit) {
    constexpr int kLongestCharacter = 8;  // Bytes, as a code page with shift sequences may need.
    char bytes[kLongestCharacter];
    wchar_t back = 0;
    const int length = ::WideCharToMultiByte(codePage, 0, &unit, 1, bytes, kLongestCharacter, nullptr, nullptr);
    return length > 0 && ::MultiByteToWideChar(codePage, 0, bytes, length, &back, 1) == 1 && back == unit;
}

NQNarrowText NQWideToUtf8(const wchar_t* text, int length) {
    if (!text)
        return nullptr;
    size_t size = 1;
    for (const wchar_t c : TextOf(text, length))
        size += Utf8Length(c);
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    NQWideToUtf8Into(text, reinterpret_cast<uint8_t*>(bytes.get()), length);
    return bytes;
}

void NQWideToUtf8Into(const wchar_t* text, uint8_t* out, int length) {
    constexpr uint8_t kLeadBits[] = {0x00, 0xC0, 0xE0};
    for (const wchar_t c : TextOf(text, length)) {
        int following = Utf8Length(c) - 1;
        *out++ = static_cast<uint8_t>(kLeadBits[following] | c >> 6 * following);
        while (following-- > 0)
            *out++ = static_cast<uint8_t>(0x80 | (c >> 6 * following & 0x3F));
    }
    *out = 0;
}

int NQUtf8CharCount(const uint8_t* bytes, int count) {
    int codeUnits = 0;
    ForEachCodeUnit(bytes, count, [&](wchar_t) { ++codeUnits; });
    return codeUnits;
}

void NQUtf8ToWideInto(const uint8_t* bytes, int count, wchar_t* out) {
    ForEachCodeUnit(bytes, count, [&](wchar_t c) { *out++ = c; });
    *out = 0;
}

void NQString::SetText(const wchar_t* text, bool byteOrderMark) {
    text = NQTextOrEmpty(text);
    const bool swapped = byteOrderMark && *text == kSwappedMark16;
    if (swapped || (byteOrderMark && *text == kByteOrderMark))
        ++text;
    const int32_t length = NQTextLength(text);
    SetBuffer(text, length);
    if (swapped) {
        for (wchar_t& c : std::span(GetBuffer(length), length))
            c = __builtin_bswap16(c);
        ReleaseBuffer(length);
    }
}

void NQString::SetAnsi(const char* text) {
    if (!text || !*text)
        return Empty();
    const auto size = static_cast<int32_t>(std::strlen(text));
    ReleaseBuffer(::MultiByteToWideChar(CP_ACP, 0, text, size, GetBuffer(size, true, false), size));
}

void NQString::SetUtf8(const char* bytes) {
    const auto* utf8 = reinterpret_cast<const uint8_t*>(bytes);
    const int32_t length = NQUtf8CharCount(utf8);
    if (length == 0)
        return Empty();
    NQUtf8ToWideInto(utf8, -1, GetBuffer(length, true, false));
    ReleaseBuffer(length);
}

void NQString::SetUtf8FromString(const NQString& source) {
    const std::wstring_view codeUnits = source.View();
    const std::string lowBytes(codeUnits.begin(), codeUnits.end());
    SetUtf8(lowBytes.c_str());
}

void NQString::SetUtf32(const uint32_t* text) {
    Empty();
    if (!text)
        return;
    const bool swapped = *text == kSwappedMark32;
    if (swapped || *text == kByteOrderMark)
        ++text;
    for (; *text != 0; ++text) {
        const uint32_t value = swapped ? __builtin_bswap32(*text) : *text;
        AppendChar(value <= UINT16_MAX ? static_cast<wchar_t>(value) : L'?');
    }
}

bool NQString::DecodeBytes(NQByteBuffer* bytes, NQEncoding encoding) {
    // The terminator goes behind the data, where the buffer's size does not count it.
    if (bytes->GetSize() >= INT32_MAX || !bytes->Reserve(kTerminatorBytes, true, kTerminatorSlack, false)) {
        Empty();
        return false;
    }
    const std::string_view data(reinterpret_cast<const char*>(bytes->GetData()), bytes->GetSize());
    switch (encoding == NQEncoding::Detect ? DetectEncoding(data) : encoding) {
    case NQEncoding::Utf8:
        SetUtf8(data.data());
        break;
    case NQEncoding::Utf8SkipMark:
        SetUtf8(data.data() + (data.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0));
        break;
    case NQEncoding::Utf16:
        SetText(reinterpret_cast<const wchar_t*>(data.data()), true);
        break;
    case NQEncoding::Utf32:
        SetUtf32(reinterpret_cast<const uint32_t*>(data.data()));
        break;
    default:
        SetAnsi(data.data());
    }
    return true;
}
