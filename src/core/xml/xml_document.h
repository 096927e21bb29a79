#pragma once

#include <cstdint>
#include <string_view>

#include "core/text/nq_string.h"
#include "core/xml/xml_element_table.h"

// XML kept as one text with an index of its elements. Edits rewrite the text in place, so comments and layout survive.
// The parser is lenient: it always leaves a usable index, and repairs elements that were never ended.
//
// A cursor (parent, current element, current child) drives navigation; the ...At operations take an element index
// instead. Index 0 means no element, or as a parent the top level.
class NQXmlDocument {
public:
    enum AddFlags : uint32_t {
        kAddAsCData = 1,
        kAddWithoutLineBreaks = 2,
        kAddBlankBeforeSlash = 4,  // <a />
        kAddUnended = 16,          // <a>, for an empty text only.
        kAddEscapingQuotes = 0x100,
        kAddBefore = 0x2000,   // In front of the current element or child, not after it.
        kAddAsChild = 0x4000,  // Inside the current element, after the current child.
    };

    explicit NQXmlDocument(NQCase nameCase = NQCase::Match) : m_nameCase(nameCase) {}

    // Replaces the text and forgets the index and the error text. ParseDoc comes next.
    void SetText(const NQString& text);
    [[nodiscard]] const NQString& GetText() const { return m_text; }

    // Builds the index and resets the cursor. True for exactly one top-level element and no problem.
    bool ParseDoc();
    // Starts a document that is to be written from scratch.
    void Empty();

    // The first problem of the last parse, after those of earlier parses of the same text.
    [[nodiscard]] const NQString& GetError() const { return m_error; }
    [[nodiscard]] bool IsModified() const { return m_modified; }

    [[nodiscard]] int GetParent() const { return m_parent; }
    [[nodiscard]] int GetCurrent() const { return m_current; }
    [[nodiscard]] int GetChild() const { return m_child; }

    // The first match among the children of `parent` that follow `after` (0: all of them), or 0. A null path matches
    // any element. Paths: a/b, *, /root/a, //anywhere, a[2], a[@attribute], a[child]. Each segment takes its first
    // match, without backtracking.
    [[nodiscard]] int FindElemAt(int parent, int after, const wchar_t* path) const;

    // Move the current element, or the current child, to the next match. Without one it stays.
    bool FindNext(const wchar_t* path = nullptr);
    bool FindChild(const wchar_t* path = nullptr);
    void EnterElem();
    void LeaveElem();

    [[nodiscard]] NQString GetTagNameAt(int index) const;
    // How deep the element's start tag lies: 0 at the top level. Start tags that were never ended count.
    [[nodiscard]] int GetLevelAt(int index) const;
    [[nodiscard]] NQString GetNodeName() const { return GetTagNameAt(m_current); }
    // Empty for a missing attribute and, whatever the index, while there is no current element.
    [[nodiscard]] NQString GetAttribAt(int index, const wchar_t* name) const;
    // Empty for an element that has child elements.
    [[nodiscard]] NQString GetDataAt(int index) const;

    // The new element becomes the current element, or with kAddAsChild the current child.
    bool AddElem(const wchar_t* name, const wchar_t* text = nullptr, uint32_t flags = 0);
    // False while there is no current element.
    bool SetAttribAt(int index, const wchar_t* name, const wchar_t* value);
    // False for an element that has child elements.
    bool SetDataAt(int index, const wchar_t* text);

private:
    [[nodiscard]] std::wstring_view NameOf(int index) const;
    [[nodiscard]] std::wstring_view StartTagOf(int index) const;
    void SetCursor(int current, int child);
    void SetContent(int index, const NQString& content);
    [[nodiscard]] int FindInsertPoint(int parent, int neighbour, uint32_t flags) const;
    [[nodiscard]] int FindFollower(int parent, int neighbour, uint32_t flags) const;
    // Replaces a range of the text and answers by how much the text has grown.
    int Splice(int start, int length, const NQString& replacement);

    NQString m_text;
    NQString m_error;
    NQXmlElementTable m_elements;
    NQCase m_nameCase;
    bool m_modified = false;
    int m_parent = 0;
    int m_current = 0;
    int m_child = 0;
};
