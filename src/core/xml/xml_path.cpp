// Finding elements by path.

#include <algorithm>

#include "core/convert/numbers.h"
#include "core/xml/xml_document.h"
#include "core/xml/xml_scanner.h"

namespace {

// One step of a path: a name, and at most one of the three predicates.
struct Segment {
    std::wstring_view name;
    // Counts from 1 among the siblings that match, not among all siblings.
    int ordinal = 1;
    std::wstring_view attribute;
    std::wstring_view child;
};

// Consumes the character only if it comes next, so a failed try leaves the path as it was.
bool Skip(std::wstring_view& path, wchar_t c) {
    if (!path.starts_with(c))
        return false;
    path.remove_prefix(1);
    return true;
}

std::wstring_view TakeName(std::wstring_view& path) {
    const std::wstring_view name = path.substr(0, path.find_first_of(L" =/[]"));
    path.remove_prefix(name.size());
    return name;
}

// Reads name, name[2], name[@attribute] or name[child], and leaves the path at whatever follows.
// The number is parsed from the bare pointer, so the path's buffer has to end in something that
// stops the parser.
Segment TakeSegment(std::wstring_view& path) {
    Segment segment;
    segment.name = TakeName(path);
    if (!Skip(path, L'['))
        return segment;
    if (!path.empty() && path.front() >= L'1' && path.front() <= L'9')
        segment.ordinal = NQTextToInt(path.data());
    else if (Skip(path, L'@'))
        segment.attribute = TakeName(path);
    else
        segment.child = TakeName(path);
    // Without a closing bracket, find gives npos, and min turns that into the whole rest;
    // remove_prefix must not go beyond the end.
    path.remove_prefix(std::min(path.find(L']'), path.size()));
    Skip(path, L']');
    return segment;
}

class PathSearch {
public:
    PathSearch(std::wstring_view text, const NQXmlElementTable& elements, NQCase nameCase)
        : m_text(text), m_elements(elements), m_nameCase(nameCase) {}

    // Starts with `first` and its following siblings.
    [[nodiscard]] int Descend(int first, std::wstring_view path) const {
        // Each step settles on one element and does not go back. For a/b, if the first a has no b,
        // the answer is 0 even when a later a has one.
        int found = AmongSiblings(first, TakeSegment(path));
        while (found != 0 && Skip(path, L'/'))
            found = AmongSiblings(m_elements[found].firstChild, TakeSegment(path));
        return found;
    }

    // Looks at `first` and everything after it in the document. The path has one segment.
    [[nodiscard]] int Anywhere(int first, std::wstring_view path) const {
        const Segment segment = TakeSegment(path);
        if (path.starts_with(L'/'))
            return 0;
        // Only name and predicate count here. The ordinal is applied afterwards among the siblings
        // of the first match: //b[2] finds the first b, then the second b from there on at the
        // same level.
        while (first != 0 && !Matches(first, segment))
            first = m_elements.NextInDocument(first);
        return AmongSiblings(first, segment);
    }

private:
    [[nodiscard]] int AmongSiblings(int index, const Segment& segment) const {
        for (int matches = 0; index != 0; index = m_elements[index].next) {
            // The count rises only on a match: among b, c, b the segment b[2] stops at the third.
            // Running off the end leaves index at 0, which means not found.
            if (Matches(index, segment) && ++matches == segment.ordinal)
                break;
        }
        return index;
    }

    [[nodiscard]] bool Matches(int index, const Segment& segment) const {
        const NQXmlElement& element = m_elements[index];
        if (segment.name != L"*" && !NQXmlNamesEqual(NQGetXmlTagName(m_text, element.start), segment.name, m_nameCase))
            return false;
        if (!segment.attribute.empty()) {
            // The scanner expects the whole start tag, from "<" to ">".
            NQXmlAttributeScanner attributes(m_text.substr(element.start, element.startTagLength));
            return attributes.Find(segment.attribute, m_nameCase).has_value();
        }
        // The segment made here has no child predicate of its own, so this recursion goes one
        // level deep.
        return segment.child.empty() || AmongSiblings(element.firstChild, {segment.child, 1, {}, {}}) != 0;
    }

    std::wstring_view m_text;
    const NQXmlElementTable& m_elements;
    NQCase m_nameCase;
};

}  // namespace

// Answers the element's index, or 0 if none is found. Parent 0 means the document, and `after` 0
// means to begin with the parent's first child. A non-zero index that is no element gives 0.
int NQXmlDocument::FindElemAt(int parent, int after, const wchar_t* path) const {
    if ((parent != 0 && !m_elements.IsElement(parent)) || (after != 0 && !m_elements.IsElement(after)))
        return 0;
    // With `after` given, its own next sibling decides, and the parent has no further say.
    const int next = after != 0 ? m_elements[after].next : m_elements[parent].firstChild;
    std::wstring_view rest = NQTextOrEmpty(path);
    if (rest.empty())
        return next;

    const PathSearch search(m_text.View(), m_elements, m_nameCase);
    if (!Skip(rest, L'/'))
        return search.Descend(next, rest);
    // One slash starts again from the top of the document, whatever `parent` and `after` are. Two
    // slashes search on from `after` in document order, not confined to the parent.
    if (!Skip(rest, L'/'))
        return search.Descend(m_elements[0].firstChild, rest);
    return search.Anywhere(m_elements.NextInDocument(after), rest);
}
