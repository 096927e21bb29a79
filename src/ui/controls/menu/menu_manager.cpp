#include "ui/controls/menu/menu_manager.h"

#include "core/containers/quick_sort.h"
#include "runtime/app/tools.h"
#include "ui/controls/menu/menu_child_window.h"
#include "ui/controls/menu/menu_wnd.h"
#include "ui/core/native/ui_globals.h"

namespace {

constexpr int32_t kCloseOffPathMs = 1000;
constexpr int32_t kOpenSubMenuMs = 500;
constexpr int32_t kScrollRepeatMs = 75;

class CompareDisplayTexts final : public INQQSortCompare<NQMenuItem*> {
public:
    int Compare(NQMenuItem* const& a, NQMenuItem* const& b) override {
        return m_strings ? m_strings->Compare(a->displayText, b->displayText, NQCompareMode::Natural) : 0;
    }

private:
    INQStringService* m_strings = NQGetStringService();
};

}  // namespace

NQMenuManager::NQMenuManager() {
    NQUIGlobals& globals = NQUIGlobals::Get();
    NQCriticalSectionLock lock(globals.stateLock);
    m_outer = std::exchange(globals.currentMenuManager, this);
    m_nestingLevel = ++globals.menuManagerCount;
}

NQMenuManager::~NQMenuManager() {
    CloseAll();

    // An inner manager may outlive this one, so it can be anywhere in the chain.
    NQUIGlobals& globals = NQUIGlobals::Get();
    NQCriticalSectionLock lock(globals.stateLock);
    NQMenuManager** link = &globals.currentMenuManager;
    while (*link != this)
        link = &(*link)->m_outer;
    *link = m_outer;
    --globals.menuManagerCount;
}

NQMenu* NQMenuManager::GetRootMenu(const NQWndPtr& owner, INQMenuManagerCallback* callback) {
    ForgetHotItem();
    m_owner = owner ? owner->GetTopLevelWindow() : NQWndPtr();
    m_callback = callback;
    return CreateMenu(nullptr);
}

NQMenu* NQMenuManager::CreateMenu(NQMenuItem* parentItem) {
    m_levels.Add(std::make_unique<NQMenu>(*this, parentItem));
    return m_levels.GetLast();
}

void NQMenuManager::FillLevel(NQMenu& level) {
    if (!m_callback)
        return;
    const NQDeleteProbe probe(this);
    const bool keptOpen = std::exchange(m_keepOpen, true);
    m_callback->FillSubMenu(FillInfo(level.GetParentItem(), &level));
    if (!probe.IsDeleted())
        m_keepOpen = keptOpen;
}

NQMenuInfoEx NQMenuManager::FillInfo(const NQMenuItem* item, INQMenu* level) {
    NQMenuInfoEx info;
    info.level = level;
    if (!item)
        return info;

    for (const NQMenuItem* step = item; step; step = step->parent) {
        info.pathTexts.InsertFront(step->text);
        info.pathValues.InsertFront(step->userValue);
    }
    info.path = info.pathTexts.Join(L"\\");
    info.id = item->id;
    info.SetText(item->text);
    info.entryText = item->text;
    info.secondText = item->secondText;
    info.flags = item->flags;
    info.tag = item->tag;
    return info;
}

void NQMenuManager::SortMenu(NQMenu& level, bool recursive) {
    NQOwnedPtrArray<NQMenuItem>& items = level.GetItems();
    for (NQMenuItem* item : items) {
        if (recursive && item->subMenu)
            SortMenu(*item->subMenu, recursive);
    }
    CompareDisplayTexts compare;
    NQQuickSort(items.GetData(), items.GetCount(), compare);
}

