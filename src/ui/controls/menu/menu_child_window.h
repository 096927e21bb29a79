#pragma once

#include "ui/core/window/wnd_ptr.h"

class NQMenuManager;

// A window that takes the place of an entry's text.
class INQMenuChildWindow {
public:
    virtual ~INQMenuChildWindow() = default;

    [[nodiscard]] virtual NQSize GetSize() = 0;
    // Creates the window inside the menu's.
    virtual NQWndPtr Attach(const NQWndPtr& menuWindow) = 0;
    // Called at every paint of the menu.
    virtual bool SetRect(const NQRect& rect) = 0;
    virtual bool Detach() = 0;
    // Meanwhile the menu keeps its hot entry, and survives losing the focus.
    [[nodiscard]] virtual bool IsBusy() { return false; }
    virtual void SetMenuManager(NQMenuManager* manager, NQOwnership) { m_menuManager = manager; }

protected:
    NQMenuManager* m_menuManager = nullptr;
};
