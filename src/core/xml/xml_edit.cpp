// The edits. Each replaces one range of the text and then brings the index in line with it.

#include <algorithm>
#include <bit>
#include <cwchar>

#include "core/convert/format.h"
#include "core/xml/xml_document.h"
#include "core/xml/xml_scanner.h"

namespace {

constexpr uint32_t kTextEscapes = kEscapeControls | kEscapeControlsAsQuestionMark;
constexpr uint32_t kValueEscapes = kTextEscapes | kEscapeQuote | kEscapeApostrophe;

NQString Escaped(NQString text, uint32_t options) {
    text.XMLEscape(options);
    return text;
}

NQString CDataSection(NQString text) {
    // A closing mark inside the text would end the section early, so it is split over two
    // sections: "]]" ends the first and ">" begins the second. GetDataAt joins them again.
    text.Replace(L"]]>", L"]]]]><![CDATA[>");
    return NQFormat(L"<![CDATA[%s]]>", text);
}

struct ElementText {
    NQString startTag;
    NQString content;
    NQString endTag;
};

ElementText WriteElement(const wchar_t* name, const NQString& text, uint32_t flags) {
    // Without an end tag the recorded length is 0, which tells SetContent later that it has to add
    // one.
    if (text.IsEmpty()) {
        const wchar_t* closing = flags & NQXmlDocument::kAddBlankBeforeSlash ? L" />" : L"/>";
        return {NQFormat(L"<%s%s", name, flags & NQXmlDocument::kAddUnended ? L">" : closing), {}, {}};
    }
    const uint32_t escapes = flags & NQXmlDocument::kAddEscapingQuotes ? kValueEscapes : kTextEscapes;
    const NQString content = flags & NQXmlDocument::kAddAsCData ? CDataSection(text) : Escaped(text, escapes);
    return {NQFormat(L"<%s>", name), content, NQFormat(L"</%s>", name)};
}

}  // namespace

bool NQXmlDocument::AddElem(const wchar_t* name, const wchar_t* text, uint32_t flags) {
    const bool asChild = flags & kAddAsChild;
    // Refused before the text is touched. An unended element cannot take a text, since the index
    // gives it no content.
    if (!name || !*name || (asChild && m_current == 0) || ((flags & kAddUnended) && text && *text))
        return false;
    const int parent = asChild ? m_current : m_parent;
    const int neighbour = asChild ? m_child : m_current;

    const auto [startTag, content, endTag] = WriteElement(name, text, flags);
    const NQString markup = startTag + content + endTag;
    const NQString lineBreak = flags & kAddWithoutLineBreaks ? L"" : L"\r\n";
    int start = 0;
    int follower = 0;
    // A parent with no content has no children and may lack an end tag, which SetContent then
    // adds. If it is an "a" of 4 characters at offset 0, closed by "/>", its start tag shrinks to
    // 3, and the new element starts at 5, behind the line break.
    if (parent != 0 && m_elements[parent].GetContentLength() == 0) {
        SetContent(parent, lineBreak + markup + lineBreak);
        start = m_elements[parent].GetContentStart() + lineBreak.GetLength();
    } else {
        // The insert point and the follower are read from the index while it still matches the
        // text, so both come before Splice. Grow then moves the follower and everything behind it.
        start = FindInsertPoint(parent, neighbour, flags);
        follower = FindFollower(parent, neighbour, flags);
        m_elements.Grow(parent, follower, Splice(start, 0, markup + lineBreak));
    }

    const int index = m_elements.Append({.start = start,
                                         .length = markup.GetLength(),
                                         .startTagLength = startTag.GetLength(),
                                         .endTagLength = endTag.GetLength(),
                                         .unended = (flags & kAddUnended) != 0,
                                         .level = parent == 0 ? 0 : m_elements[parent].level + 1});
    // Linked before SetCursor, which reads the new element's parent.
    m_elements.Link(index, parent, follower);
    SetCursor(asChild ? parent : index, asChild ? index : 0);
    return true;
}

// The sibling in front of which a new element goes; 0 when it goes last.
int NQXmlDocument::FindFollower(int parent, int neighbour, uint32_t flags) const {
    // Has to choose the same place as FindInsertPoint, or the order of the links would differ from
    // that of the text.
    if (flags & kAddBefore)
        return neighbour != 0 ? neighbour : m_elements[parent].firstChild;
    return neighbour != 0 ? m_elements[neighbour].next : 0;
}