NQMenuInfoEx NQMenuManager::ShowModal(const NQRect& anchor, bool* quit, NQCursorKeepsOpen cursorKeepsOpen) {
    m_ended = false;
    m_cursorKeepsOpen = cursorKeepsOpen;
    m_result.Reset();
    ForgetHotItem();
    if (quit)
        *quit = false;
    if (!GetRoot() || GetRoot()->GetItems().IsEmpty() || !GetMessagePump())
        return {};

    const NQDeleteProbe probe(this);
    const NQWndPtr previousFocus = NQWndPtr::GetFocusWindow();
    m_rightKeyTimer.Start();
    GetRoot()->OpenWindow(anchor);
    if (IsRunning(probe) && m_options.selectFirstAtStart)
        HandleKey(VK_DOWN);

    NQMenuInfoEx result;
    const bool endedNormally = RunLoop(probe);
    if (endedNormally) {
        result = m_result;
        if (previousFocus)
            previousFocus->SetFocus();
    }
    if (quit)
        *quit = !endedNormally || probe.IsDeleted();
    return result;
}

// False when the loop was cut short. The windows then stay until this object goes.
bool NQMenuManager::RunLoop(const NQDeleteProbe& probe) {
    INQMessagePump& pump = *GetMessagePump();
    NQTimer sinceStart;
    while (IsRunning(probe)) {
        if (!GetRoot() || !GetRoot()->IsOpen()) {  // The system destroys the windows together with their owner.
            End();
            break;
        }
        m_closeAllowed = true;
        MSG message{};
        if (!pump.PumpOne(&message))
            return false;
        if (IsRunning(probe))
            NoteMessage(message, sinceStart.ElapsedMilliseconds());
    }
    return !probe.IsDeleted();
}

void NQMenuManager::NoteMessage(const MSG& message, double elapsedMs) {
    if (message.message != WM_LBUTTONDOWN && message.message != WM_RBUTTONDOWN)
        return;
    const NQWndPtr target(message.hwnd);
    if (!target || IsMenuWindow(target) || target->IsKindOf(kTooltipWndKind))
        return;

    if (elapsedMs < m_options.ownerClickMs && NQWndPtr::IsInside(target, m_owner))
        m_closeAllowed = false;
    else
        Dismiss();
}

void NQMenuManager::Dismiss() {
    if (!m_keepOpen)
        End();
}

void NQMenuManager::OnFocusLeft() {
    if (m_closeAllowed)
        Dismiss();
}

void NQMenuManager::End() {
    if (std::exchange(m_ended, true))
        return;
    // The focus is lost in a sent message, which the pump handles without returning to the loop.
    ::PostMessageW(nullptr, WM_NULL, 0, 0);
    CloseAll();
}

void NQMenuManager::ChooseItem(NQMenuItem& item) {
    if (!item.Has(kMenuStaysOpen)) {
        if (!m_ended)
            m_result = FillInfo(&item, item.level);
        End();
        return;
    }

    const NQWndPtr window = item.level->GetWindow();
    if (m_callback)
        m_callback->OnItemInvoked(item);
    if (window)
        window->Redraw();
}

// From the deepest level up, and each out of the list first: destroying a window moves the focus, and whoever gets
// that may delete this object.
void NQMenuManager::CloseAll() {
    m_closing = true;
    ForgetHotItem();
    const NQDeleteProbe probe(this);
    while (!m_levels.IsEmpty()) {
        delete m_levels.DetachAt(m_levels.GetCount() - 1);
        if (probe.IsDeleted())
            return;
    }
    m_closing = false;
}

void NQMenuManager::KillTimers() {
    for (const Timer timer : {kTimerCloseOffPath, kTimerOpenSubMenu, kTimerScroll})
        KillTimer(timer);
}

void NQMenuManager::ForgetHotItem() {
    KillTimers();
    m_hotItem = m_pendingSubMenu = m_pendingScroll = nullptr;
}

void NQMenuManager::SetHotItem(NQMenuItem* item, Action action, int32_t extraRows) {
    if (m_ended || IsChildWindowBusy())
        return;
    if (item != m_hotItem && !Highlight(item, action, extraRows))
        return;
    if (action == Action::Highlight || action == Action::Hover || !item || !item->IsSelectable())
        return;

    if (!item->subMenu || (action == Action::Confirm && item->Has(kMenuChoosableSubMenu)))
        ChooseItem(*item);
    else
        OpenSubMenu(*item, action);
}

