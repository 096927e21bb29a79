#include "ui/edit/text/word_map.h"

#include <algorithm>

#include "core/containers/string_array.h"
#include "core/text/character_runs.h"
#include "core/text/string_manager.h"
#include "nq/string_service.h"
#include "runtime/app/tools.h"
#include "ui/edit/markup/scanner.h"
#include "ui/edit/text/token.h"

namespace {

// The runs of the whole text end at its first NUL, and a text that the string service prepares may change: a part
// cannot tell either.
[[nodiscard]] bool MapsInPart(const NQString& text) {
    if (text.View().find(L'\0') != std::wstring_view::npos)
        return false;
    INQStringService* service = NQGetStringService();
    return !service || !service->NeedsPreparation(text);
}

}  // namespace

NQEditWordMap::NQEditWordMap(const NQEditCtrlToken& token, bool markup, int32_t around) {
    const NQString text = token.GetText();
    if (!markup && around != kWholeText && MapsInPart(text)) {
        MapAround(text, around);
        return;
    }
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

// Blanks and other characters never share a run, so a change between them is a run's edge. The part mapped reaches
// one such edge beyond the runs that hold the characters before and at `around`.
void NQEditWordMap::MapAround(const NQString& text, int32_t around) {
    const NQStringGlobals& globals = NQStringGlobals::Get();
    const int32_t length = text.GetLength();
    const auto sameKind = [&](int32_t a, int32_t b) { return globals.IsSpace(text[a]) == globals.IsSpace(text[b]); };
    const auto edgeBefore = [&](int32_t i) {
        while (i > 0 && sameKind(i - 1, i))
            --i;
        return i;
    };
    const auto edgeAfter = [&](int32_t i) {
        while (i + 1 < length && sameKind(i, i + 1))
            ++i;
        return i + 1;
    };
    around = std::clamp(around, 0, length);
    int32_t start = around > 0 ? edgeBefore(around - 1) : 0;
    if (start > 0)
        start = edgeBefore(start - 1);
    int32_t end = around < length ? edgeAfter(around) : length;
    if (end < length)
        end = edgeAfter(end);

    m_start = start;
    m_characters = text.Mid(start, end - start);
    for (int32_t at = 0; at < m_characters.GetLength();)
        m_runEnds.Add(at += NQCharacterRunAt(m_characters.GetString() + at).length);
}

int32_t NQEditWordMap::CharacterIndex(int32_t offset) const {
    if (m_indexAt.empty())
        return std::clamp(offset - m_start, 0, m_characters.GetLength());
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
