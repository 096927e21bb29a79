#include "tools/focus_manager.h"

#include <algorithm>

namespace {

// The window's own handle, or that of its host.
HWND NearestHandle(NQWnd* window) {
    NQWndPtr ancestor = window;
    while (ancestor && !ancestor.GetHwnd())
        ancestor = ancestor->GetParent();
    return ancestor.GetHwnd();
}

bool IsForeign(const NQWnd* window) {
    return window && window->GetState() == NQWndState::Wrapper;
}

}  // namespace

// When the focused control is gone, its host is left with the focus.
NQWnd* FocusManager::GetFocusWindow() {
    return m_focus.IsValid() ? m_focus.Get() : m_registry.Lookup(::GetFocus());
}

bool FocusManager::HasFocus(NQWnd* window, NQFocusScope scope) {
    if (IsForeign(window)) {
        const HWND focus = ::GetFocus();
        return focus == window->GetHwnd() ||
               (scope == NQFocusScope::SelfOrInside && ::IsChild(window->GetHwnd(), focus));
    }
    NQWnd* focus = GetFocusWindow();
    return window && focus &&
           (window == focus || (scope == NQFocusScope::SelfOrInside && window->ContainsWindow(focus)));
}

// Stops at any other handle: that window gets its keys from the system, not from its parent.
NQWnd* FocusManager::GetFocusedControl(NQWnd* window, NQNesting nesting) {
    NQWnd* const focus = GetFocusWindow();
    for (NQWnd* control = focus; control && control != window && !control->GetHwnd();) {
        const NQWndPtr parent = control->GetParent();
        if (parent && parent.Get() == window)
            return nesting == NQNesting::Deepest ? focus : control;
        control = parent.GetHwnd() ? nullptr : parent.Get();
    }
    return nullptr;
}

void FocusManager::SetFocus(NQWnd* window) {
    if (!window || !window->IsValid())
        return;
    const HWND handle = NearestHandle(window);
    if (IsForeign(window)) {
        ::SetFocus(handle);
        return;
    }
    Choose(window, handle);
    if (!handle || handle == ::GetFocus()) {
        MoveTo(window, m_holder.Get());
        return;
    }

    const NQWndPtr wanted = window;
    ::SetFocus(handle);  // Comes back through OnFocusLost and OnFocusGained, unless the handle is a foreign one.
    if (wanted.IsValid() && handle == ::GetFocus() && !m_holder)
        MoveTo(wanted.Get(), nullptr);
}

void FocusManager::OnFocusGained(NQWnd* window, NQWnd* other) {
    // A handler of the loss may have moved the focus on already.
    if (window && window->GetHwnd() == ::GetFocus())
        MoveTo(ChosenIn(window), ChosenIn(other));
}

void FocusManager::OnFocusLost(NQWnd* window, NQWnd* other) {
    const bool isOutdated = !window || (m_focus.IsValid() && NearestHandle(m_focus.Get()) != window->GetHwnd());
    if (isOutdated || other == window)
        return;
    NQWnd* const next = ChosenIn(other);
    m_focus.Set(IsForeign(next) ? nullptr : next);
    TellHolderOfLoss(next);
}

void FocusManager::Choose(NQWnd* window, HWND handle) {
    std::erase_if(m_chosen, [&](const NQWndPtr& control) {
        return !control.IsValid() || NearestHandle(control.Get()) == handle;
    });
    if (!window->GetHwnd())
        m_chosen.emplace_back(window);
}

// The host itself when none of its controls is chosen.
NQWnd* FocusManager::ChosenIn(NQWnd* host) const {
    const auto chosen = std::ranges::find_if(m_chosen, [&](const NQWndPtr& control) {
        return host && control.IsValid() && NearestHandle(control.Get()) == host->GetHwnd();
    });
    return chosen == m_chosen.end() ? host : chosen->Get();
}

void FocusManager::MoveTo(NQWnd* window, NQWnd* previous) {
    m_focus.Set(window);
    if (m_holder.Get() == window)
        return;

    const NQWndPtr target = window;
    const NQWndPtr source = previous;
    TellHolderOfLoss(window);
    if (!target.IsValid() || m_focus.Get() != target.Get() || m_holder)
        return;
    m_holder.Set(window);
    window->OnSetFocus(source);
}

void FocusManager::TellHolderOfLoss(NQWnd* next) {
    const NQWndPtr holder = std::move(m_holder);
    if (holder.IsValid())
        holder->OnKillFocus(next);
}
