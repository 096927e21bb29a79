#pragma once

#include <atomic>

#include "ui/core/host/tooltip_info.h"
#include "ui/core/paint/font.h"
#include "ui/core/window/callback_wnd.h"

// The base of every windowless control. It lives in a composite window, its host, which draws it, routes events to it
// and lends it timers and the capture. "Host" here is the direct parent, which may be a control itself.
class NQControlWnd : public NQCallbackWnd {
public:
    static constexpr char kClassName[] = "NQControlWnd";

    NQControlWnd();
    ~NQControlWnd() override;

    // Starts the control, terminating it first if it runs. The caller then adds it to the parent's controls.
    virtual bool Create(const NQWndPtr& parent);
    // Lets a control shrink, or empty, the area of a redraw.
    virtual void AdjustRedrawRect(NQRect&) {}

    [[nodiscard]] virtual NQFontHandle GetFont() const { return m_font.Borrow(); }
    virtual void CreateAndSetFont(int32_t sizePercent, int32_t weightPercent, bool italic);
    virtual void SetFont(NQFontHandle font, bool redraw = false);

    virtual void SetTooltipText(const NQString& text) { m_tooltip.Set(text, nullptr); }
    virtual void SetTooltipDelay(int32_t milliseconds) { m_tooltip.SetDelay(milliseconds); }
    virtual void SetTooltipAnchor(const NQPoint& anchor) { m_tooltip.SetAnchor(anchor); }
    // Now, if the mouse is there.
    virtual void ShowTooltip() { m_tooltip.Show(); }
    virtual void DestroyTooltip() { m_tooltip.DeleteWindow(); }
    // Null until the mouse comes to a tooltip, and again when it leaves the control.
    [[nodiscard]] NQTooltipWnd* GetTooltipWindow() const { return m_tooltip.GetWindow(); }
    [[nodiscard]] virtual NQString GetTooltipText(const NQPoint&) { return m_tooltip.GetText(); }
    [[nodiscard]] virtual INQImage* GetTooltipObject(const NQPoint&) { return nullptr; }
    // Whether the user's choice to see no tooltips applies.
    [[nodiscard]] virtual bool TooltipObeysSetting() const { return true; }
    [[nodiscard]] virtual bool TooltipShowsWithoutHover() const { return false; }
    [[nodiscard]] virtual const NQTooltipColors* GetTooltipColors() const { return nullptr; }

    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    [[nodiscard]] bool IsTabStop() const { return m_tabStop; }

    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnMouseLeave() override { m_tooltip.DeleteWindow(); }

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQCallbackWnd::IsKindOf(name); }
    bool IsValid() const override { return m_state == NQWndState::Initializing || m_state == NQWndState::Running; }
    uint32_t GetThreadId() const override { return m_threadId; }
    uint32_t GetProcessId() const override { return ::GetCurrentProcessId(); }
    bool Destroy() override;
    void Enable(bool enable) override;
    bool IsEnabled(NQScope scope = NQScope::Self) const override;
    // Only SW_SHOW, SW_SHOWNOACTIVATE and SW_HIDE have an effect.
    bool Show(int32_t showCommand) override;
    bool MoveWindow(const NQRect& rect, uint32_t flags = 0, const NQWnd* insertAfter = nullptr) override;
    uint32_t GetStyle() const override { return m_style; }
    bool ModifyStyle(uint32_t remove, uint32_t add, uint32_t swpFlags = 0) override;
    NQRect GetWindowRect() const override;
    NQRect GetClientRect() const override { return NQRect::OfSize(m_bounds.Size()); }
    NQRect GetRectInParent() const override { return m_bounds; }
    void Redraw(NQWhen when = NQWhen::Later, const NQRect* area = nullptr,
                NQChildren children = NQChildren::Without) override;
    void UpdateWindow() override;
    void SetParent(const NQWndPtr& parent) override;
    bool HasCapture() const override;
    void SetCapture() override;
    void ReleaseCapture() override;
    bool SetTimer(uint32_t id, uint32_t milliseconds) override;
    bool KillTimer(uint32_t id) override;
    bool IsShownAndEnabled() const override;
    bool PaintToBuffer(int32_t milliseconds, const NQRect& area = {}) override;
    void StopTransitions() override;

protected:
    NQFontHandle m_font;
    NQTooltipInfo m_tooltip;

private:
    NQRect m_bounds;
    std::atomic<bool> m_enabled = true;
    uint32_t m_style = WS_CHILD | WS_VISIBLE;  // Only kept; m_visible decides what shows.
    bool m_tabStop = false;
    uint32_t m_threadId = 0;
};
