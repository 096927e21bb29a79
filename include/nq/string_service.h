#pragma once

#include <cstdint>

// Flags of INQStringService::Find.
enum NQFindFlags : uint32_t {
    kFindExact = 0,
    kFindIgnoreCase = 0x3,
    kFindIgnoreAccents = 0x8,  // An accented Latin letter matches its plain form.
    kFindAtStart = 0x10000,    // The match begins the text.
    kFindWholeWord = 0xC0000,  // No letter or digit touches the match.
};

// Both orders ignore case and sort runs of digits by their value.
enum class NQCompareMode : uint32_t { Natural = 1, Values = 4 };

class INQDllString;

// The tools module's text search and collation. Safe on any thread.
class INQStringService {
public:
    // The offset of the first match, or -1. A match has the pattern's length.
    virtual int32_t Find(const wchar_t* text, const wchar_t* pattern, uint32_t flags) = 0;
    // The NQFindFlags with which the user's searches run.
    virtual uint32_t GetSearchOptions() = 0;
    virtual int32_t Compare(const wchar_t* a, const wchar_t* b, NQCompareMode mode) = 0;
    // Whether type-ahead text selects an item.
    virtual bool MatchTypedText(const wchar_t* itemText, const wchar_t* typed) = 0;

    // Readies a text for splitting into words, in place and without changing its length.
    virtual bool NeedsPreparation(const wchar_t* text) = 0;
    virtual void PrepareText(wchar_t* text) = 0;

    // Whether a text may be inserted into a field that checks its input.
    virtual bool CheckText(const wchar_t* text) = 0;
    virtual void Transform(wchar_t* text) = 0;
    // One of the texts that may stand for a character (its accented forms, say); false past the last.
    virtual bool GetAlternative(wchar_t c, int32_t index, INQDllString& out) = 0;

protected:
    ~INQStringService() = default;
};
