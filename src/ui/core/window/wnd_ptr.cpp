#include "ui/core/window/wnd_ptr.h"

#include "runtime/app/tools.h"
#include "ui/core/host/control_wnd.h"
#include "ui/core/native/basic_wnd.h"
#include "ui/core/native/window_utilities.h"

namespace {

NQWnd* FindRegisteredWindow(HWND handle) {
    INQWindowRegistry* registry = handle ? GetWindowRegistry() : nullptr;
    NQWnd* window = registry ? registry->Lookup(handle) : nullptr;
    return window && window->GetState() != NQWndState::Wrapper ? window : nullptr;
}

bool CoversPoint(const NQWnd& window, const NQPoint& screen) {
    const NQWndPtr under = NQWndPtr::FromPoint(screen);
    if (!under)
        return window.GetWindowRect().Contains(screen);
    return window.ContainsWindow(under) || under->IsKindOf(kTooltipWndKind);
}

}  // namespace

NQWndPtr::NQWndPtr(HWND handle) {
    SetHandle(handle);
}

NQWndPtr::NQWndPtr(const NQWndPtr& other) {
    if (other.m_mode == Mode::OwnsWrapper)
        SetHandle(other.GetHwnd());
    else
        Set(other.m_target);
}

NQWndPtr& NQWndPtr::operator=(const NQWndPtr& other) {
    return this == &other ? *this : *this = NQWndPtr(other);
}

void NQWndPtr::SetHandle(HWND handle) {
    if (handle == GetHwnd())
        return;
    if (NQWnd* window = FindRegisteredWindow(handle)) {
        Set(window);
        return;
    }
    Clear();
    if (handle) {
        m_target = new NQBasicWnd(handle);
        m_mode = Mode::OwnsWrapper;
    }
}

bool NQWndPtr::operator==(const NQWndPtr& other) const {
    switch (m_mode) {
    case Mode::OwnsWrapper:
        return GetHwnd() == other.GetHwnd();
    case Mode::Registered:
        return m_target == other.m_target;
    case Mode::Empty:
        break;
    }
    return other.m_mode == Mode::Empty;
}

NQWndPtr NQWndPtr::FromPoint(const NQPoint& screen) {
    NQWndPtr window(::WindowFromPoint(screen));
    if (auto* host = dynamic_cast<NQCompositeWnd*>(window.Get())) {
        constexpr bool kUseCapture = false;
        const NQPoint point = host->ScreenToClient(screen);
        if (NQControlWnd* control =
                host->ControlFromPoint(point, NQHitPurpose::Lookup, kUseCapture, NQNesting::Deepest))
            return control;
    }
    return window;
}

NQWndPtr NQWndPtr::GetFocusWindow() {
    INQFocusManager* manager = GetFocusManager();
    if (!manager)
        return {};
    if (NQWnd* window = manager->GetFocusWindow())
        return window;
    return NQWndPtr(::GetFocus());
}

NQWndPtr NQWndPtr::GetHandleAncestor(NQWndPtr window) {
    while (window && !window->GetHwnd())
        window = window->GetParent();
    return window;
}

bool NQWndPtr::IsInside(NQWndPtr window, const NQWndPtr& container, bool stopAtTopLevel) {
    if (!container)
        return false;
    for (; window.IsValid(); window = window->GetParent()) {
        if (window == container)
            return true;
        if (stopAtTopLevel && window->IsTopLevel())
            break;
    }
    return false;
}

bool NQWndPtr::IsMouseOver(const NQWndPtr& window, NQPoint screen) {
    if (!window.IsValid() || !CoversPoint(*window, screen == kNoPoint ? NQGetCursorPosInWindow() : screen))
        return false;

    const NQWndPtr focus = GetFocusWindow();
    const bool topLevelHasFocus = window->GetTopLevelWindow() == (focus ? focus->GetTopLevelWindow() : NQWndPtr());
    if (!topLevelHasFocus || !NQIsInForegroundProcess(window))
        return false;

    constexpr bool kStopAtTopLevel = true;
    return !focus || IsInside(focus, window, kStopAtTopLevel) ||
           !focus->IsKindOfInChain(kMenuWndKind, NQScope::WithAncestors);
}