int NQXmlDocument::FindInsertPoint(int parent, int neighbour, uint32_t flags) const {
    const NQXmlElement& container = m_elements[parent];
    int point = container.GetContentStart() + (flags & kAddBefore ? 0 : container.GetContentLength());
    if (neighbour != 0)
        point = flags & kAddBefore ? m_elements[neighbour].start : m_elements[neighbour].GetEnd();
    if (flags & kAddWithoutLineBreaks)
        return point;

    // The line break that ends the previous element stays with it.
    const size_t next = m_text.View().find_first_not_of(kXmlWhiteSpace, point);
    if (next == std::wstring_view::npos)
        return m_text.GetLength();
    // In front of markup the white space is skipped: behind a sibling that ends in a line break,
    // the new element goes two characters on and gets its own line. In front of text the point
    // stays, so the text keeps its leading white space.
    return m_text[next] == L'<' ? static_cast<int>(next) : point;
}

bool NQXmlDocument::SetAttribAt(int index, const wchar_t* name, const wchar_t* value) {
    if (!m_elements.IsElement(index) || m_current == 0 || !name || !*name)
        return false;
    NQXmlAttributeScanner scanner(StartTagOf(index));
    const auto attribute = scanner.Find(name, m_nameCase);
    // A new attribute replaces the empty stretch behind the last token of the tag.
    const std::wstring_view old =
        attribute ? attribute->written
                  : std::wstring_view(scanner.GetEndOfLastToken(), 0);  // NOLINT(bugprone-string-constructor)

    NQString replacement = NQFormat(L"\"%s\"", Escaped(value, kValueEscapes));
    if (!attribute)
        replacement = NQFormat(L" %s=%s", name, replacement);
    else if (!attribute->hasValue)
        replacement = L"=" + replacement;

    // The offset is worked out before Splice, which may move the buffer and leave `old` dangling.
    // Adding n="v" with its leading blank makes a tag of 4 characters 10 long.
    const int difference =
        Splice(static_cast<int>(old.data() - m_text.GetString()), static_cast<int>(old.size()), replacement);
    // The start tag and the whole element grow alike, so the content length stays the same while
    // all children move.
    m_elements[index].startTagLength += difference;
    m_elements.Grow(index, m_elements[index].firstChild, difference);
    return true;
}

bool NQXmlDocument::SetDataAt(int index, const wchar_t* text) {
    if (!m_elements.IsElement(index) || m_elements[index].firstChild != 0)
        return false;
    SetContent(index, Escaped(text, kTextEscapes));
    return true;
}

// For an element without children. One that has no end tag gets one.
void NQXmlDocument::SetContent(int index, const NQString& content) {
    NQXmlElement& element = m_elements[index];
    if (element.endTagLength > 0) {
        m_elements.Grow(index, 0, Splice(element.GetContentStart(), element.GetContentLength(), content));
        return;
    }
    // Built before Splice, since NameOf reads the name from the text.
    const NQString endTag = NQFormat(L"</%s>", NQString(NameOf(index)));
    const int closing = element.unended ? 1 : 2;  // ">" or "/>"
    // The closing characters give way to ">", the content and the end tag. For an "a" of 4
    // characters that gets the content "x", 6 characters replace 2: the length becomes 8, of which
    // the start tag takes 3, the end tag 4 and the content 1.
    m_elements.Grow(index, 0, Splice(element.GetEnd() - closing, closing, L">" + content + endTag));
    element.startTagLength -= closing - 1;
    element.endTagLength = endTag.GetLength();
    element.unended = false;
}

// Until the caller hands the answer to Grow, the index still describes the old text.
int NQXmlDocument::Splice(int start, int length, const NQString& replacement) {
    const int oldLength = m_text.GetLength();
    const int difference = replacement.GetLength() - length;
    // A long string grows in even steps; asking for doubling ones keeps the writing of a large document linear.
    const uint64_t room = std::bit_ceil(m_text.View().size() + std::max(difference, 0) + 1) - 1;
    // A text of 100 characters that grows by 20 asks for room for 127, one less than the next
    // power of two above 120.
    wchar_t* range = m_text.GetBuffer(static_cast<int>(std::min<uint64_t>(room, INT32_MAX))) + start;
    // The tail moves first, or a longer replacement would overwrite it. The two ranges can
    // overlap, hence wmemmove.
    std::wmemmove(range + length + difference, range + length, oldLength - start - length);
    std::ranges::copy(replacement.View(), range);
    m_text.ReleaseBuffer(oldLength + difference);
    m_modified = true;
    return difference;
}
