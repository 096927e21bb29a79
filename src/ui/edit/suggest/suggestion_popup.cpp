// How the controller fills, places, steers and closes its popup.
#include <cmath>

#include "runtime/app/log.h"
#include "runtime/app/tools.h"
#include "ui/core/display/monitor.h"
#include "ui/edit/suggest/suggestion.h"
#include "ui/edit/suggest/suggestion_wnd.h"

namespace {

constexpr int32_t kMostHeight = 320;
constexpr int32_t kListPadding = 16;  // Beyond the list's own height; also the least height.
constexpr int32_t kExtraWidth = 200;  // Beyond the control's.
constexpr int32_t kMostHeightPercent = 50;
constexpr int32_t kStayOpenMargin = 100;
constexpr double kStayOpenDistance = 100.0;  // From where the mouse was when the popup was placed.

NQPoint GetCursorPoint() {
    POINT point{};
    ::GetCursorPos(&point);
    return {point.x, point.y};
}

}  // namespace

void NQSuggestion::FillAndPositionWindow() {
    const NQTimedLogScope log("NQSuggestion::FillAndPositionWindow");
    NQSuggestionReportCtrl* list = m_popup ? m_popup->GetList() : nullptr;
    if (!list)
        return;
    // Without rows the popup is only hidden, so a later refill can show it again.
    if (!m_popup->FillList()) {
        m_popup->Hide();
        return;
    }
    // At a scale of one, an ideal height of 100 gives 116, 500 gives the limit of 320, and 0 gives
    // the least, 16.
    const int32_t height = std::max(std::min(Scale(kMostHeight), list->GetIdealSize().cy + kListPadding), kListPadding);
    const NQRect anchor = GetAnchorRect();
    NQMonitor monitor;
    const NQRect place = monitor.PlacePopup(anchor, {anchor.Width() + Scale(kExtraWidth), height}, kMostHeightPercent);
    m_popup->MoveWindow(place, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_stayOpenArea = anchor.Union(place).Inflated(kStayOpenMargin, kStayOpenMargin);
    m_mouseWhenPlaced = GetCursorPoint();
}

// Both tests must hold, so a popup placed away from a resting mouse stays until the mouse moves. A
// move of 60 by 80 is a distance of exactly 100 and does not count yet.
bool NQSuggestion::HasMouseLeft() const {
    const NQPoint cursor = GetCursorPoint();
    const double distance = std::hypot(cursor.x - m_mouseWhenPlaced.x, cursor.y - m_mouseWhenPlaced.y);
    return !m_stayOpenArea.Contains(cursor) && distance > kStayOpenDistance;
}

// Called from the popup's timer. While the control has the focus, the popup stays wherever the
// mouse is. Otherwise it stays only as long as it holds the focus itself and the mouse has not
// left. A missing owner counts as one without focus.
bool NQSuggestion::CheckClose() {
    if (!m_popup || s_applying)
        return false;
    const bool ownerFocused = m_owner && m_owner->HasFocus(NQFocusScope::SelfOrInside);
    if (!ownerFocused && HasMouseLeft()) {
        Close();
        return true;
    }
    if (ownerFocused || m_popup->HasFocus(NQFocusScope::SelfOrInside))
        return false;
    Close();
    return true;
}

bool NQSuggestion::OnKeyDown(uint32_t key) {
    if (!IsPopupVisible())
        return false;
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        return OnNavigationKey(key);
    case VK_TAB:
        return HasChosenRow() && AcceptSelectedRow();
    case VK_RETURN:
        // Shift+Enter needs no chosen row: it selects the first visible one, which is then
        // accepted below.
        if (NQIsKeyDown(VK_SHIFT)) {
            NQSuggestionReportCtrl* list = m_popup->GetList();
            NQReportCtrlItem* first = list->GetFirstVisibleItem();
            list->SetSelectedItem(first ? first : list->GetRoot()->GetChild(0));
        }
        if (HasChosenRow())
            return AcceptSelectedRow();
        // Closes but leaves the key unhandled, so the control can still act on Enter.
        Close();
        return false;
    case VK_ESCAPE:
        OnEscapeKey();
        return !NQIsKeyDown(VK_SHIFT);
    default:
        return false;
    }
}

bool NQSuggestion::OnNavigationKey(uint32_t key) {
    if (NQIsKeyDown(VK_SHIFT) || NQIsKeyDown(VK_CONTROL))
        return false;
    NQSuggestionReportCtrl& list = *m_popup->GetList();
    const NQReportCtrlItem* chosen = list.GetChosenRow();
    if (key == VK_UP && chosen && chosen == list.GetFirstVisibleItem()) {
        Close();
        return true;
    }
    // On the last row, Down first opens it if it is closed and has children, as a "See all" row
    // does. Otherwise it closes the popup, but only while the list is not scrolled.
    if (key == VK_DOWN && chosen && chosen == list.GetLastRow()) {
        NQReportCtrlItem* last = list.GetLastRow();
        if (!last->IsExpanded() && last->HasChildren())
            list.Expand(last);
        else if (list.GetScrollPosition().y <= 0)
            Close();
        return true;
    }
    // Off for this one key, so that passing a closed row with the arrows does not open it.
    list.SetAutoExpandSelection(false);
    list.ProcessKey(key);
    list.SetAutoExpandSelection(true);
    return true;
}

void NQSuggestion::OnEscapeKey() {
    if (m_popup && m_popup->IsValid() && GetSoleCategory() >= 0) {
        StopCategories(kNotifyClosed);
        // Copied first, as Show may replace the members they are taken from.
        const NQString query = m_query;
        const NQWndPtr owner = m_owner;
        Show(query, owner);
        return;
    }
    Close();
}

bool NQSuggestion::AcceptSelectedRow() {
    NQSuggestionReportCtrl* list = m_popup ? m_popup->GetList() : nullptr;
    NQReportCtrlItem* chosen = list ? list->GetChosenRow() : nullptr;
    if (!chosen) {
        Close();
        return false;
    }
    if (chosen->HasChildren()) {
        list->Expand(chosen, NQExpandMode::Toggle);
        return true;
    }
    // The popup and its list may be gone after this, so nothing of them is read again.
    list->ActivateResultRow(chosen);
    return true;
}
