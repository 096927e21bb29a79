#pragma once

#include "ui/core/host/control_wnd.h"

// Also the frame of a control's skin part.
enum class NQVisualState : int32_t { Normal = 0, Hot = 1, Pressed = 2, Disabled = 3 };

// What every clickable control shares: a caption, a visual state, activation by mouse and keyboard, and auto-repeat.
class NQButtonBase : public NQControlWnd {
public:
    static constexpr char kClassName[] = "NQButtonBase";

    enum Callback : uint32_t {
        kClicked = 70,
        kRepeated = 71,
        kHovered = 72,
        kDoubleClicked = 73,
        kRightReleased = 74,
        kMiddleReleased = 75,
    };

    static constexpr uint32_t kTimerRepeat = 5005;

    // Starts the control as a tab stop with the default font.
    bool CreateChild(const NQWndPtr& parent, const NQString& caption);

    [[nodiscard]] virtual bool UsesHandCursor() const { return false; }
    // A control that is not takes no keys and never looks hot or pressed.
    [[nodiscard]] virtual bool IsInteractive() const { return true; }
    [[nodiscard]] virtual bool ActivatesOnSpace() const { return true; }
    virtual void OnClicked();
    virtual void OnAutoRepeat() {}
    [[nodiscard]] virtual NQColor GetTextColor(NQVisualState state, const wchar_t* section) const;

    [[nodiscard]] NQVisualState GetVisualState() const { return m_visualState; }
    // For an owning control, which redraws afterwards.
    void SetForcedPressed(bool pressed) { m_forcedPressed = pressed; }
    void SetForcedHot(bool hot) { m_forcedHot = hot; }
    // Without a delay nothing repeats; without an interval there is one tick.
    void SetAutoRepeat(int32_t delayMs, int32_t intervalMs);
    // The control then fires kHovered, for a resting mouse as for a click.
    void SetActivateOnHover(bool activate) { m_activateOnHover = activate; }

    void OnTimer(uint32_t id) override;
    void UpdateHotState(const NQPoint& cursor) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnMouseEnter(const NQPoint&) override { RedrawIfInteractive(); }
    void OnMouseLeave() override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnMButtonUp(const NQPoint& point) override;
    void OnRButtonUp(const NQPoint& point) override;
    void OnLButtonClick(const NQPoint&) override { OnClicked(); }
    void OnLButtonDblClk(const NQPoint&) override { FireCallback(kDoubleClicked); }
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnSetFocus(const NQWndPtr&) override { RedrawIfInteractive(); }
    void OnKillFocus(const NQWndPtr&) override { RedrawIfInteractive(); }
    const wchar_t* GetCursorId(const NQPoint& point) override;

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQControlWnd::IsKindOf(name); }
    NQString GetText() const override { return m_caption; }
    void SetText(const wchar_t* text) override;
    bool IsShownAndEnabled() const override { return NQControlWnd::IsShownAndEnabled() && IsInteractive(); }
    bool WantsKey(uint32_t virtualKey) override;
    HoverItem GetHoverItem(const NQPoint& point) override;
    bool OnHover(HoverItem item) override;
    bool IsDoubleClick(const NQPoint& point, NQMouseButton button, bool checkTime) override;

protected:
    enum class CaptionPlace : bool { Left, Centered };

    // In the colour that the skin's section gives the visual state.
    void DrawCaption(CGDIBuffer& buffer, const NQRect& rect, const wchar_t* section, CaptionPlace place) const;

private:
    [[nodiscard]] HoverItem AsHoverItem() const { return reinterpret_cast<HoverItem>(this); }
    [[nodiscard]] bool CanBePressedAt(const NQPoint& point);
    [[nodiscard]] NQVisualState ChooseVisualState(const NQPoint& cursor);
    void RedrawIfInteractive();
    void Repeat();
    void EndPress();

    NQString m_caption;
    NQVisualState m_visualState = NQVisualState::Normal;
    bool m_pressed = false;
    bool m_forcedPressed = false;
    bool m_forcedHot = false;
    int32_t m_repeatDelayMs = -1;
    int32_t m_repeatIntervalMs = -1;
    int32_t m_repeatCount = 0;  // Ticks of the present press.
    bool m_activateOnHover = false;
};
