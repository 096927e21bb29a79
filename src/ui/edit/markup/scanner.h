// The edit control's markup is a sequence of units: characters, the entities &quot; &amp; &lt; and &gt;, the line break
// <br />, and tags. Carriage returns and line feeds are not content.
#pragma once

#include "core/containers/array.h"
#include "core/containers/map.h"
#include "ui/edit/markup/tag.h"

// One unit, as the scanner read it.
struct NQEditCtrlMarkupItem {
    enum class Kind { Text, OpeningTag, ClosingTag, StrayClosingTag };

    [[nodiscard]] bool IsTag() const { return kind != Kind::Text; }
    [[nodiscard]] bool IsTag(const wchar_t* tagName) const { return IsTag() && name.EqualsNoCase(tagName); }
    [[nodiscard]] bool Opens(const wchar_t* tagName) const { return kind == Kind::OpeningTag && IsTag(tagName); }
    // Whether or not such a tag was open.
    [[nodiscard]] bool Closes(const wchar_t* tagName) const { return kind != Kind::OpeningTag && IsTag(tagName); }

    Kind kind = Kind::Text;
    wchar_t character = 0;               // What the unit stands for; 0 for nothing.
    const NQEditCtrlTag* tag = nullptr;  // The one that was opened or closed. It lives as long as the scanner.
    NQString name;
};

// Reads one text from front to back, and keeps the stack of the tags that are open.
class NQEditCtrlMarkupScanner {
public:
    using PositionMap = NQMap<int32_t, int32_t>;

    // Reads the unit at the position, which must be inside the text, and moves past it.
    NQEditCtrlMarkupItem ParseMarkupAt(const wchar_t* text, int32_t& position);
    // Reads every unit that starts at or before the limit.
    void ScanTo(const wchar_t* text, int32_t limit);

    // The outermost first.
    [[nodiscard]] const NQOwnedPtrArray<NQEditCtrlTag>& GetOpenTags() const { return m_openTags; }
    // The innermost of that name, or null.
    [[nodiscard]] const NQEditCtrlTag* FindOpenTag(const wchar_t* name) const;

    // The units that the range touches, between the tags that are open at its two ends.
    [[nodiscard]] static NQString GetRangeMarkup(const wchar_t* text, int32_t start, int32_t end);
    // The map leads from the start of each character's unit to the character's index, and from end to end.
    [[nodiscard]] static NQString GetPlainText(const wchar_t* text, PositionMap* map = nullptr);

private:
    [[nodiscard]] int32_t IndexOfOpenTag(const wchar_t* name) const;
    NQEditCtrlMarkupItem ParseOpeningTag(const wchar_t* text, int32_t& position);
    NQEditCtrlMarkupItem ParseClosingTag(const wchar_t* text, int32_t& position);

    NQOwnedPtrArray<NQEditCtrlTag> m_openTags;
    NQOwnedPtrArray<NQEditCtrlTag> m_closedTags;
};
