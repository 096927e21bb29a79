// What a menu window makes of the mouse, of typed letters and of the focus.

#include <vector>

#include "runtime/app/tools.h"
#include "ui/controls/menu/menu_wnd.h"
#include "ui/core/native/ui_globals.h"
#include "ui/core/native/window_utilities.h"

namespace {

using Action = NQMenuManager::Action;

constexpr int32_t kRowsPerBandStep = 2;
constexpr int32_t kBandStepsPerClick = 100;
constexpr int32_t kRowsPerNotch = 3;
constexpr double kTypeAheadPauseMs = 2000;
constexpr int32_t kRowsAfterTypedItem = 4;

bool IsNavigationKey(uint32_t key) {
    return key == VK_RETURN || key == VK_ESCAPE || (key >= VK_PRIOR && key <= VK_DOWN);
}

// The innermost menu window that holds `window`; null beyond a window that is not the toolkit's.
const NQMenuWnd* FindMenuAround(NQWndPtr window) {
    for (; window && window->GetState() != NQWndState::Wrapper; window = window->GetParent()) {
        if (const auto* menu = dynamic_cast<const NQMenuWnd*>(window.Get()))
            return menu;
    }
    return nullptr;
}

}  // namespace

NQMenuItem* NQMenuWnd::HitTestItem(const NQPoint& screen) {
    if (!IsValid())
        return nullptr;

    const NQPoint point = ScreenToClient(screen);
    const bool inTopBand = point.y < GetBandHeight();
    if (m_hasScrollBands && (inTopBand || point.y > GetWindowRect().Height() - GetBandHeight())) {
        NQMenuItem* arrow = Items().GetLast();
        arrow->id = (inTopBand ? -kRowsPerBandStep : kRowsPerBandStep) * Items()[0]->itemRect.Height();
        return arrow;
    }
    const auto found =
        std::ranges::find_if(Items(), [&](const NQMenuItem* item) { return Scrolled(item->itemRect).Contains(point); });
    return found == Items().end() ? nullptr : *found;
}

void NQMenuWnd::TrackMouseMove(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    NQDrawWnd::TrackMouseMove(point);
    if (probe.IsAlive())
        UpdateHotItem(Force::No);
}

void NQMenuWnd::UpdateHotItem(Force force) {
    const NQWndDeleteProbe probe(this);
    const NQPoint cursor = NQGetCursorPosInWindow();
    if (std::exchange(NQUIGlobals::Get().menuCursorPosition, cursor) != cursor || force == Force::Yes)
        m_manager.SetHotItem(HitTestItem(cursor), Action::Hover);
    if (probe.IsAlive())
        m_tooltip.Rearm();
}

void NQMenuWnd::ClickAt(const NQPoint& screen) {
    NQMenuItem* item = HitTestItem(screen);
    if (item && item->Has(kMenuScrollArrow))
        ScrollBy(item->id * kBandStepsPerClick);
    else if (item && item->IsSelectable())
        m_manager.SetHotItem(item, Action::Activate);
}

void NQMenuWnd::OnLButtonDblClk(const NQPoint& point) {
    NQMenuItem* item = HitTestItem(ClientToScreen(point));
    if (item && item->subMenu && item->Has(kMenuChoosableSubMenu))
        m_manager.SetHotItem(item, Action::Confirm);
}

// The least turn counts as a whole notch.
void NQMenuWnd::OnMouseWheel(int32_t delta, const NQPoint& point) {
    delta = NQSignedWheelDelta(delta);
    if (delta != 0)
        delta += delta > 0 ? WHEEL_DELTA - 1 : 1 - WHEEL_DELTA;

    const NQWndDeleteProbe probe(this);
    ScrollBy(-(delta / WHEEL_DELTA) * kRowsPerNotch * MeasureItems().cy);
    if (probe.IsAlive())
        NQDrawWnd::OnMouseWheel(delta, point);
}

void NQMenuWnd::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    if (IsNavigationKey(key) && NQWndPtr::GetFocusWindow().Get() == this) {
        m_manager.HandleKey(key);
        return;
    }
    constexpr bool kShift = false;
    const auto character = static_cast<wchar_t>(NQApplyShiftToChar(key, kShift));
    const bool isLetter = character != L' ' && NQStringGlobals::Get().IsPrintable(character);
    if (!isLetter || !FindTypedItem(character))
        NQDrawWnd::OnKeyDown(key, repeat, flags);
}

