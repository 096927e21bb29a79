#pragma once

#include "ui/core/paint/controls_wnd.h"

enum class NQSizingMode : int32_t { Fixed = 0, Free = 1, HeightOnly = 2, WidthOnly = 3, Borderless = 4 };
enum class NQPopupKind : bool { Owned, Standalone };

// The top-level window behind every dialog: it places itself, remembers where it was, answers Enter and Esc, and can
// run modally. The object must outlive its modal loop.
class NQPopupWnd : public NQControlsWnd {
public:
    static constexpr int32_t kNoResult = -1;
    static constexpr UINT kMessageEnd = 0x889A;  // Ends the popup with wParam as its result.
    static constexpr uint32_t kTimerForeground = 5006;
    static constexpr uint32_t kTimerMaximize = 5008;

    ~NQPopupWnd() override;

    // Without an owner, the focused top-level window is taken. A size of 0 by 0 is the ideal one. Placing shows the
    // popup; whoever puts it off calls Place.
    virtual bool Create(const NQWndPtr& owner, const NQSize& size = {}, NQPopupKind kind = NQPopupKind::Owned,
                        NQWhen place = NQWhen::Now);
    // Where it was last time, or else centred on its owner.
    virtual bool Place(NQSize size);

    // Creates the window if need be.
    int32_t ShowModal(const NQWndPtr& owner = {}, const NQSize& size = {});
    // Disables the owner and pumps messages until the window is gone. When the thread is told to quit, it returns
    // with the popup still open.
    int32_t DoModal();

    [[nodiscard]] virtual bool HandlesDialogKeys() const { return true; }
    [[nodiscard]] virtual NQSizingMode GetSizingMode() const { return NQSizingMode::Fixed; }
    [[nodiscard]] virtual bool HasSystemMenu() const { return true; }
    [[nodiscard]] virtual bool HasThinBorder() const { return false; }
    [[nodiscard]] virtual NQString GetTitle() const { return {}; }
    // The value and the settings key that keep the placement. Without a name none is kept.
    [[nodiscard]] virtual NQString GetPlacementName() const { return {}; }
    [[nodiscard]] virtual NQString GetPlacementStore() const;
    [[nodiscard]] virtual bool UsesSavedSize() const { return true; }
    [[nodiscard]] virtual int32_t GetShowCommand() const { return SW_SHOW; }
    virtual void OnOK() { End(IDOK); }
    virtual void OnCancel() { Close(); }
    // Of a standalone popup; it then has no minimize box.
    [[nodiscard]] virtual bool IsToolWindow() const { return true; }
    // The extended style that the window is created with.
    [[nodiscard]] virtual uint32_t GetPopupExStyle() const { return 0; }

    // Enables the owner again if the modal loop disabled it, and gives the focus back.
    void ReleaseOwner();
    void SavePlacement();
    // The top-level window of this thread that a popup for `requested` belongs to; the desktop when there is none.
    [[nodiscard]] static NQWndPtr ResolveOwner(const NQWndPtr& requested);

    bool FilterQueuedMessage(const MSG& message) override;
    void OnClose() override;
    void OnTimer(uint32_t id) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnInitialize() override;
    bool IsLayoutEnabled() const override { return !m_creating; }
    bool SetWindowPos(HWND insertAfter, const NQRect& rect, uint32_t flags) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnSetCursor(const NQWndPtr& window, int32_t hitTest, int32_t mouseMessage) override;

protected:
    // Releases the owner, saves the placement and destroys the window, in that order.
    void End(int32_t result);

private:
    [[nodiscard]] uint32_t GetCreationStyle(NQPopupKind kind) const;
    [[nodiscard]] bool TakesDialogKey(uint32_t key, HWND target);
    void RunModalLoop();

    // Answers the size that the window should now have.
    NQSize PlaceWindow(const NQSize& size);
    NQSize RestorePlacement(WINDOWPLACEMENT placement, NQSize size);
    void ApplyPlacedRect(const NQSize& size, const NQRect& rect);
    void EnsureSize(const NQSize& size);
    [[nodiscard]] NQRect GetDefaultRect(const NQSize& size) const;

    int32_t m_result = kNoResult;
    bool m_inModalLoop = false;
    bool m_ownerDisabled = false;
    NQWndPtr m_focusToRestore;
    bool m_creating = false;
    bool m_positioning = false;  // The sizing mode binds the user, not the program.
};
