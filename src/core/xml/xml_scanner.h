// Reads the pieces of an XML text where they lie. Every result refers into that text.
#pragma once

#include <optional>
#include <string_view>

#include "core/text/nq_string.h"

enum class NQXmlNodeKind {
    StartTag,
    EmptyElement,  // <a/>
    EndTag,
    Text,
    WhiteSpace,
    CData,
    ProcessingInstruction,
    Comment,
    DocumentType,
    Malformed,
};

struct NQXmlNode {
    NQXmlNodeKind kind;
    int start;
    int length;
    // What is wrong with a malformed node. It may have neither.
    const wchar_t* incorrect = nullptr;
    const wchar_t* unterminated = nullptr;

    [[nodiscard]] int GetEnd() const { return start + length; }
    [[nodiscard]] NQString GetErrorText() const;
};

inline constexpr std::wstring_view kXmlWhiteSpace = L" \t\n\r";
inline constexpr std::wstring_view kXmlCDataOpen = L"<![CDATA[";
inline constexpr std::wstring_view kXmlCDataClose = L"]]>";

// The node that starts at `start`, which lies inside the text. It is never empty.
[[nodiscard]] NQXmlNode NQScanXmlNode(std::wstring_view text, int start);

// The name in the start or end tag whose "<" is at `start`.
[[nodiscard]] std::wstring_view NQGetXmlTagName(std::wstring_view text, int start);

[[nodiscard]] bool NQXmlNamesEqual(std::wstring_view a, std::wstring_view b, NQCase nameCase);

// Resolves XML's own five entities and numeric references. NQString::XMLUnescape is the lenient one, for markup.
[[nodiscard]] NQString NQDecodeXmlEntities(std::wstring_view text);

// Walks the attributes of a start tag. Values may be quoted either way, unquoted or missing.
class NQXmlAttributeScanner {
public:
    struct Attribute {
        std::wstring_view name;
        std::wstring_view value;    // Not decoded. An attribute without a value has its own name.
        std::wstring_view written;  // The value with its quotation marks; without a value, nothing, after the name.
        bool hasValue;
    };

    explicit NQXmlAttributeScanner(std::wstring_view startTag);

    [[nodiscard]] std::optional<Attribute> Find(std::wstring_view name, NQCase nameCase);

    // After a failed Find: the place behind the tag's last name or value.
    [[nodiscard]] const wchar_t* GetEndOfLastToken() const { return m_rest.data(); }

private:
    [[nodiscard]] std::optional<Attribute> Next();
    [[nodiscard]] wchar_t Peek() const;
    std::wstring_view TakeToken(std::wstring_view delimiters);

    std::wstring_view m_rest;
};
