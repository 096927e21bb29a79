#include "ui/edit/text/word_map.h"

#include <algorithm>

#include "core/containers/string_array.h"
#include "ui/edit/markup/scanner.h"
#include "ui/edit/text/token.h"

NQEditWordMap::NQEditWordMap(const NQEditCtrlToken& token, bool markup) {
    const NQString text = token.GetText();
    if (markup) {
        NQEditCtrlMarkupScanner::PositionMap map;
        m_characters = NQEditCtrlMarkupScanner::GetPlainText(text, &map);
        m_offsets.assign(m_characters.GetLength() + 1, text.GetLength());
        m_indexAt.assign(text.GetLength() + 1, m_characters.GetLength());
        for (const auto& node : map)
            m_offsets[node.value] = std::min(m_offsets[node.value], node.key);
        // Offsets between units belong to the character that follows them.
        int32_t next = m_characters.GetLength();
        for (int32_t offset = text.GetLength(); offset >= 0; --offset) {
            if (const int32_t* index = map.Find(offset))
                next = *index;
            m_indexAt[offset] = next;
        }
    } else {
        m_characters = text;
    }

    NQStringArray runs;
    NQNumberArray<NQRunKind> kinds;
    m_characters.SplitWords(&runs, &kinds);
    int32_t end = 0;
    for (const NQString& run : runs)
        m_runEnds.Add(end += run.GetLength());
}

int32_t NQEditWordMap::CharacterIndex(int32_t offset) const {
    if (m_indexAt.empty())
        return std::clamp(offset, 0, m_characters.GetLength());
    return m_indexAt[std::clamp<size_t>(offset, 0, m_indexAt.size() - 1)];
}

// The start or the end of the run that holds the character.
int32_t NQEditWordMap::RunAround(int32_t index, RunEdge edge) const {
    const int32_t* end = std::upper_bound(m_runEnds.begin(), m_runEnds.end(), index);
    if (end == m_runEnds.end())
        return m_characters.GetLength();
    if (edge == RunEdge::End)
        return *end;
    return end == m_runEnds.begin() ? 0 : end[-1];
}

int32_t NQEditWordMap::WordStartBefore(int32_t offset) const {
    const int32_t index = CharacterIndex(offset);
    return index > 0 ? OffsetOf(RunAround(index - 1, RunEdge::Start)) : offset;
}

int32_t NQEditWordMap::WordEndAfter(int32_t offset) const {
    const int32_t index = CharacterIndex(offset);
    return index < m_characters.GetLength() ? OffsetOf(RunAround(index, RunEdge::End)) : offset;
}
