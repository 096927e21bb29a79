#pragma once

#include "core/containers/array.h"
#include "core/containers/owned_wnd_ptr.h"
#include "ui/core/window/wnd_ptr.h"

class NQSuggestionCategory;
class NQSuggestionWnd;

// The auto-complete of one edit control: its sources of suggestions, and the popup that lists what they found. The
// control keeps the focus and passes its keys on.
class NQSuggestion {
public:
    // What StopCategories does besides stopping the searches.
    enum StopFlags : uint32_t { kRemove = 1, kClearCaches = 2, kNotifyClosed = 4 };

    // While a chosen result is written into its control, whose change must not bring the popup back.
    static inline bool s_applying = false;

    NQSuggestion();
    NQSuggestion(const NQSuggestion&) = delete;
    NQSuggestion& operator=(const NQSuggestion&) = delete;
    virtual ~NQSuggestion();

    // Searches for the query, and shows or updates the popup under the window.
    void Show(const NQString& query, const NQWndPtr& owner);
    // Deletes the popup, which may be the caller.
    void Close();
    // Closes the popup once the focus, or the mouse, has left it and its control. Answers whether it did.
    bool CheckClose();
    void StopCategories(uint32_t flags = 0);
    void FillAndPositionWindow();

    // Answers whether the popup used the key. Choosing a row may delete the control, and this object with it.
    bool OnKeyDown(uint32_t key);
    bool AcceptSelectedRow();

    [[nodiscard]] NQSuggestionWnd* GetPopup() const { return m_popup.get(); }
    [[nodiscard]] bool IsPopupVisible() const;
    [[nodiscard]] bool HasChosenRow() const;
    [[nodiscard]] bool PopupContains(const NQWndPtr& window) const;
    [[nodiscard]] const NQWndPtr& GetOwnerWindow() const { return m_owner; }
    // A category has finished: the popup is filled again shortly, once for all that finish together.
    void ScheduleRefill();

    [[nodiscard]] int32_t GetCategoryCount() const { return m_categories.GetCount(); }

    // Null for an index out of range.
    [[nodiscard]] NQSuggestionCategory* GetCategory(int32_t index) const;
    // The index of the category that is shown alone, or -1.
    [[nodiscard]] int32_t GetSoleCategory() const;
    // That one, or else all.
    [[nodiscard]] NQArray<int32_t> GetShownCategories() const;

    [[nodiscard]] virtual bool PreselectsFirstRow() const { return false; }
    // On the screen.
    [[nodiscard]] virtual NQRect GetAnchorRect() const { return m_owner ? m_owner->GetWindowRect() : NQRect{}; }
    [[nodiscard]] virtual bool AcceptsQuery(const NQString&) const { return true; }

protected:
    // Before the first search.
    virtual void CreateCategories();
    void AddCategory(std::unique_ptr<NQSuggestionCategory> category);

private:
    [[nodiscard]] bool HasSomethingToSearch(const NQString& query) const;
    [[nodiscard]] bool HasMouseLeft() const;
    bool OnNavigationKey(uint32_t key);
    void OnEscapeKey();

    NQOwnedPtrArray<NQSuggestionCategory> m_categories;
    NQOwnedWndPtr<NQSuggestionWnd> m_popup;
    NQWndPtr m_owner;
    NQString m_query;
    bool m_needsCategories = true;
    bool m_closing = false;
    NQRect m_stayOpenArea;
    NQPoint m_mouseWhenPlaced;
};
