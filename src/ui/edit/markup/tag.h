#pragma once

#include <vector>

#include "core/text/nq_string.h"

// The tags that mean something. Any other is kept in the text and ignored.
constexpr wchar_t kTagBold[] = L"b";
constexpr wchar_t kTagItalic[] = L"i";
constexpr wchar_t kTagUnderline[] = L"u";
constexpr wchar_t kTagFont[] = L"font";
constexpr wchar_t kTagLink[] = L"a";
constexpr wchar_t kTagListItem[] = L"li";
constexpr wchar_t kTagField[] = L"f";

constexpr wchar_t kMarkupLineBreak[] = L"<br />";

// An opening tag. Names keep their case and are compared without regard to it.
class NQEditCtrlTag {
public:
    struct Attribute {
        NQString name;
        NQString value;
    };

    NQEditCtrlTag() = default;
    explicit NQEditCtrlTag(const NQString& name) : m_name(name) {}

    // Reads the tag that starts at the position, and moves past it. A ">" ends it even inside quotes.
    bool Parse(const wchar_t* text, int32_t& position);
    // Both are empty for a tag without a name.
    [[nodiscard]] NQString WriteOpenTag() const;
    [[nodiscard]] NQString WriteCloseTag() const;

    [[nodiscard]] const NQString& GetName() const { return m_name; }
    [[nodiscard]] bool Is(const wchar_t* name) const { return m_name.EqualsNoCase(name); }
    // Where its "<" was read; -1 for a tag that was not.
    [[nodiscard]] int32_t GetStart() const { return m_start; }

    void AddAttribute(const NQString& name, const NQString& value) { m_attributes.push_back({name, value}); }
    // The value of the last attribute of that name; empty without one.
    [[nodiscard]] NQString GetAttribute(const wchar_t* name) const;

private:
    void ParseAttributes(const wchar_t* text, int32_t& position);

    NQString m_name;
    std::vector<Attribute> m_attributes;
    int32_t m_start = -1;
};
