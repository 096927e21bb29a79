#pragma once

#include <memory>

#include "ui/controls/menu/menu_child_window.h"
#include "ui/controls/menu/menu_manager.h"

constexpr int32_t kNoInitialKey = -1;

// A window that behaves like a menu, by being the only entry of one: it is placed beside an anchor, runs modally, and
// ends on a click outside.
class NQMenuPopupWindow : public INQMenuChildWindow, public NQDeleteProbeHost {
public:
    ~NQMenuPopupWindow() override;

    // False, with `quit` set, when the loop was cut short or the owner is gone; this object may be gone then too.
    virtual bool ShowModal(const NQWndPtr& owner, int32_t initialKey, const NQRect& anchor,
                           int32_t ownerClickMs = NQMenuOptions::kNoOwnerClicks, bool* quit = nullptr,
                           NQCursorKeepsOpen cursorKeepsOpen = NQCursorKeepsOpen::No);
    // False when the popup is not running. Deletes the hosted window.
    virtual bool Close();

    NQSize GetSize() override { return GetIdealSize(); }
    NQWndPtr Attach(const NQWndPtr& menuWindow) override;
    bool SetRect(const NQRect& rect) override;
    bool Detach() override;

protected:
    virtual NQWndPtr CreateHostedWindow(const NQWndPtr& parent) = 0;
    [[nodiscard]] virtual NQSize GetIdealSize() = 0;
    // Once in each run, when the window has its place and the focus.
    virtual void OnShown() = 0;
    virtual void ApplyResult() = 0;
    // May come when there is no window any more.
    virtual void DestroyHostedWindow() = 0;

    // Ends this run without ApplyResult.
    void Reject() { m_accepted = false; }
    [[nodiscard]] int32_t GetInitialKey() const { return m_initialKey; }
    [[nodiscard]] const NQWndPtr& GetHostedWindow() const { return m_hostedWindow; }

private:
    std::unique_ptr<NQMenuManager> m_manager;
    NQRect m_rect;  // Empty until the window shows.
    int32_t m_initialKey = kNoInitialKey;
    bool m_accepted = false;
    NQWndPtr m_hostedWindow;
};
