#pragma once

#include <vector>

#include "nq/string_service.h"

class StringService final : public INQStringService {
public:
    StringService();

    int32_t Find(const wchar_t* text, const wchar_t* pattern, uint32_t flags) override;
    uint32_t GetSearchOptions() override { return kFindIgnoreCase; }
    int32_t Compare(const wchar_t* a, const wchar_t* b, NQCompareMode mode) override;
    bool MatchTypedText(const wchar_t* itemText, const wchar_t* typed) override;

    // Every text is taken as it is.
    bool NeedsPreparation(const wchar_t*) override { return false; }
    void PrepareText(wchar_t*) override {}
    bool CheckText(const wchar_t*) override { return true; }
    void Transform(wchar_t*) override {}

    bool GetAlternative(wchar_t c, int32_t index, INQDllString& out) override;

private:
    [[nodiscard]] wchar_t Fold(wchar_t c, uint32_t flags) const;

    std::vector<wchar_t> m_lowerCase;  // For every code unit.
};
