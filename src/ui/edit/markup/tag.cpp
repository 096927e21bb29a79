#include "ui/edit/markup/tag.h"

#include <algorithm>

namespace {

constexpr wchar_t kTagOpen = L'<';
constexpr wchar_t kTagEnd = L'>';
constexpr wchar_t kQuote = L'"';
constexpr wchar_t kBlank = L' ';

// Where the position stops after each character of an attribute; the caller then steps over ">".
class AttributeReader {
public:
    AttributeReader(NQEditCtrlTag& tag, const wchar_t* text) : m_tag(tag), m_text(text) {}

    void Read(int32_t& position) {
        while (m_text[position] != 0) {
            if (m_inValue)
                ReadValueCharacter(position);
            else
                ReadNameCharacter(position);
            if (m_text[position] == kTagEnd)
                break;
        }
        // A value that the end of the tag cuts short still counts; a name without "=" does not.
        if (m_inValue)
            Finish();
    }

private:
    void ReadNameCharacter(int32_t& position) {
        const wchar_t c = m_text[position++];
        if (c == L'=') {
            m_inValue = true;
            m_quoted = m_text[position] == kQuote;
            if (m_quoted)
                ++position;
        } else if (c != kBlank || !m_name.IsEmpty()) {
            m_name += c;
        }
    }

    void ReadValueCharacter(int32_t& position) {
        const wchar_t c = m_text[position++];
        if (c == (m_quoted ? kQuote : kBlank))
            Finish();
        else
            m_value += c;
    }

    void Finish() {
        m_tag.AddAttribute(m_name, m_value);
        m_name.Empty();
        m_value.Empty();
        m_inValue = false;
    }

    NQEditCtrlTag& m_tag;
    const wchar_t* m_text;
    NQString m_name;
    NQString m_value;
    bool m_inValue = false;
    bool m_quoted = false;
};

}  // namespace

bool NQEditCtrlTag::Parse(const wchar_t* text, int32_t& position) {
    if (text[position] != kTagOpen)
        return false;
    m_start = position++;
    const int32_t nameStart = position;
    while (text[position] != 0 && text[position] != kBlank && text[position] != kTagEnd)
        ++position;
    m_name.SetBuffer(text + nameStart, position - nameStart);
    if (text[position] != kTagEnd)
        ParseAttributes(text, position);
    if (text[position] == kTagEnd)
        ++position;
    return true;
}

void NQEditCtrlTag::ParseAttributes(const wchar_t* text, int32_t& position) {
    AttributeReader(*this, text).Read(position);
}

NQString NQEditCtrlTag::WriteOpenTag() const {
    if (m_name.IsEmpty())
        return {};
    NQString markup;
    markup += kTagOpen;
    markup += m_name;
    for (const Attribute& attribute : m_attributes) {
        markup += kBlank;
        markup += attribute.name;
        markup += L"=\"";
        markup += attribute.value;
        markup += kQuote;
    }
    markup += kTagEnd;
    return markup;
}

NQString NQEditCtrlTag::WriteCloseTag() const {
    if (m_name.IsEmpty())
        return {};
    return L"</" + m_name + L">";
}

NQString NQEditCtrlTag::GetAttribute(const wchar_t* name) const {
    const auto found = std::find_if(m_attributes.rbegin(), m_attributes.rend(),
                                    [&](const Attribute& attribute) { return attribute.name.EqualsNoCase(name); });
    return found == m_attributes.rend() ? NQString() : found->value;
}
