/*
 * Holds the elements in one vector and links them by index into a tree, so that an edit shifts
 * offsets instead of needing a new parse. Append and Link add an element; Grow follows the links
 * in document order to move what lies behind an edit.
 */
#include "core/xml/xml_element_table.h"

namespace {

constexpr int kTypicalCharactersPerElement = 64;
constexpr int kSpareElements = 8;

}  // namespace

void NQXmlElementTable::Reset(int textLength) {
    m_elements.clear();
    m_elements.reserve(textLength / kTypicalCharactersPerElement + kSpareElements);
    m_elements.push_back({.length = textLength});
}

int NQXmlElementTable::Append(const NQXmlElement& element) {
    m_elements.push_back(element);
    return GetCount() - 1;
}

void NQXmlElementTable::Link(int index, int parent, int before) {
    NQXmlElement& element = m_elements[index];
    int& first = m_elements[parent].firstChild;
    element.parent = parent;
    element.next = before;
    if (first == 0) {
        first = element.previous = index;
        return;
    }
    // The first child's `previous` is the last child, so appending needs no walk: behind 1 and 2,
    // a new 3 gets 2 as its `previous`, and 1 gets 3.
    int& linkBack = m_elements[before != 0 ? before : first].previous;
    element.previous = linkBack;
    linkBack = index;
    (before == first ? first : m_elements[element.previous].next) = index;
}

int NQXmlElementTable::NextInDocument(int index) const {
    const int child = m_elements[index].firstChild;
    return child != 0 ? child : NextAfterSubtree(index);
}

int NQXmlElementTable::NextAfterSubtree(int index) const {
    // Climbs until an element has a next sibling. Element 0 has none, so its `next` supplies the 0
    // that ends a walk.
    while (index != 0 && m_elements[index].next == 0)
        index = m_elements[index].parent;
    return m_elements[index].next;
}

void NQXmlElementTable::Grow(int owner, int firstMovedChild, int difference) {
    for (int i = firstMovedChild != 0 ? firstMovedChild : NextAfterSubtree(owner); i != 0; i = NextInDocument(i))
        m_elements[i].start += difference;
    for (int i = owner; i != 0; i = m_elements[i].parent)
        m_elements[i].length += difference;
    // The loop above stops short of element 0, which spans the whole text.
    m_elements[0].length += difference;
}
