#include "ui/edit/suggest/suggestion.h"

#include "runtime/app/log.h"
#include "ui/edit/suggest/suggestion_category.h"
#include "ui/edit/suggest/suggestion_wnd.h"

NQSuggestion::NQSuggestion() = default;

NQSuggestion::~NQSuggestion() {
    StopCategories(kRemove | kClearCaches | kNotifyClosed);
}

void NQSuggestion::CreateCategories() {
    StopCategories(kRemove);
}

void NQSuggestion::AddCategory(std::unique_ptr<NQSuggestionCategory> category) {
    m_categories.Add(category.release());
}

NQSuggestionCategory* NQSuggestion::GetCategory(int32_t index) const {
    return m_categories.IsValidIndex(index) ? m_categories[index] : nullptr;
}

int32_t NQSuggestion::GetSoleCategory() const {
    for (int32_t i = 0; i < m_categories.GetCount(); ++i) {
        if (m_categories[i]->IsShownAlone())
            return i;
    }
    return -1;
}

NQArray<int32_t> NQSuggestion::GetShownCategories() const {
    NQArray<int32_t> shown;
    if (const int32_t sole = GetSoleCategory(); sole >= 0) {
        shown.Add(sole);
        return shown;
    }
    for (int32_t i = 0; i < m_categories.GetCount(); ++i)
        shown.Add(i);
    return shown;
}

bool NQSuggestion::HasSomethingToSearch(const NQString& query) const {
    if (!AcceptsQuery(query))
        return false;
    if (!query.IsEmpty())
        return !m_categories.IsEmpty();
    return std::ranges::any_of(m_categories,
                               [](const NQSuggestionCategory* category) { return category->SearchesEmptyQuery(); });
}

void NQSuggestion::Show(const NQString& query, const NQWndPtr& owner) {
    if (std::exchange(m_needsCategories, false))
        CreateCategories();
    if (s_applying) {
        Close();
        return;
    }
    StopCategories();
    if (!HasSomethingToSearch(query)) {
        Close();
        return;
    }
    if (!m_popup) {
        m_popup.reset(new NQSuggestionWnd(*this));
        m_popup->Create();
    }
    m_query = query;
    m_owner = owner;
    for (const int32_t index : GetShownCategories())
        m_categories[index]->StartSearch(query);
    FillAndPositionWindow();
}

void NQSuggestion::Close() {
    if (m_closing)
        return;
    m_closing = true;
    StopCategories(kClearCaches | kNotifyClosed);
    m_popup.reset();
    m_stayOpenArea = {};
    m_mouseWhenPlaced = {};
    m_closing = false;
}

void NQSuggestion::StopCategories(uint32_t flags) {
    const NQTimedLogScope log("NQSuggestion::StopCategories");
    // All are told before any is waited for.
    for (NQSuggestionCategory* category : m_categories)
        category->SetStopFlag(true);
    for (NQSuggestionCategory* category : m_categories)
        category->Stop();
    for (NQSuggestionCategory* category : m_categories) {
        if (flags & kClearCaches)
            category->ClearCache();
        if (flags & kNotifyClosed)
            category->OnPopupClosed();
    }
    if (flags & kRemove)
        m_categories.RemoveAll();
}

void NQSuggestion::ScheduleRefill() {
    if (m_popup)
        m_popup->SetTimer(NQSuggestionWnd::kTimerRefill, NQSuggestionWnd::kRefillDelayMs);
}

bool NQSuggestion::IsPopupVisible() const {
    return m_popup && m_popup->IsVisible();
}

bool NQSuggestion::HasChosenRow() const {
    return IsPopupVisible() && m_popup->GetList() && m_popup->GetList()->GetChosenRow();
}

bool NQSuggestion::PopupContains(const NQWndPtr& window) const {
    return m_popup && window && m_popup->ContainsWindow(window);
}
