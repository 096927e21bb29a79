#include "ui/controls/menu/menu_popup_window.h"

#include "ui/core/window/core_wnd.h"

NQMenuPopupWindow::~NQMenuPopupWindow() {
    m_hostedWindow.Clear();  // The menu's end must not call into the derived part, which is gone.
    m_manager.reset();
}

bool NQMenuPopupWindow::ShowModal(const NQWndPtr& owner, int32_t initialKey, const NQRect& anchor, int32_t ownerClickMs,
                                  bool* quit, NQCursorKeepsOpen cursorKeepsOpen) {
    m_manager.reset();  // Of a run that was cut short.
    m_manager = std::make_unique<NQMenuManager>();
    m_rect = {};
    m_initialKey = initialKey;
    m_accepted = true;

    NQMenuOptions& options = m_manager->GetOptions();
    options.fixedHeight = options.popupMode = true;
    options.ownerClickMs = ownerClickMs;
    constexpr bool kOwnedByMenu = false;
    m_manager->GetRootMenu(owner)->AddChildWindow(this, kOwnedByMenu);

    const NQDeleteProbe probe(this);
    // A copy of its own: the caller's may belong to an object that the run deletes.
    const NQWndPtr watchedOwner = owner;  // NOLINT(performance-unnecessary-copy-initialization)
    m_manager->ShowModal(anchor, quit, cursorKeepsOpen);
    if (quit && !(watchedOwner.IsValid() && watchedOwner->IsKindOf(NQCoreWnd::kClassName)))
        *quit = true;
    if (probe.IsDeleted() || (quit && *quit))
        return false;

    DestroyHostedWindow();
    m_manager.reset();
    return true;
}

bool NQMenuPopupWindow::Close() {
    if (!m_manager)
        return false;
    m_manager->Dismiss();
    return true;
}

NQWndPtr NQMenuPopupWindow::Attach(const NQWndPtr& menuWindow) {
    m_hostedWindow = CreateHostedWindow(menuWindow);
    if (!m_hostedWindow.IsValid())
        return {};
    m_hostedWindow->SetParent(menuWindow);
    return m_hostedWindow;
}

bool NQMenuPopupWindow::SetRect(const NQRect& rect) {
    const NQWndPtr window = m_hostedWindow;  // Empties if the menu ends meanwhile.
    if (!window.IsValid())
        return false;
    if (rect == m_rect)
        return true;

    const bool isFirst = std::exchange(m_rect, rect).IsEmpty();
    if (isFirst) {
        window->SetVisible(true);
        window->SetFocus();
    }
    if (window)
        window->MoveWindow(rect);
    if (window && isFirst)
        OnShown();
    if (window)
        window->SetVisible(true);
    return true;
}

bool NQMenuPopupWindow::Detach() {
    if (!m_hostedWindow)
        return true;
    if (m_accepted)
        ApplyResult();
    DestroyHostedWindow();
    m_hostedWindow.Clear();
    return true;
}
