// Mnemonics in the texts of entries. "&" marks the next character; "&&", and "&" before a space, are an ampersand.
#pragma once

#include "core/text/nq_string.h"

// The marked character, in lower case; 0 when there is none.
[[nodiscard]] wchar_t NQGetMnemonic(const NQString& text);

// Marks the first character before any tab whose lower case is not among `taken`, and answers that lower case; 0 when
// there is none.
wchar_t NQAddMnemonic(NQString& text, std::wstring_view taken);

// Removes the markers. Pairs stay.
[[nodiscard]] NQString NQStripMnemonics(const NQString& text);

// The two sides of a text's first tab.
struct NQMenuTexts {
    NQString left;
    NQString right;
    bool hasTab = false;
};

[[nodiscard]] NQMenuTexts NQSplitMenuText(const NQString& text);
