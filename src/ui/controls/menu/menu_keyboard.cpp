// The keys that move through a menu.

#include <vector>

#include "ui/controls/menu/menu_manager.h"
#include "ui/controls/menu/menu_wnd.h"

namespace {

constexpr int32_t kPageStep = 10;
constexpr double kRightKeyPauseMs = 500;  // A held Right key must not run through to a command.

}  // namespace

void NQMenuManager::HandleKey(uint32_t key) {
    KillTimer(kTimerOpenSubMenu);
    NQMenu* level = m_hotItem ? m_hotItem->level : GetRoot();
    if (!level)
        return;

    switch (const uint32_t meant = MirrorKey(key)) {
    case VK_RETURN:
        return m_hotItem ? SetHotItem(m_hotItem, Action::Confirm) : Dismiss();
    case VK_ESCAPE:
    case VK_LEFT:
        return GoBack(meant);
    case VK_RIGHT:
        return GoForward();
    case VK_UP:
        return StepHotItem(*level, -1);
    case VK_DOWN:
        return StepHotItem(*level, 1);
    case VK_PRIOR:
        return StepHotItem(*level, -kPageStep);
    case VK_NEXT:
        return StepHotItem(*level, kPageStep);
    case VK_HOME:
    case VK_END:
        return JumpToEnd(*level, meant);
    }
}

// Where levels open to the left, Left leads in and Right leads out.
uint32_t NQMenuManager::MirrorKey(uint32_t key) const {
    if (!m_hotItem)
        return key;

    const int32_t left = m_hotItem->level->GetWindowRect().left;
    if (const NQMenu* subMenu = m_hotItem->subMenu) {
        const bool leftLeadsIn = !subMenu->IsOpen() || subMenu->GetWindowRect().left < left;
        return key == VK_LEFT && leftLeadsIn ? VK_RIGHT : key;
    }
    const NQRect parent = m_hotItem->parent ? m_hotItem->parent->level->GetWindowRect() : NQRect();
    return key == VK_RIGHT && !parent.IsEmpty() && left < parent.left ? VK_LEFT : key;
}

// Single steps wrap around; pages stop at the ends.
void NQMenuManager::StepHotItem(NQMenu& level, int32_t step) {
    std::vector<NQMenuItem*> stops;
    std::ranges::copy_if(level.GetItems(), std::back_inserter(stops), &NQMenuItem::IsSelectable);
    if (stops.empty())
        return;

    const auto count = static_cast<int32_t>(stops.size());
    auto position = static_cast<int32_t>(std::ranges::find(stops, m_hotItem) - stops.begin());
    if (position == count)
        position = step > 0 ? -1 : 0;
    position = std::abs(step) == 1 ? (position + step + count) % count : std::clamp(position + step, 0, count - 1);
    SetHotItem(stops[position], Action::Hover);
}

// Unlike the steps, this may land on a separator or a disabled entry.
void NQMenuManager::JumpToEnd(NQMenu& level, uint32_t key) {
    NQMenuItem* target = nullptr;
    for (NQMenuItem* item : level.GetItems()) {
        if (!item->Has(kMenuScrollArrow) && (key == VK_END || !target))
            target = item;
    }
    if (target)
        SetHotItem(target);
}

void NQMenuManager::GoBack(uint32_t key) {
    NQMenuWnd* subWindow = m_hotItem && m_hotItem->parent ? m_hotItem->level->GetWindow() : nullptr;
    if (!subWindow)
        return key == VK_LEFT && m_options.forwardLeftRight ? ForwardKey(key) : Dismiss();

    const NQDeleteProbe probe(this);
    SetHotItem(m_hotItem->parent);
    if (IsRunning(probe))
        CloseOffPath();
    if (IsRunning(probe))
        subWindow->CloseLevel();  // Last, so that the focus ends up in its parent.
}

void NQMenuManager::GoForward() {
    if (m_hotItem && m_hotItem->subMenu)
        SetHotItem(m_hotItem, Action::StepInto);
    else if (m_options.forwardLeftRight)
        ForwardKey(VK_RIGHT);
    else if (m_hotItem && m_rightKeyTimer.ElapsedMilliseconds() > kRightKeyPauseMs)
        SetHotItem(m_hotItem, Action::Confirm);
    else if (m_hotItem)
        m_rightKeyTimer.Start();
}

void NQMenuManager::ForwardKey(uint32_t key) {
    const NQWndPtr owner = m_owner;  // It may delete this object.
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        if (owner)
            owner->SendMessage(message, key);
    }
}
