// Classes of characters that form runs: what a double click selects, and what NQString::SplitWords cuts a text into.
#pragma once

#include "core/text/nq_string.h"

class NQStringGetLeadingCharacters {
public:
    // `indexInRun` is 0 for the first character of a run. The character after `at` may be looked at too.
    [[nodiscard]] virtual bool IsMember(const wchar_t* at, int indexInRun) const = 0;

    // Grows a run around *position in both directions and moves *position to its start. False, with nothing changed,
    // when the character there is no member.
    bool GetRun(const wchar_t* text, int* position, NQString* run) const;

    // The length of the run that starts at `at`; 0 when none does.
    [[nodiscard]] int MeasureRun(const wchar_t* at) const;

protected:
    ~NQStringGetLeadingCharacters() = default;
};

class NQStringLeadingWhitespaceCharacters final : public NQStringGetLeadingCharacters {
public:
    [[nodiscard]] bool IsMember(const wchar_t* at, int indexInRun) const override;
};

class NQStringLeadingDigitCharacters final : public NQStringGetLeadingCharacters {
public:
    [[nodiscard]] bool IsMember(const wchar_t* at, int indexInRun) const override;
};

// Letters, a dash before a letter, and inside a word an apostrophe before a letter: "co-op", "don't".
class NQStringLeadingWordCharacters final : public NQStringGetLeadingCharacters {
public:
    [[nodiscard]] bool IsMember(const wchar_t* at, int indexInRun) const override;
};

// The run that starts at `at`, as NQString::SplitWords cuts a text: blanks, a word or digits, or else one other
// character.
struct NQCharacterRun {
    NQRunKind kind;
    int length;
};
[[nodiscard]] NQCharacterRun NQCharacterRunAt(const wchar_t* at);
