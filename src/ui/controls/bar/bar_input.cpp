// The mouse on a toolbar, and the commands and menus that it sets off.

#include <vector>

#include "runtime/app/tools.h"
#include "ui/controls/bar/bar.h"
#include "ui/controls/menu/menu_manager.h"
#include "ui/core/native/system_wnd.h"
#include "ui/core/native/ui_globals.h"
#include "ui/core/native/window_utilities.h"

namespace {

constexpr uint32_t kAtOnceMs = 1;
constexpr int32_t kButtonTooltipDelayMs = 50;
constexpr int32_t kCustomizeHintDelayMs = 2000;

enum MenuCommand : int32_t { kCommandActivate = 1000, kCommandCustomize = 2000, kCommandSetTextRule = 2001 };

uint32_t MenuFlagsOf(const NQBarItem& item) {
    return MenuCheckedIf(item.IsChecked()) | (item.IsDisabled() ? uint32_t{kMenuDisabled} : 0);
}

}  // namespace

void NQBar::TrackMouseMove(const NQPoint& point) {
    const NQWndDeleteProbe probe(this);
    if (const int32_t index = ItemFromPoint(point); std::exchange(m_trackedItem, index) != index) {
        if (m_openItem != kNoItem && index != m_openItem && OpensMenu(index)) {
            ScheduleMenu(index);
        } else {
            m_hasMouse = true;
            SetHotItem(index);
        }
    }
    if (probe.IsAlive())
        NQControlWnd::TrackMouseMove(point);
}

void NQBar::SetHotItem(int32_t index) {
    if (std::exchange(m_hotItem, index) == index)
        return;

    NQString tooltip;
    if (index != kNoItem && m_items[index].IsButton()) {
        SetTooltipDelay(kButtonTooltipDelayMs);
        tooltip = m_items[index].tooltip;
    } else if (index != kNoItem) {
        DestroyTooltip();
        if (IsCustomizable()) {
            SetTooltipDelay(kCustomizeHintDelayMs);
            tooltip = TranslateText(L"Right-click here to customize");
        }
    }
    SetTooltipText(tooltip);
    Redraw();
}

void NQBar::OnMouseLeave() {
    DestroyTooltip();
    if (std::exchange(m_hasMouse, false))
        SetHotItem(kNoItem);
    m_trackedItem = kNoItem;
}

void NQBar::OnKillFocus(const NQWndPtr&) {
    SetHotItem(kNoItem);
}

const wchar_t* NQBar::GetCursorId(const NQPoint& point) {
    const int32_t index = ItemFromPoint(point);
    return index != kNoItem && (m_items[index].flags & kBarItemLink) ? IDC_HAND : IDC_ARROW;
}

void NQBar::OnLButtonDown(const NQPoint& point) {
    NQControlWnd::OnLButtonDown(point);
    Press(point);
}

void NQBar::OnMButtonDown(const NQPoint& point) {
    NQControlWnd::OnMButtonDown(point);
    Press(point);
}

void NQBar::OnLButtonUp(const NQPoint& point) {
    NQControlWnd::OnLButtonUp(point);
    Release(point, NQBarActivation::LeftClick);
}

void NQBar::OnMButtonUp(const NQPoint& point) {
    NQControlWnd::OnMButtonUp(point);
    Release(point, NQBarActivation::MiddleClick);
}

void NQBar::OnRButtonUp(const NQPoint& point) {
    NQControlWnd::OnRButtonUp(point);
    ShowContextMenu(ClientToScreen(point));
}

// A press on the open item comes from inside its menu's loop, and only closes that menu.
void NQBar::Press(const NQPoint& point) {
    m_pressedItem = ItemFromPoint(point);
    Redraw();
    if (OpensMenu(m_pressedItem) && m_pressedItem != m_openItem)
        ScheduleMenu(m_pressedItem);
}

void NQBar::Release(const NQPoint& point, NQBarActivation how) {
    const int32_t pressed = std::exchange(m_pressedItem, kNoItem);
    if (pressed == ItemFromPoint(point) && !OpensMenu(pressed))
        ActivateItem(pressed, how);
}

// Taking the focus ends a menu that is open; the timer waits until its loop has returned.
void NQBar::ScheduleMenu(int32_t index) {
    m_pendingMenuId = m_items[index].id;
    SetTimer(kTimerOpenMenu, kAtOnceMs);
    SetFocus();
}

void NQBar::OpenScheduledMenu() {
    const int32_t id = std::exchange(m_pendingMenuId, NQBarItem::kNoId);
    if (id == NQBarItem::kNoId)
        return;
    ActivateItem(m_items.FindIndex([id](const NQBarItem& item) { return item.OpensMenu() && item.id == id; }),
                 NQBarActivation::Press);
}

