#pragma once

#include <atomic>
#include <optional>

#include "runtime/thread/cmd_target_events.h"
#include "ui/core/paint/font.h"
#include "ui/core/window/callback_wnd.h"

// The window operations over a Win32 handle that this class neither creates nor destroys. On its own it is the wrapper
// that NQWndPtr makes for a foreign handle, many times a second, so constructing it must stay free of allocations.
class NQBasicWnd : public NQCallbackWnd, public INQCmdTargetEvents {
public:
    static constexpr char kClassName[] = "NQBasicWnd";

    NQBasicWnd() = default;
    explicit NQBasicWnd(HWND wrapped);

    virtual void AttachHwnd(HWND handle);
    virtual void OnReservedHook() {}
    // Once, when Show first makes the window visible.
    virtual void OnFirstShow() {}
    [[nodiscard]] virtual NQFontHandle GetFont();
    // The font stays the caller's.
    virtual void SetFont(INQFont* font, bool redraw = false);
    // `rect` is in the logical parent's coordinates. The window is clipped to its windowless ancestors.
    virtual bool SetWindowPos(HWND insertAfter, const NQRect& rect, uint32_t flags);

    void OnEvent(uint32_t id) override { GetWnd()->OnTimer(id); }
    void OnSize(uint32_t type, int32_t cx, int32_t cy) override;
    LRESULT HandleDirectMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQCallbackWnd::IsKindOf(name); }
    HWND GetHwnd() const override { return m_handle.load(std::memory_order_relaxed); }
    bool IsValid() const override;
    bool IsSystemWindow() const override { return true; }
    uint32_t GetThreadId() const override;
    uint32_t GetProcessId() const override;
    bool Close() override;
    bool Destroy() override;
    NQString GetWindowClassName() const override;

    bool IsZoomed() const override { return ::IsZoomed(GetHwnd()); }
    bool IsIconic() const override { return ::IsIconic(GetHwnd()); }
    void Enable(bool enable) override { ::EnableWindow(GetHwnd(), enable); }
    bool IsEnabled(NQScope scope = NQScope::Self) const override;
    // Answers whether the window was visible before. Inside a hidden control it stays hidden.
    bool Show(int32_t showCommand) override;
    bool IsTopLevel() const override { return !m_child; }
    bool IsChildWindow() const override { return m_child; }
    NQString GetText() const override;
    void SetText(const wchar_t* text) override { ::SetWindowTextW(GetHwnd(), text); }

    bool NeedsLayout() const override { return true; }
    bool MoveWindow(const NQRect& rect, uint32_t flags = 0, const NQWnd* insertAfter = nullptr) override;

    uint32_t GetStyle() const override { return ::GetWindowLongW(GetHwnd(), GWL_STYLE); }
    uint32_t GetExStyle() const override { return ::GetWindowLongW(GetHwnd(), GWL_EXSTYLE); }
    bool ModifyStyle(uint32_t remove, uint32_t add, uint32_t swpFlags = 0) override;
    bool ModifyStyleEx(uint32_t remove, uint32_t add, uint32_t swpFlags = 0) override;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;

    NQRect GetWindowRect() const override;
    NQRect GetClientRect() const override;
    NQRect GetRectInParent() const override;
    NQPoint GetScreenOrigin() const override;
    NQRect GetFrameSize() override;
    void Redraw(NQWhen when = NQWhen::Later, const NQRect* area = nullptr,
                NQChildren children = NQChildren::Without) override;
    void UpdateWindow() override { ::UpdateWindow(GetHwnd()); }

    NQWndPtr GetParent() const override;
    void SetParent(const NQWndPtr& parent) override;
    void ReapplyParent() override { SetParent(GetParent()); }
    bool ContainsWindow(const NQWndPtr& window) const override;
    NQWndPtr GetLastActivePopup() const override { return NQWndPtr(::GetLastActivePopup(GetHwnd())); }

    bool HasCapture() const override { return GetHwnd() && ::GetCapture() == GetHwnd(); }
    void SetCapture() override { ::SetCapture(GetHwnd()); }
    void ReleaseCapture() override { ::ReleaseCapture(); }
    void BringToForeground(bool force = false) override;
    bool SetTimer(uint32_t id, uint32_t milliseconds) override;
    bool KillTimer(uint32_t id) override;
    bool WantsKey(uint32_t virtualKey) override;
    bool IsShownAndEnabled() const override;

private:
    void ReadStyle();
    void CacheStyle(uint32_t style);
    bool ModifyStyleWord(int32_t index, uint32_t remove, uint32_t add, uint32_t swpFlags);
    [[nodiscard]] bool IsInsideHiddenControl() const;
    [[nodiscard]] NQRect GetPartVisibleInControls() const;
    void ClipToControls(const NQRect& screenRect);

    std::atomic<HWND> m_handle = nullptr;  // The redraw thread reads it.
    bool m_child = false;
    std::optional<NQRect> m_appliedRegion;
    NQSize m_lastSize;
    bool m_firstShown = false;
};
