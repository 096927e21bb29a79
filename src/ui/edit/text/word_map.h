#pragma once

#include <vector>

#include "core/containers/array.h"
#include "core/text/nq_string.h"

class NQEditCtrlToken;

// The characters of a token's text as words and blanks, and where each character starts in the text. In plain text
// the two kinds of position are one; in markup a character's position is that of its unit, after the tags before it.
class NQEditWordMap {
public:
    static constexpr int32_t kWholeText = -1;

    // Plain text is mapped only around the offset `around`, far enough for the moves from it: a change between
    // blanks and other characters always ends a run, and a long text is not cut up whole for one move.
    NQEditWordMap(const NQEditCtrlToken& token, bool markup, int32_t around = kWholeText);

    // Both move within the run of the character before, or at, the offset; at the ends of the text they stay.
    [[nodiscard]] int32_t WordStartBefore(int32_t offset) const;
    [[nodiscard]] int32_t WordEndAfter(int32_t offset) const;
    // Zero at the end of the text.
    [[nodiscard]] wchar_t GetCharacterAt(int32_t offset) const { return m_characters.GetAt(CharacterIndex(offset)); }

private:
    void MapAround(const NQString& text, int32_t around);
    // An offset inside a unit takes the next character's index.
    [[nodiscard]] int32_t CharacterIndex(int32_t offset) const;
    [[nodiscard]] int32_t OffsetOf(int32_t index) const {
        return m_offsets.empty() ? m_start + index : m_offsets[index];
    }
    enum class RunEdge : bool { Start, End };
    [[nodiscard]] int32_t RunAround(int32_t index, RunEdge edge) const;

    NQString m_characters;
    int32_t m_start = 0;               // Of the mapped part of plain text.
    std::vector<int32_t> m_offsets;    // Of each character and of the end; empty for plain text.
    std::vector<int32_t> m_indexAt;    // For each offset of the text, the next character's index.
    NQNumberArray<int32_t> m_runEnds;  // Ascending; the last is the number of characters.
};
