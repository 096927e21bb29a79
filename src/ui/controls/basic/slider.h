#pragma once

#include "ui/controls/basic/slider_geometry.h"
#include "ui/core/host/control_wnd.h"

class INQSkinPart;

// A handle that travels over a range of values. A drag only shows its values, and commits the last one at its end.
class NQSlider : public NQControlWnd {
public:
    static constexpr char kClassName[] = "NQSlider";

    enum Callback : uint32_t { kValueChanged = 50, kDragEnded = 51 };
    enum class Notify : bool { No, Yes };

    // An owner takes the arrow keys, and must outlive the slider.
    explicit NQSlider(NQSliderStyle style, NQNumberCtrl* owner = nullptr) : m_geometry(style), m_owner(owner) {}

    // False when nothing changes. An empty range becomes 0 to 0. The value stays as it is.
    bool SetRange(double minimum, double maximum);
    // Fires nothing.
    void SetValue(double value);
    [[nodiscard]] double GetValue() const { return m_geometry.value; }
    [[nodiscard]] double GetShownValue() const { return m_geometry.GetShownValue(); }
    // For the keys and the wheel; 0 is a hundredth of the range.
    void SetStep(double step) { m_geometry.step = step; }
    [[nodiscard]] NQRect GetHandleRect() const { return m_geometry.GetRects().handle; }

    virtual void OnValueChanged(Notify notify);

    void OnInitialize() override;
    void OnLayout(CLayoutHelper& helper) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnMouseLeave() override;
    void OnMouseWheel(int32_t delta, const NQPoint& point) override;
    bool WantsKey(uint32_t virtualKey) override { return virtualKey >= VK_LEFT && virtualKey <= VK_DOWN; }
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnSetFocus(const NQWndPtr& previous) override;
    void OnKillFocus(const NQWndPtr& next) override;
    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQControlWnd::IsKindOf(name); }

private:
    [[nodiscard]] INQSkinPart* GetHandlePart() const;
    [[nodiscard]] bool HitTestHandle(const NQPoint& point, int32_t frame) const;
    [[nodiscard]] int32_t ChooseHandleFrame(const NQPoint& cursor) const;
    // Positive steps go right, or up.
    void Step(double steps);
    void OnArrowKey(bool upOrRight);

    NQSliderGeometry m_geometry;
    int32_t m_leftDeadSpace = 0;  // The handle stays out of these two.
    int32_t m_rightDeadSpace = 0;
    int32_t m_handleFrame = 0;  // At the last paint.
    double m_lastNotifiedValue = -1.0;
    bool m_focusShown = false;
    NQNumberCtrl* m_owner;
};
