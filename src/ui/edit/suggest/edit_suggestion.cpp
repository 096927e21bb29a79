#include "ui/edit/suggest/edit_suggestion.h"

#include "core/containers/string_map.h"
#include "ui/edit/window/edit_ctrl.h"

NQEditSuggestion::~NQEditSuggestion() {
    StopCategories(kRemove | kClearCaches | kNotifyClosed);
}

void NQEditSuggestion::CreateCategories() {
    NQSuggestion::CreateCategories();
    AddCategory(std::make_unique<NQEditSuggestionCategory>(*this));
}

NQEditSuggestionCategory::~NQEditSuggestionCategory() {
    Stop();
    m_candidates.RemoveAll();
}

void NQEditSuggestionCategory::OnBeforeSearch() {
    m_candidates.RemoveAll();
    m_owner.GetEditCtrl().GetCompletionChoices(m_candidates);
}

bool NQEditSuggestionCategory::Search() {
    NQSuggestionResultArray& results = GetWorkingResults();
    const NQString& query = GetQuery();
    NQStringCRCUniqueList seen;  // A text that differs from an earlier one only in case is no new suggestion.
    for (int32_t i = 0; i < m_candidates.GetCount(); ++i) {
        if (IsStopRequested())
            return false;
        const NQString& candidate = m_candidates[i];
        const float score = query.IsEmpty() ? 1.0F : ScoreMatch(candidate);
        if (score <= 0.0F || !seen.Add(candidate))
            continue;
        auto result = std::make_unique<NQSuggestionResult>();
        result->text = candidate;
        result->score = score;
        result->value = NQString(i);
        results.Add(std::move(result));
        if (results.GetCount() >= kMostResults) {
            results.SetIncomplete(true);
            break;
        }
    }
    // What was typed in full needs no suggestion.
    if (results.GetCount() == 1 && results[0].text.CompareNoCase(query) == 0)
        results.RemoveAt(0);
    return true;
}

bool NQEditSuggestionCategory::ApplyResult(const NQSuggestionResult& result) {
    NQEditCtrl& edit = m_owner.GetEditCtrl();
    const NQCompletedValue parts = NQCompletedValue::Of(edit.GetPlainText(), edit.GetCompletionSeparators());
    edit.SetText(parts.kept + result.text, NQEditNotify::IfChanged);
    edit.CollapseSelection();
    edit.OnContentChanged(nullptr, NQEditSelectAll::No);
    m_owner.Close();
    // Its listeners may delete the control, and with it this category.
    edit.FireCallback(NQEditCtrlData::kSuggestionChosen);
    return true;
}

NQCompletedValue NQCompletedValue::Of(const NQString& text, const NQString& separators) {
    NQCompletedValue parts;
    NQString rest = text;
    if (const int32_t semicolon = text.ReverseFind(L';'); semicolon >= 1) {
        parts.kept = text.Left(semicolon + 1);
        rest = text.Mid(semicolon + 1);
        if (rest.GetAt(0) == L' ')
            rest = rest.Mid(1);
    }
    parts.value = rest.AfterLastOf(separators);
    parts.kept += rest.Left(rest.GetLength() - parts.value.GetLength());
    return parts;
}
