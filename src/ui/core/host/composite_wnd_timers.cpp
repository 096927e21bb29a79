#include <algorithm>

#include "ui/core/host/composite_wnd.h"

auto NQCompositeWnd::FindControlTimer(const NQWnd* control, uint32_t id) -> std::vector<CControlTimer>::iterator {
    return std::ranges::find_if(m_controlTimers, [&](const CControlTimer& timer) {
        return timer.control.Get() == control && timer.controlTimerId == id;
    });
}

bool NQCompositeWnd::SetControlTimer(NQWnd* control, uint32_t id, uint32_t milliseconds) {
    if (const auto running = FindControlTimer(control, id); running != m_controlTimers.end())
        return SetTimer(running->windowTimerId, milliseconds);

    for (uint32_t free = kTimerFirstControl; free <= kTimerLastControl; ++free) {
        if (std::ranges::find(m_controlTimers, free, &CControlTimer::windowTimerId) == m_controlTimers.end()) {
            m_controlTimers.push_back({control, free, id, milliseconds});
            return SetTimer(free, milliseconds);
        }
    }
    return false;
}

bool NQCompositeWnd::KillControlTimer(NQWnd* control, uint32_t id) {
    const auto timer = FindControlTimer(control, id);
    if (timer == m_controlTimers.end())
        return false;
    KillTimer(timer->windowTimerId);
    m_controlTimers.erase(timer);
    return true;
}

void NQCompositeWnd::KillTimersOf(const NQWnd* control) {
    std::erase_if(m_controlTimers, [&](const CControlTimer& timer) {
        const bool isOfControl = timer.control.Get() == control;
        if (isOfControl)
            KillTimer(timer.windowTimerId);
        return isOfControl;
    });
}

void NQCompositeWnd::TransferControlTimers(NQWnd* control, const NQWndPtr& newHost) {
    if (!newHost || newHost.Get() == this)
        return;
    // A copy, because the new host may be one of our controls, whose timers run here too.
    for (const CControlTimer& timer : std::vector(m_controlTimers)) {
        if (timer.control.Get() == control)
            newHost->SetControlTimer(control, timer.controlTimerId, timer.milliseconds);
    }
    KillTimersOf(control);
}

void NQCompositeWnd::OnTimer(uint32_t id) {
    if (id >= kTimerFirstControl && id <= kTimerLastControl)
        DispatchControlTimer(id);
    else
        NQLayoutWnd::OnTimer(id);
}

void NQCompositeWnd::DispatchControlTimer(uint32_t windowTimerId) {
    const auto timer = std::ranges::find(m_controlTimers, windowTimerId, &CControlTimer::windowTimerId);
    if (timer == m_controlTimers.end())
        KillTimer(windowTimerId);
    else if (!timer->control)
        KillTimersOf(nullptr);  // Those whose control has been deleted.
    else
        timer->control->OnTimer(timer->controlTimerId);
}
