#pragma once

#include <compare>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/text/string_manager.h"

class NQByteBuffer;
class NQStringArray;
template <class T>
class NQNumberArray;

enum class NQCase : bool { Ignore, Match };

enum class NQEncoding : int32_t { Detect = 0, Ansi = 1, Utf8 = 2, Utf16 = 3, Utf8SkipMark = 5, Utf32 = 6 };

enum class NQRunKind : int32_t { Space = 1, Word = 2, Digits = 3, Other = 4 };

// Flags of NQString::SetDouble.
enum NQDoubleFlags : uint32_t {
    kDoublePoint = 1,  // "." whatever the locale.
    kDoublePlusSign = 2,
    kDoubleOmitZero = 4,  // ".5"
};

// Flags of NQString::XMLEscape; "&", "<" and ">" are always escaped.
enum NQXmlEscapeFlags : uint32_t {
    kEscapeApostrophe = 4,
    kEscapeQuote = 8,
    kEscapeControls = 16,
    kEscapeControlsAsQuestionMark = 32,
};

// Flags of NQString::FindBetween.
enum NQBetweenFlags : uint32_t {
    kBetweenIncludeMarkers = 1,
    kBetweenNested = 2,
    kBetweenToEndIfMissing = 4,
};

// The framework's text: UTF-16, reference counted, copied on write. It is one pointer, to the characters.
// Strings that share a block may live on different threads; one string object belongs to one thread at a time.
// Positions count code units, a failed search answers -1, and a null text is the empty text. An argument may point
// into the string that the call changes. An operation that changes nothing leaves the block shared.
class NQString {
public:
    static constexpr bool kRelocatable = true;
    static constexpr int32_t kShortest = -1;  // As a precision: as many decimals as the value needs.

    NQString() noexcept : m_text(NQStringGlobals::Get().GetNilString()) {}
    NQString(const NQString& other);
    NQString(NQString&& other) noexcept : NQString() { std::swap(m_text, other.m_text); }
    NQString(const wchar_t* text);
    explicit NQString(std::wstring_view text);
    explicit NQString(int32_t value);
    explicit NQString(int64_t value);
    ~NQString() { Release(Header()); }

    NQString& operator=(const NQString& other);
    NQString& operator=(const wchar_t* text);

    [[nodiscard]] static NQString FromPointer(const void* pointer);

    // Reading. Indexing goes through the conversion and may reach the terminator.
    [[nodiscard]] int32_t GetLength() const { return Header()->length; }
    [[nodiscard]] bool IsEmpty() const { return GetLength() == 0; }
    [[nodiscard]] const wchar_t* GetString() const { return m_text; }
    [[nodiscard]] std::wstring_view View() const { return {m_text, static_cast<size_t>(GetLength())}; }
    operator const wchar_t*() const { return m_text; }
    // Zero outside the text.
    [[nodiscard]] wchar_t GetAt(int32_t index) const { return index >= 0 && index < GetLength() ? m_text[index] : 0; }

    // Writing in place. GetBuffer makes this string the block's only owner, with room for `room` characters (-1: the
    // present length), and locks it until ReleaseBuffer (-1: up to the first zero).
    wchar_t* GetBuffer(int32_t room, bool exact = false, bool keep = true);
    void ReleaseBuffer(int32_t newLength = -1);
    // Makes room for a text of this length, so that appending up to it allocates nothing.
    void Reserve(size_t length);

    void Empty();
    void SetAt(int32_t index, wchar_t c);
    void SetBuffer(const wchar_t* characters, int32_t count);
    void SetText(const wchar_t* text, bool byteOrderMark = false);
    void AppendChar(wchar_t c);
    void AppendBuffer(const wchar_t* characters, int32_t count);
    void Append(std::wstring_view text) { AppendBuffer(text.data(), static_cast<int32_t>(text.size())); }
    NQString& operator+=(const NQString& other);
    NQString& operator+=(const wchar_t* text);
    NQString& operator+=(wchar_t c);
    // Both answer the length and ignore an index outside 0 to the length.
    int32_t InsertChar(int32_t index, wchar_t c);
    int32_t Insert(int32_t index, const wchar_t* text);

