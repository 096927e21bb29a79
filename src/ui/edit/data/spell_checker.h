#pragma once

#include "nq/win32.h"

// A spell checker, which the owner of an edit control may supply.
class ISpellChecker {
public:
    virtual ~ISpellChecker() = default;

    [[nodiscard]] virtual bool Check(const wchar_t* word) = 0;
    // A token chain that the caller frees: kSuggestionsVersion, a count, and that many words.
    [[nodiscard]] virtual BSTR Suggest(const wchar_t* word) = 0;
    virtual void AddToDictionary(const wchar_t* word) = 0;

    static constexpr int32_t kSuggestionsVersion = 1;
};

// How a spell checker has the words checked anew.
class ISpellCheckerCallback {
public:
    virtual void RequestLayout() = 0;

protected:
    ~ISpellCheckerCallback() = default;
};
