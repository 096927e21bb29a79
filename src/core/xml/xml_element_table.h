#pragma once

#include <vector>

// Where one element lies in a document's text. Links are element indices, and 0 means none.
struct NQXmlElement {
    int start = 0;   // Of the "<".
    int length = 0;  // Through the end tag.
    int startTagLength = 0;
    int endTagLength = 0;  // 0 for <a/> and for an unended element.
    bool unended = false;  // It had no end tag, so it has no content either.
    // Below the top level, where the start tag stands: start tags that were never ended count too, though the
    // elements that they held have become their siblings.
    int level = 0;
    int parent = 0;
    int firstChild = 0;
    int next = 0;
    int previous = 0;  // Of a first child: the last child.

    [[nodiscard]] int GetEnd() const { return start + length; }
    [[nodiscard]] int GetContentStart() const { return start + startTagLength; }
    [[nodiscard]] int GetContentLength() const { return length - startTagLength - endTagLength; }
};

// The index over a document's text. Element 0 is the document itself, whose children are the top-level elements.
class NQXmlElementTable {
public:
    NQXmlElementTable() { Reset(0); }

    void Reset(int textLength);

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_elements.size()); }
    [[nodiscard]] bool IsElement(int index) const { return index > 0 && index < GetCount(); }
    NQXmlElement& operator[](int index) { return m_elements[index]; }
    const NQXmlElement& operator[](int index) const { return m_elements[index]; }

    // Answers the index of the new element, which is no part of the tree until it is linked.
    int Append(const NQXmlElement& element);
    // Makes it a child of `parent`, in front of `before` or, when that is 0, the last.
    void Link(int index, int parent, int before = 0);

    // The element that follows in document order, its own children first; 0 at the end.
    [[nodiscard]] int NextInDocument(int index) const;

    // Accounts for an edit inside `owner`: it and its ancestors grow by `difference`, and its children from
    // `firstMovedChild` on (0: none of them) move by as much, like everything after it.
    void Grow(int owner, int firstMovedChild, int difference);

private:
    [[nodiscard]] int NextAfterSubtree(int index) const;

    std::vector<NQXmlElement> m_elements;
};
