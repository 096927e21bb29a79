/*
 * Builds a table of elements in one pass over the text's nodes, then links the tree and judges the
 * root. Start tags append to the table and go onto a stack; end tags pop the stack and complete
 * the popped element. Linking has to wait until the stack is empty, because only then is every
 * unended element marked. A problem does not stop the pass: it is noted in the result, and the
 * scan goes on with the next node.
 */
#include "core/xml/xml_parser.h"

#include <unordered_map>
#include <vector>

#include "core/convert/format.h"
#include "core/xml/xml_element_table.h"
#include "core/xml/xml_scanner.h"

namespace {

// How names compare, in the form that a hash table wants.
struct NameRules {
    NQCase nameCase;

    // Folds case just as the comparison does, since a hash table needs equal names to have equal
    // hashes.
    size_t operator()(std::wstring_view name) const {
        constexpr size_t kHashFactor = 65599;
        size_t hash = 0;
        for (const wchar_t c : name)
            hash = hash * kHashFactor + (nameCase == NQCase::Match ? c : NQStringGlobals::Get().ToLower(c));
        return hash;
    }
    bool operator()(std::wstring_view a, std::wstring_view b) const { return NQXmlNamesEqual(a, b, nameCase); }
};

// Serves one call of Parse. It holds views and a reference, so the text and the table must outlive
// it; the keys of the name map point into the text too.
class XmlParser {
public:
    XmlParser(std::wstring_view text, NQCase nameCase, NQXmlElementTable& elements)
        : m_text(text), m_elements(elements), m_openCounts(0, NameRules{nameCase}, NameRules{nameCase}) {}

    NQXmlParseResult Parse() {
        const auto length = static_cast<int>(m_text.size());
        m_elements.Reset(length);
        for (int position = 0; position < length;) {
            const NQXmlNode node = NQScanXmlNode(m_text, position);
            OnNode(node);
            // No node is empty, so the position advances each time, even past malformed text.
            position = node.GetEnd();
        }
        // Whatever is still open here has no end tag. The innermost goes first: in <a><b>, b is
        // closed before a.
        while (!m_open.empty()) {
            const int start = CloseAsUnended();
            Report([&] { return NQFormat(L"Element '%s' at offset %d not ended", NameAt(start), start); });
        }
        LinkElements();
        CheckRoot();
        return m_result;
    }

private:
    struct OpenElement {
        int index;
        // The pointer stays good while more names are added, because std::unordered_map does not
        // move its entries when it rehashes.
        int* openCount;  // Its name's entry in m_openCounts.
    };

    void OnNode(const NQXmlNode& node) {
        if (node.kind == NQXmlNodeKind::StartTag || node.kind == NQXmlNodeKind::EmptyElement)
            OnStartTag(node);
        else if (node.kind == NQXmlNodeKind::EndTag)
            OnEndTag(node);
        else if (node.kind == NQXmlNodeKind::Malformed)
            Report([&] { return node.GetErrorText(); });
    }

    void OnStartTag(const NQXmlNode& tag) {
        const int parent = m_open.empty() ? 0 : m_open.back().index;
        // The length covers just the start tag for now. An element that is never ended keeps it.
        const int index = m_elements.Append({.start = tag.start,
                                             .length = tag.length,
                                             .startTagLength = tag.length,
                                             .level = static_cast<int>(m_open.size()),
                                             .parent = parent});
        // An empty element is complete already, so no end tag may find it on the stack.
        if (tag.kind == NQXmlNodeKind::StartTag) {
            int& openCount = m_openCounts[NQGetXmlTagName(m_text, tag.start)];
            ++openCount;
            m_open.push_back({index, &openCount});
        }
    }

    void OnEndTag(const NQXmlNode& tag) {
        // A name not met before gets a new entry with 0 here, and so counts as a stray end tag.
        const int& openCount = m_openCounts[NQGetXmlTagName(m_text, tag.start)];
        if (openCount == 0) {
            Report(
                [&] { return NQFormat(L"No start tag for end tag '%s' at offset %d", NameAt(tag.start), tag.start); });
            return;
        }
        // A count above 0 means that the name is on the stack, so this stops before the stack runs
        // empty. In <a><b></a>, b is closed as unended, and then a is ended normally.
        while (m_open.back().openCount != &openCount) {
            const int start = CloseAsUnended();
            Report([&] {
                return NQFormat(L"End tag '%s' at offset %d does not match start tag '%s' at offset %d",
                                NameAt(tag.start), tag.start + 1, NameAt(start), start);
            });
        }
        NQXmlElement& element = CloseInnermost();
        // For <a>hi</a> the end tag starts at 5 and is 4 long: the element gets length 9, with 3
        // for its start tag and 4 for its end tag.
        element.length = tag.GetEnd() - element.start;
        element.endTagLength = tag.length;
    }

    NQXmlElement& CloseInnermost() {
        const OpenElement open = m_open.back();
        m_open.pop_back();
        --*open.openCount;
        return m_elements[open.index];
    }

    // Answers where the element starts.
    int CloseAsUnended() {
        NQXmlElement& element = CloseInnermost();
        element.unended = true;
        return element.start;
    }

    // Only at the end is it known which parents were ended. A parent comes before its children, so its own parent has
    // been put right by the time that they need it.
    void LinkElements() {
        for (int index = 1; index < m_elements.GetCount(); ++index) {
            const int parent = m_elements[index].parent;
            // In <a><b/> the unended a is entry 1 with parent 0, so b is linked to 0 and becomes
            // a's sibling.
            m_elements.Link(index, m_elements[parent].unended ? m_elements[parent].parent : parent);
        }
    }

    // These problems outrank any that was found on the way.
    void CheckRoot() {
        // Entry 0 is the document itself, which is why 0 can also mean "no element" in the links.
        const int root = m_elements[0].firstChild;
        if (root == 0)
            m_result = {false, m_text.empty() ? L"Empty document" : L"No root element"};
        else if (m_elements[root].next != 0)
            m_result = {false, L"Root element has sibling"};
    }

    // The message is built only if it will be kept. A problem with an empty text still clears
    // wellFormed, and leaves room for a later message.
    void Report(auto makeMessage) {
        m_result.wellFormed = false;
        if (m_result.error.IsEmpty())
            m_result.error = makeMessage();
    }

    [[nodiscard]] NQString NameAt(int start) const { return NQString(NQGetXmlTagName(m_text, start)); }

    std::wstring_view m_text;
    NQXmlElementTable& m_elements;
    std::vector<OpenElement> m_open;
    // How many open elements bear each name, so that a stray end tag costs no search through all of them.
    std::unordered_map<std::wstring_view, int, NameRules, NameRules> m_openCounts;
    NQXmlParseResult m_result;
};

}  // namespace

NQXmlParseResult NQParseXml(std::wstring_view text, NQCase nameCase, NQXmlElementTable& elements) {
    return XmlParser(text, nameCase, elements).Parse();
}
