#pragma once

#include "ui/edit/suggest/suggestion.h"
#include "ui/edit/suggest/suggestion_category.h"

class NQEditCtrl;

// An edit control's own auto-complete: its completion choices that match the last of its ";"-separated values.
class NQEditSuggestion : public NQSuggestion {
public:
    // The control owns this object.
    explicit NQEditSuggestion(NQEditCtrl& edit) : m_edit(edit) {}
    ~NQEditSuggestion() override;

    [[nodiscard]] NQEditCtrl& GetEditCtrl() const { return m_edit; }

protected:
    void CreateCategories() override;

private:
    NQEditCtrl& m_edit;
};

class NQEditSuggestionCategory : public NQSuggestionCategory {
public:
    // A search stops at so many results, and counts as incomplete.
    static constexpr int32_t kMostResults = 100;

    explicit NQEditSuggestionCategory(NQEditSuggestion& owner) : NQSuggestionCategory(owner, {}), m_owner(owner) {}
    ~NQEditSuggestionCategory() override;

protected:
    void OnBeforeSearch() override;
    bool Search() override;
    bool ApplyResult(const NQSuggestionResult& result) override;

private:
    NQEditSuggestion& m_owner;
    NQStringArray m_candidates;  // Copied on the user-interface thread; the search reads only these.
};

// Splits a control's text into what stays and the value that is completed. The blank after a ";" goes.
struct NQCompletedValue {
    [[nodiscard]] static NQCompletedValue Of(const NQString& text, const NQString& separators);

    NQString kept;
    NQString value;
};
