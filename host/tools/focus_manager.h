#pragma once

#include <vector>

#include "nq/ui_manager.h"
#include "ui/core/window/wnd_ptr.h"

// The system knows only handles. This adds, for each handle, which of its windowless controls has the focus or gets it
// back when the handle does.
//
// Any handler may delete windows or move the focus again, so nothing is assumed across a call to one. OnSetFocus and
// OnKillFocus always come in pairs for a window that lives.
class FocusManager final : public INQFocusManager {
public:
    explicit FocusManager(INQWindowRegistry& registry) : m_registry(registry) {}

    NQWnd* GetFocusWindow() override;
    bool HasFocus(NQWnd* window, NQFocusScope scope) override;
    NQWnd* GetFocusedControl(NQWnd* window, NQNesting nesting) override;
    void SetFocus(NQWnd* window) override;
    void OnFocusGained(NQWnd* window, NQWnd* other) override;
    void OnFocusLost(NQWnd* window, NQWnd* other) override;

private:
    void Choose(NQWnd* window, HWND handle);
    [[nodiscard]] NQWnd* ChosenIn(NQWnd* host) const;
    void MoveTo(NQWnd* window, NQWnd* previous);
    void TellHolderOfLoss(NQWnd* next);

    INQWindowRegistry& m_registry;
    NQWndPtr m_focus;
    NQWndPtr m_holder;               // Has had OnSetFocus, and no OnKillFocus since.
    std::vector<NQWndPtr> m_chosen;  // Windowless controls, at most one under each handle.
};
