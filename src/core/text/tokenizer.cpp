/*
 * Cuts a text into pieces from front to back through views. Next takes the front piece off the
 * rest, and SplitInto calls it to the end and collects the pieces. The rest is the only position
 * kept, so a tokenizer serves one pass.
 */
#include "core/text/tokenizer.h"

#include "core/containers/string_array.h"

NQStringTokenizer::NQStringTokenizer(const wchar_t* text, const wchar_t* separator, bool trim)
    : m_rest(NQTextOrEmpty(text)), m_separator(NQTextOrEmpty(separator)), m_trim(trim) {}

size_t NQStringTokenizer::FindSeparator() const {
    return m_separator.empty() ? m_rest.npos : m_rest.find(m_separator);
}

bool NQStringTokenizer::Next() {
    if (m_finished)
        return false;
    const size_t separator = FindSeparator();
    m_piece = m_rest.substr(0, separator);
    m_rest.remove_prefix(separator == m_rest.npos ? m_rest.size() : separator + m_separator.size());
    if (m_trim) {
        const NQStringGlobals& globals = NQStringGlobals::Get();
        while (!m_piece.empty() && globals.IsSpace(m_piece.back()))
            m_piece.remove_suffix(1);
        while (!m_rest.empty() && globals.IsSpace(m_rest.front()))
            m_rest.remove_prefix(1);
    }
    // Tested after the trimming, so a trimmed "a, " split at a comma ends after "a". An empty text
    // still yields one empty piece here.
    m_finished = m_rest.empty();
    return true;
}

void NQStringTokenizer::SplitInto(NQStringArray* out) {
    // Filled aside, as the views may point into `out`; the swap waits for the last read.
    NQStringArray pieces;
    if (FindSeparator() != m_rest.npos) {
        while (Next())
            pieces.Add(NQString(m_piece));
    } else if (!m_rest.empty()) {
        pieces.Add(NQString(m_rest));
    }
    out->Swap(pieces);
}