    // Comparing.
    [[nodiscard]] int32_t Compare(const wchar_t* text) const;
    [[nodiscard]] int32_t CompareNoCase(const wchar_t* text) const;
    [[nodiscard]] bool Equals(const wchar_t* text, NQCase letterCase) const;
    [[nodiscard]] bool EqualsNoCase(const wchar_t* text) const { return CompareNoCase(text) == 0; }
    // Zero when the string begins with the prefix.
    [[nodiscard]] int32_t ComparePrefix(const wchar_t* prefix, NQCase letterCase, int32_t valueIfEmpty = 0) const;
    [[nodiscard]] bool StartsWith(const wchar_t* prefix, NQCase letterCase = NQCase::Match) const {
        return ComparePrefix(prefix, letterCase) == 0;
    }
    [[nodiscard]] bool EndsWith(const wchar_t* suffix, NQCase letterCase = NQCase::Match) const;

    // Searching. Find and ReverseFind are exact; the marker searches ignore case and need the string service.
    [[nodiscard]] int32_t Find(wchar_t c, int32_t from = 0) const;
    [[nodiscard]] int32_t Find(const wchar_t* text, int32_t from = 0) const;
    [[nodiscard]] int32_t ReverseFind(wchar_t c) const;
    [[nodiscard]] int32_t FindLineEnd() const;
    bool FindBetween(int32_t* start, int32_t* end, const wchar_t* open, const wchar_t* close, int32_t from = 0,
                     uint32_t flags = 0) const;
    [[nodiscard]] NQString ExtractBetween(const wchar_t* open, const wchar_t* close, bool toEndIfMissing = false) const;
    // Gives the capture groups of the first match of an ECMAScript pattern, ignoring case.
    bool FindRegexMatches(const NQString& pattern, NQStringArray* captures) const;

    // Pieces; positions out of range are cut to the text.
    [[nodiscard]] NQString Left(int32_t count) const;
    [[nodiscard]] NQString Right(int32_t count) const;
    [[nodiscard]] NQString Mid(int32_t start) const;
    [[nodiscard]] NQString Mid(int32_t start, int32_t count) const;
    [[nodiscard]] NQString SpanExcluding(const NQString& set) const;
    [[nodiscard]] NQString AfterLastOf(const NQString& set) const;
    [[nodiscard]] NQString AfterLastChar(wchar_t c) const;
    void SplitWords(NQStringArray* runs, NQNumberArray<NQRunKind>* kinds) const;

    // Replaces all matches of all the searches in one pass and answers their number. The earliest match wins, and on
    // a tie the earlier search. Each becomes prefix + (the match itself with `keepMatch`, else its replacement) +
    // suffix.
    int32_t Replace(const wchar_t* const* searches, const wchar_t* const* replacements, int32_t count,
                    NQCase letterCase = NQCase::Match, bool keepMatch = false, const wchar_t* prefix = nullptr,
                    const wchar_t* suffix = nullptr);
    int32_t Replace(const wchar_t* search, const wchar_t* replacement, NQCase letterCase = NQCase::Match) {
        return Replace(&search, &replacement, 1, letterCase);
    }
    int32_t ReplaceChar(wchar_t from, wchar_t to);
    void ReplaceLineEnds(const NQString& lineEnd);
    int32_t RemoveChar(wchar_t c);
    int32_t RemoveComments();
    void DeleteLeftRight(int32_t left, int32_t right);
    // `pairs` holds `count` half-open ranges as start, end; sorted by start, and free to overlap.
    int32_t DeleteRanges(const int32_t* pairs, int32_t count);
    void MakeUpper();
    void MakeLower();
    void Trim();
    void TrimChars(const wchar_t* set);
    void TrimRightChars(const wchar_t* set);
    // "Name" becomes "Name (1)", and that "Name (2)".
    void IncrementNumberSuffix();

    // Folder paths.
    void AppendFolder(const NQString& folder);
    [[nodiscard]] NQString WithBackslash() const;
    [[nodiscard]] bool EndsWithBackslash() const;

    // Numbers.
    void SetInt64(int64_t value, int32_t minDigits = 0, int32_t radix = 10);
    void SetDouble(double value, int32_t precision = kShortest, bool padZeros = false, int32_t minIntDigits = 0,
                   uint32_t flags = 0);
    void SetNewGUID();