bool NQMenuWnd::FindTypedItem(wchar_t character) {
    std::vector<NQMenuItem*> matches(Items().begin(), Items().end());
    const auto current = std::ranges::find_if(
        matches, [&](const NQMenuItem* item) { return item->IsSelectable() && m_manager.IsOnHotPath(item); });
    if (current != matches.end())
        std::rotate(matches.begin(), current + 1, matches.end());

    const NQString pattern = MakeSearchPattern(character);
    std::erase_if(matches, [&](const NQMenuItem* item) { return !MatchesPattern(*item, pattern); });
    if (matches.empty())
        return false;

    const bool isUniqueMnemonic = m_manager.ShowsMnemonics() && matches.size() == 1;
    if (NQMenuItem* item = matches.front(); item->subMenu)
        m_manager.SetHotItem(item, Action::StepInto);
    else
        m_manager.SetHotItem(item, isUniqueMnemonic ? Action::Confirm : Action::Highlight, kRowsAfterTypedItem);
    return true;
}

NQString NQMenuWnd::MakeSearchPattern(wchar_t character) {
    if (m_manager.ShowsMnemonics())
        m_typedText = L"&";
    else if (m_sinceTyped.ElapsedMilliseconds(NQTimer::kRestart) > kTypeAheadPauseMs)
        m_typedText.Empty();
    return m_typedText += character;
}

bool NQMenuWnd::MatchesPattern(const NQMenuItem& item, const NQString& pattern) const {
    if (m_manager.ShowsMnemonics())
        return FindText(item.displayText, pattern) >= 0;
    return FindText(NQStripMnemonics(item.displayText), pattern) == 0;
}

LRESULT NQMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSKEYDOWN && wParam == VK_MENU && !m_manager.ShowsMnemonics()) {
        m_manager.ShowMnemonics();
        Redraw();
    }
    return NQDrawWnd::WindowProc(message, wParam, lParam);
}

void NQMenuWnd::OnActivate(uint32_t state, const NQWndPtr& other, bool /*minimized*/) {
    const NQWndDeleteProbe probe(this);
    Default();
    if (probe.IsAlive() && state == WA_INACTIVE)
        CheckFocus(other);
}

void NQMenuWnd::OnTimer(uint32_t id) {
    if (id != kTimerCheckFocus)
        NQDrawWnd::OnTimer(id);
    else if (IsVisible())
        CheckFocus();
}

void NQMenuWnd::CheckFocus(const NQWndPtr& focus) {
    KillTimer(kTimerCheckFocus);
    if (!IsRunning())  // Its manager may be gone already.
        return;
    const bool isSettled = IsVisible() && !m_placing && !m_manager.IgnoresFocus() && !m_manager.IsChildWindowBusy();
    if (!isSettled || SurvivesFocusIn(focus ? focus : NQWndPtr::GetFocusWindow()))
        SetTimer(kTimerCheckFocus, kFocusCheckMs);
    else
        m_manager.OnFocusLeft();
}

bool NQMenuWnd::SurvivesFocusIn(const NQWndPtr& focus) const {
    if (!focus)
        return false;
    if (!focus.IsValid() || focus->IsKindOf(kTooltipWndKind))
        return true;
    if (m_manager.CursorKeepsOpen() && IsCursorOverMenuOrOwner())
        return true;
    if (!focus->IsKindOfInChain(kMenuWndKind, NQScope::WithAncestors))
        return m_level.KeepsOpenInsideOwner() && NQWndPtr::IsInside(focus, GetParent());

    const NQMenuWnd* menu = FindMenuAround(focus);
    return menu && menu->m_manager.GetNestingLevel() >= m_manager.GetNestingLevel();
}

bool NQMenuWnd::IsCursorOverMenuOrOwner() const {
    const NQPoint cursor = NQGetCursorPosInWindow();
    const NQWndPtr owner = GetParent();
    return GetWindowRect().Contains(cursor) || (owner && owner->GetWindowRect().Contains(cursor));
}

NQTooltipKey NQMenuWnd::GetKey(const NQPoint& cursor) {
    return {.item = reinterpret_cast<intptr_t>(HitTestItem(cursor))};
}

// A key may outlast its entry.
const NQMenuItem* NQMenuWnd::ItemOf(const NQTooltipKey& key) const {
    const int32_t index = Items().IndexOf(reinterpret_cast<const NQMenuItem*>(key.item));
    return index < 0 ? nullptr : Items()[index];
}

bool NQMenuWnd::GetInfo(const NQTooltipKey& key, NQString& text, NQTooltipPicture&, bool& /*slow*/) {
    const NQMenuItem* item = ItemOf(key);
    text = item ? item->tooltip : NQString();
    return !text.IsEmpty();
}

NQRect NQMenuWnd::GetCursorRect(const NQTooltipKey& key, const NQPoint& cursor) {
    const NQMenuItem* item = ItemOf(key);
    return item ? GetItemScreenRect(*item) : ITooltipGetInfo::GetCursorRect(key, cursor);
}
