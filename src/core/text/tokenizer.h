#pragma once

#include <string_view>

class NQStringArray;

// Splits a text at a separator. Neither is copied, so both must outlive the tokenizer.
//
// A separator at the very end gives no last empty piece. Trimming drops the white space around each separator and at
// the end of the text, but not at its start.
class NQStringTokenizer {
public:
    NQStringTokenizer(const wchar_t* text, const wchar_t* separator, bool trim = false);

    // Moves to the next piece; false once all have been delivered.
    bool Next();
    [[nodiscard]] std::wstring_view GetPiece() const { return m_piece; }

    // Replaces the content of `out`, which may hold the text itself, with the pieces. An empty text has none; a text
    // without the separator is one piece and is not trimmed.
    void SplitInto(NQStringArray* out);

private:
    [[nodiscard]] size_t FindSeparator() const;

    std::wstring_view m_rest;
    std::wstring_view m_separator;
    std::wstring_view m_piece;
    bool m_trim;
    bool m_finished = false;
};