bool NQMenuManager::Highlight(NQMenuItem* item, Action action, int32_t extraRows) {
    KillTimers();
    SetTimer(kTimerCloseOffPath, kCloseOffPathMs);
    if (item && item->subMenu) {
        m_pendingSubMenu = item;
        if (action == Action::Hover)
            SetTimer(kTimerOpenSubMenu, kOpenSubMenuMs);
    } else if (item && item->Has(kMenuScrollArrow)) {
        m_pendingScroll = item;
        SetTimer(kTimerScroll, kScrollRepeatMs);
    }

    if (NQMenuWnd* window = item ? item->level->GetWindow() : nullptr) {
        const NQDeleteProbe probe(this);
        if (const NQWndPtr focus = NQWndPtr::GetFocusWindow(); !focus || !focus->HasFocus(NQFocusScope::SelfOrInside))
            window->SetFocus();
        if (!IsRunning(probe))
            return false;
        window->ScrollItemIntoView(*item, extraRows);
    }

    m_hotItem = item;
    for (const NQMenu* level : m_levels) {
        if (level->IsOpen())
            level->GetWindow()->Redraw();
    }
    return true;
}

void NQMenuManager::OpenSubMenu(NQMenuItem& item, Action action) {
    const NQMenuWnd* window = item.level->GetWindow();
    if (!window)
        return;

    const NQDeleteProbe probe(this);
    const NQRect anchor = window->GetItemScreenRect(item);
    NQMenu& subMenu = *item.subMenu;
    CloseOffPath(&subMenu);
    if (IsRunning(probe))
        subMenu.OpenWindow(anchor);
    if (IsRunning(probe) && action != Action::Activate && !subMenu.GetItems().IsEmpty())
        SetHotItem(subMenu.GetItems()[0]);
}

void NQMenuManager::CloseOffPath(const NQMenu* keep) {
    const NQDeleteProbe probe(this);
    for (int32_t i = m_levels.GetCount() - 1; i > 0 && IsRunning(probe); --i) {
        NQMenu& level = *m_levels[i];
        if (&level != keep && level.IsOpen() && !IsOnHotPath(level.GetParentItem())) {
            level.SetDirection(NQMenuDirection::Right);
            level.GetWindow()->CloseLevel();
        }
    }
}

bool NQMenuManager::IsOnHotPath(const NQMenuItem* item) const {
    for (const NQMenuItem* step = m_hotItem; step; step = step->parent) {
        if (step == item)
            return true;
    }
    return false;
}

bool NQMenuManager::IsMenuWindow(const NQWndPtr& window) const {
    return std::ranges::any_of(m_levels,
                               [&](const NQMenu* level) { return NQWndPtr::IsInside(window, level->GetWindow()); });
}

bool NQMenuManager::IsChildWindowBusy() const {
    const auto isBusy = [](const NQMenuItem* item) {
        INQMenuChildWindow* child = item->GetChildWindow();
        return child && child->IsBusy();
    };
    return std::ranges::any_of(m_levels, [&](NQMenu* level) { return std::ranges::any_of(level->GetItems(), isBusy); });
}

// Only the innermost menu moves, whichever manager the timer belongs to.
void NQMenuManager::OnTimer(uint32_t id) {
    if (NQMenuManager* current = NQUIGlobals::Get().currentMenuManager; current && !current->m_ended)
        current->RunTimer(id);
}

void NQMenuManager::RunTimer(uint32_t id) {
    switch (id) {
    case kTimerCloseOffPath:
        KillTimer(id);
        CloseOffPath();
        break;
    case kTimerOpenSubMenu:
        KillTimer(id);
        if (m_hotItem && m_hotItem == m_pendingSubMenu)
            SetHotItem(m_hotItem, Action::Activate);
        break;
    case kTimerScroll:
        if (m_hotItem && m_hotItem == m_pendingScroll && m_hotItem->level->GetWindow())
            m_hotItem->level->GetWindow()->ScrollBy(m_hotItem->id);
        break;
    }
}