    // Encodings. UTF-8 here covers the Basic Multilingual Plane; a surrogate is a character like any other.
    void SetAnsi(const char* text);
    void SetUtf8(const char* bytes);
    void SetUtf8FromString(const NQString& source);
    void SetUtf32(const uint32_t* text);
    bool DecodeBytes(NQByteBuffer* bytes, NQEncoding encoding = NQEncoding::Detect);

    // Token chains: each text is stored as "(" length ":" text ")".
    void AppendToken(const wchar_t* text);
    [[nodiscard]] static bool IsToken(const wchar_t* at);
    bool ReadToken(int32_t* position, NQString* out) const;
    int32_t ReadIntToken(int32_t* position, int32_t defaultValue = 0) const;
    NQString PopToken(const wchar_t* defaultText = nullptr);

    // Escaping, in place.
    void XMLEscape(uint32_t options = 0);
    void XMLUnescape();
    void URLEncode();
    void URLDecode();
    void AppendURLEscaped(wchar_t c);

    // Whole text files. The path to load may be an internet address; saving writes ANSI without a mark.
    bool LoadFile(const wchar_t* path, NQEncoding encoding = NQEncoding::Detect);
    [[nodiscard]] bool SaveFile(const wchar_t* path) const;

private:
    [[nodiscard]] NQStringHeader* Header() const { return NQStringHeader::Of(m_text); }
    static void Release(NQStringHeader* header);
    [[nodiscard]] wchar_t* CloneText(INQStringManager& manager) const;
    [[nodiscard]] bool IsInBlock(const wchar_t* at) const;
    // Lets go of the present block and takes over one reference to that of `text`.
    void Adopt(wchar_t* text);
    void InsertBuffer(int32_t index, const wchar_t* characters, int32_t count);

    wchar_t* m_text;
};

static_assert(sizeof(NQString) == sizeof(void*));

[[nodiscard]] NQString operator+(const NQString& a, const NQString& b);
[[nodiscard]] NQString operator+(const NQString& a, const wchar_t* b);
[[nodiscard]] NQString operator+(const wchar_t* a, const NQString& b);

// Without these the conversion would compare addresses.
[[nodiscard]] inline bool operator==(const NQString& a, const NQString& b) {
    return a.View() == b.View();
}
[[nodiscard]] inline bool operator==(const NQString& a, const wchar_t* b) {
    return a.Compare(b) == 0;
}
[[nodiscard]] inline std::strong_ordering operator<=>(const NQString& a, const NQString& b) {
    return a.View() <=> b.View();
}

// h = h * 65599 + code unit, which the second lower-cases. Hash tables use the low 32 bits.
[[nodiscard]] uint32_t NQStringHash(const wchar_t* text);
[[nodiscard]] uint64_t NQStringHashNoCase(const wchar_t* text);

// Leaves exactly one backslash at the end of a path that is not empty.
void EnsureTrailingBackslash(NQString& path);

inline NQString::NQString(const NQString& other) : NQString() {
    NQStringHeader* header = other.Header();
    if (header->length == 0)
        return;
    if (header->manager != Header()->manager ||
        header->references.load(std::memory_order_relaxed) == NQStringHeader::kLocked) {
        m_text = other.CloneText(*Header()->manager);
        return;
    }
    header->references.fetch_add(1, std::memory_order_relaxed);
    m_text = other.m_text;
}

inline void NQString::Release(NQStringHeader* header) {
    const int32_t references = header->references.load(std::memory_order_relaxed);
    if (references == NQStringHeader::kPermanent)
        return;
    if (references == NQStringHeader::kLocked || header->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        header->manager->Free(header);
}

inline void NQString::AppendChar(wchar_t c) {
    NQStringHeader* header = Header();
    const int32_t length = header->length;
    if (header->references.load(std::memory_order_acquire) != 1 || length + 1 >= header->allocated) [[unlikely]] {
        InsertChar(length, c);
        return;
    }
    wchar_t* end = header->Characters() + length;
    end[0] = c;
    end[1] = 0;
    header->length = length + 1;
}

inline NQString& NQString::operator+=(wchar_t c) {
    AppendChar(c);
    return *this;
}
