// Parsing, the cursor, and reading.

#include "core/xml/xml_document.h"

#include <algorithm>
#include <utility>

#include "core/xml/xml_parser.h"
#include "core/xml/xml_scanner.h"

namespace {

std::wstring_view CDataContent(std::wstring_view section) {
    // The closing mark goes first. substr throws for a start beyond the end, so the opening mark
    // is capped at what is left: a section of 13 characters around one letter shrinks to 10, then
    // to 1.
    section.remove_suffix(kXmlCDataClose.size());
    return section.substr(std::min(kXmlCDataOpen.size(), section.size()));
}

}  // namespace

void NQXmlDocument::SetText(const NQString& text) {
    m_text = text;
    m_error.Empty();
    m_elements.Reset(m_text.GetLength());
    m_modified = false;
    SetCursor(0, 0);
}

bool NQXmlDocument::ParseDoc() {
    SetCursor(0, 0);
    const NQXmlParseResult result = NQParseXml(m_text.View(), m_nameCase, m_elements);
    if (!m_error.IsEmpty() && !result.error.IsEmpty())
        m_error += L", ";
    m_error += result.error;
    return result.wellFormed;
}

void NQXmlDocument::Empty() {
    SetText({});
    ParseDoc();
}

void NQXmlDocument::SetCursor(int current, int child) {
    // Ties the parent to the current element. EnterElem alone can leave a parent other than 0
    // without a current element.
    m_parent = m_elements[current].parent;
    m_current = current;
    m_child = child;
}

bool NQXmlDocument::FindNext(const wchar_t* path) {
    const int found = FindElemAt(m_parent, m_current, path);
    if (found != 0)
        SetCursor(found, 0);
    return found != 0;
}

bool NQXmlDocument::FindChild(const wchar_t* path) {
    // Without a current element the next one is taken first, and the cursor stays there even when
    // no child matches.
    if (m_current == 0 && !FindNext())
        return false;
    const int found = FindElemAt(m_current, m_child, path);
    // A path may lead several levels down, so the match's own parent becomes the current element,
    // which need not be the old one.
    if (found != 0)
        SetCursor(m_elements[found].parent, found);
    return found != 0;
}

// The cursor shifts one level down: parent 0, current 1 and child 3 become parent 1, current 3 and
// child 0. LeaveElem turns this back.
void NQXmlDocument::EnterElem() {
    if (m_current != 0)
        m_parent = std::exchange(m_current, std::exchange(m_child, 0));
}

void NQXmlDocument::LeaveElem() {
    if (m_parent != 0)
        SetCursor(m_parent, m_current);
}

std::wstring_view NQXmlDocument::NameOf(int index) const {
    return NQGetXmlTagName(m_text.View(), m_elements[index].start);
}

std::wstring_view NQXmlDocument::StartTagOf(int index) const {
    return m_text.View().substr(m_elements[index].start, m_elements[index].startTagLength);
}

NQString NQXmlDocument::GetTagNameAt(int index) const {
    return m_elements.IsElement(index) ? NQString(NameOf(index)) : NQString();
}

int NQXmlDocument::GetLevelAt(int index) const {
    return m_elements.IsElement(index) ? m_elements[index].level : 0;
}

NQString NQXmlDocument::GetAttribAt(int index, const wchar_t* name) const {
    if (!m_elements.IsElement(index) || m_current == 0)
        return {};
    const auto attribute = NQXmlAttributeScanner(StartTagOf(index)).Find(NQTextOrEmpty(name), m_nameCase);
    return attribute ? NQDecodeXmlEntities(attribute->value) : NQString();
}

NQString NQXmlDocument::GetDataAt(int index) const {
    if (!m_elements.IsElement(index) || m_elements[index].firstChild != 0)
        return {};
    const NQXmlElement& element = m_elements[index];
    const std::wstring_view content = m_text.View().substr(element.GetContentStart(), element.GetContentLength());
    // Content without a "<" holds neither comments nor CDATA sections, so it is decoded in one go.
    if (content.find(L'<') == content.npos)
        return NQDecodeXmlEntities(content);

    NQString data;
    for (int position = 0; position < std::ssize(content);) {
        // Text is decoded, a CDATA section is taken as it stands, and nodes of other kinds add
        // nothing to the data.
        const NQXmlNode node = NQScanXmlNode(content, position);
        if (node.kind == NQXmlNodeKind::Text)
            data += NQDecodeXmlEntities(content.substr(node.start, node.length));
        else if (node.kind == NQXmlNodeKind::CData)
            data.Append(CDataContent(content.substr(node.start, node.length)));
        position = node.GetEnd();
    }
    return data;
}