bool NQBar::ActivateItem(int32_t index, NQBarActivation how) {
    if (!m_items.IsValidIndex(index))
        return false;

    const NQBarItem item = m_items[index];  // A layout may move the items meanwhile.
    const NQWndDeleteProbe probe(this);
    DestroyTooltip();
    SetFocus();
    if (!probe.IsAlive())
        return true;

    if (item.OpensMenu())
        RunItemMenu(index, item, how);
    else if (item.kind == NQBarItemKind::Command && !item.IsDisabled())
        OnItemCommand(item, how);
    if (probe.IsAlive()) {
        SetTimer(kTimerRefreshStates, kAtOnceMs);
        Redraw();
    }
    return true;
}

NQRect NQBar::GetMenuAnchor(const NQBarItem& item) const {
    if (!item.rect.IsEmpty())
        return ClientToScreenRect(item.rect);
    const int32_t overflow = FindItemOfKind(NQBarItemKind::Overflow);
    return overflow != kNoItem ? ClientToScreenRect(m_items[overflow].rect) : NQRect::At(NQGetCursorPosInWindow(), {});
}

void NQBar::RunItemMenu(int32_t index, const NQBarItem& item, NQBarActivation how) {
    m_openItem = index;
    m_trackedItem = ItemFromPoint(NQGetCursorPosInWindow(this));
    Redraw();

    const NQWndDeleteProbe probe(this);
    const bool isOverflow = item.kind == NQBarItemKind::Overflow;
    if (!isOverflow)
        ShowItemMenu(index, item, GetMenuAnchor(item), how);
    else if (const int32_t chosen = ChooseOverflowItem(index, GetMenuAnchor(item)); probe.IsAlive())
        ActivateItem(chosen, how);
    if (!probe.IsAlive())
        return;

    // The click that closed the menu must not open it again.
    constexpr bool kAll = true;
    if (const NQWndPtr topLevel = GetTopLevelWindow(); auto* window = dynamic_cast<NQSystemWnd*>(topLevel.Get()))
        window->RemoveQueuedMessages(WM_LBUTTONDOWN, kAll);
    m_openItem = kNoItem;
    m_hotItem = isOverflow ? kNoItem : index;
}

int32_t NQBar::ChooseOverflowItem(int32_t overflowIndex, const NQRect& anchor) {
    NQMenuManager manager;
    NQMenu* menu = manager.GetRootMenu(this);
    for (int32_t i = overflowIndex + 1; i < m_items.GetCount(); ++i) {
        const NQBarItem& item = m_items[i];
        if (item.flags & kBarItemNotInOverflow)
            continue;
        if (item.kind == NQBarItemKind::Separator)
            menu->AddSeparator();
        else
            menu->AddItem(kCommandActivate, item.caption, MenuFlagsOf(item), i);
    }
    const NQMenuInfoEx chosen = manager.ShowModal(anchor);
    return chosen.id == kCommandActivate ? static_cast<int32_t>(chosen.GetUserValue()) : kNoItem;
}

void NQBar::ShowContextMenu(const NQPoint& screen) {
    const int32_t index = ItemFromPoint(ScreenToClient(screen));
    const NQWndDeleteProbe probe(this);
    SetFocus();
    if (!probe.IsAlive())
        return;
    const int32_t command = ChooseFromContextMenu(index, screen);
    if (!probe.IsAlive())
        return;

    if (command == kCommandActivate)
        ActivateItem(index, NQBarActivation::ContextMenu);
    else if (command == kCommandCustomize)
        CustomizeVisibleBars();
    else if (command == kCommandSetTextRule)
        OnSetTextRule();
}

int32_t NQBar::ChooseFromContextMenu(int32_t index, const NQPoint& screen) {
    NQMenuManager manager;
    NQMenu* menu = manager.GetRootMenu(this);
    if (m_items.IsValidIndex(index)) {
        if (const NQBarItem& item = m_items[index]; item.IsButton() || item.kind == NQBarItemKind::Menu) {
            menu->AddItem(kCommandActivate, TranslateText(L"Execute: ") + item.caption, MenuFlagsOf(item));
            menu->AddSeparator();
        }
    }
    if (IsCustomizable())
        menu->AddItem(kCommandCustomize, GetCustomizeText());
    if (m_barId == kBottomBar)
        menu->AddItem(kCommandSetTextRule, TranslateText(L"Set Text Rule..."));
    return manager.ShowModal(screen).id;
}

void NQBar::CustomizeVisibleBars() {
    std::vector<NQBar*> bars;
    std::ranges::copy_if(NQUIGlobals::Get().toolbars, std::back_inserter(bars),
                         [](const NQBar* bar) { return bar->IsVisible() && !bar->GetPositionName().IsEmpty(); });
    Customize(bars, GetPositionName());
}
