#pragma once

#include <memory>
#include <vector>

#include "ui/core/host/layout_wnd.h"

class NQButton;
class NQCheckbox;
class NQComboBox;
class NQControlWnd;
class NQEditCtrl;
class NQNumberCtrl;
class NQSlider;
class NQSpinButton;
class NQStatic;

enum class NQCheckState : uint32_t { Unchecked = 0, Checked = 1, Mixed = 2 };
enum class NQSpinDirection : uint32_t { Up = 0, Down = 1 };
enum class NQComboStyle : bool { Editable, PickOnly };
enum class NQOrientation : bool { Horizontal, Vertical };

// Hosts windowless controls: draws them, routes the mouse and the keyboard to them, and lends them its timers and its
// capture. A later control lies on top of an earlier one. A mouse event reaches the control first and then the host.
class NQCompositeWnd : public NQLayoutWnd {
public:
    static constexpr char kClassName[] = "NQCompositeWnd";

    // One hosted control. The record stays, and is skipped, when its control is deleted elsewhere.
    struct CControl {
        NQWndPtr control;
        int32_t sequence = 0;  // Its place in the tab order.
        int32_t moveCountBeforeLayout = -1;
        NQOwnership ownership = NQOwnership::Borrowed;
    };

    NQCompositeWnd();
    ~NQCompositeWnd() override;

    void OnTimer(uint32_t id) override;
    void UpdateHotState(const NQPoint& cursor) override;
    void OnLayoutBegin() override;
    void OnLayout(CLayoutHelper& helper) override;
    void OnLayoutEnd() override;

    void OnMouseMove(const NQPoint& point) override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnMButtonDown(const NQPoint& point) override;
    void OnMButtonUp(const NQPoint& point) override;
    void OnRButtonDown(const NQPoint& point) override;
    void OnRButtonUp(const NQPoint& point) override;
    void OnXButtonDown(const NQPoint& point, uint32_t button) override;
    void OnXButtonUp(const NQPoint& point, uint32_t button) override;
    void BeginClick(const NQPoint& point, NQMouseButton button) override;
    void OnMouseWheel(int32_t delta, const NQPoint& point) override;
    void OnMouseHWheel(int32_t delta, const NQPoint& point) override;
    bool OnContextMenu(const NQWndPtr& source, const NQPoint& screen) override;
    const wchar_t* GetCursorId(const NQPoint& point) override;

    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeat, uint32_t flags) override;
    bool OnIMESetContext(WPARAM wParam, LPARAM lParam) override;
    bool OnIMENotify(WPARAM wParam, LPARAM lParam) override;
    bool OnIMEChar(WPARAM wParam, LPARAM lParam) override;
    bool OnIMERequest(WPARAM wParam, LPARAM lParam) override;
    bool OnIMEComposition(WPARAM wParam, LPARAM lParam) override;
    bool OnIMEStartComposition(WPARAM wParam, LPARAM lParam) override;
    bool OnIMEEndComposition(WPARAM wParam, LPARAM lParam) override;

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQLayoutWnd::IsKindOf(name); }
    void OnInitialize() override;
    void OnTerminate() override;
    bool NeedsLayout() const override;
    bool ContainsWindow(const NQWndPtr& window) const override;

    // The control must already have been created with this window as its parent.
    bool AddControl(const NQWndPtr& control, NQOwnership ownership) override;
    bool MoveControl(const NQWndPtr& control, NQCompositeWnd& newHost) override;
    NQWnd* GetCaptureControl() const override { return m_captureControl.Get(); }
    void SetCaptureControl(NQWnd* control) override;
    bool SetControlTimer(NQWnd* control, uint32_t id, uint32_t milliseconds) override;
    bool KillControlTimer(NQWnd* control, uint32_t id) override;
    void TransferControlTimers(NQWnd* control, const NQWndPtr& newHost) override;

    // These three count a control's attached labels as part of it.
    int32_t GetPreferredHeight(const NQWndPtr& child, int32_t width) override;
    int32_t GetPreferredWidth(const NQWndPtr& child) override;
    void SetChildRect(const NQWndPtr& child, CLayoutHelper& helper) override;

    // Each control is clipped by the surface's clip, not by `area`.
    virtual void DrawControls(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor);
    virtual void OnMouseWheelRaw(int32_t delta, const NQPoint& point, uint32_t keys);

    // Hosts and owns a control that has been created under this window.
    template <class T>
    NQTypedWndPtr<T> AdoptControl(std::unique_ptr<T> control) {
        AddControl(control.get(), NQOwnership::Owned);
        return control.release();
    }
    [[nodiscard]] int32_t GetControlCount() const { return m_controls.GetCount(); }
    [[nodiscard]] NQWnd* GetControlAt(int32_t index) const { return m_controls[index]->control.Get(); }
    [[nodiscard]] int32_t IndexOfControl(const NQWndPtr& control) const;
    // Its labels, timers and capture go with it; an owned control is destroyed and deleted unless kept.
    enum class OwnedControl : bool { Destroy, Keep };
    bool RemoveControl(const NQWndPtr& control);
    bool RemoveControlAt(int32_t index, OwnedControl owned = OwnedControl::Destroy);
    [[nodiscard]] NQControlWnd* ControlFromPoint(const NQPoint& point, NQHitPurpose purpose, bool useCapture,
                                                 NQNesting nesting);

    void GetTabOrder(NQPointerArray<CControl>& records) const;
    // Depth first: a control is followed by those inside it.
    void CollectTabOrder(NQTypedWndPtrArray<NQWnd>& stops) const;
    bool MoveFocus(bool backwards);

    // Puts a hosted label to the left of a control whenever that is placed. All labels share one column.
    bool AttachLabel(const NQWndPtr& control, const NQWndPtr& label);
    bool MeasureAttachedLabels();
    void HideUnplacedControls();

    void SetTabNavigation(bool on) { m_tabNavigation = on; }
    // Hides, after each layout pass, the controls that the pass did not place.
    void SetHideUnplacedControls(bool on) { m_hideUnplacedControls = on; }
    // Lets the host count a press that lands on one of its controls as a click of its own.
    void SetCountClicksOverControls(bool on) { m_countClicksOverControls = on; }

    // Each makes, hosts and owns a standard control, and is defined beside that control.
    NQTypedWndPtr<NQButton> AddButton(const NQString& caption);
    NQTypedWndPtr<NQSpinButton> AddSpinButton(NQSpinDirection direction);
    NQTypedWndPtr<NQCheckbox> AddCheckbox(const NQString& caption, NQCheckState state = NQCheckState::Unchecked);
    NQTypedWndPtr<NQComboBox> AddComboBox(NQComboStyle style);
    NQTypedWndPtr<NQStatic> AddStatic(const NQString& text);
    NQTypedWndPtr<NQStatic> AddStaticWithMargin(const NQString& text);
    NQTypedWndPtr<NQStatic> AddEmptyStatic();
    NQTypedWndPtr<NQEditCtrl> AddEditCtrl(const NQString& text = {});
    NQTypedWndPtr<NQSlider> AddSlider(int32_t range, NQOrientation orientation, NQNumberCtrl* owner = nullptr);
    bool AddAttachedLabel(const NQWndPtr& control, const NQString& text);

protected:
    // Calls `visit` with every window that is hosted here, at any depth.
    template <class Visitor>
    void ForEachNestedWindow(const Visitor& visit) {
        for (int32_t i = 0; i < GetControlCount(); ++i) {
            const NQWndPtr window(GetControlAt(i));
            if (window)
                visit(*window);
            if (auto* host = dynamic_cast<NQCompositeWnd*>(window.Get()))
                host->ForEachNestedWindow(visit);
        }
    }

private:
    struct CControlTimer {
        NQWndPtr control;
        uint32_t windowTimerId;
        uint32_t controlTimerId;
        uint32_t milliseconds;  // As first given; a restart does not change it.
    };

    struct NQControlAttachedLabelInfo {
        [[nodiscard]] bool Labels(const NQWndPtr& window) const { return label && control && control == window; }

        NQWndPtr control;
        NQWndPtr label;
        int32_t columnWidth = kNoSize;
    };

    using KeyHandler = void (NQWndEvents::*)(uint32_t, uint32_t, uint32_t);
    using ImeHandler = bool (NQWndEvents::*)(WPARAM, LPARAM);

    [[nodiscard]] NQControlWnd* FindMouseTarget(const NQPoint& point, NQHitPurpose purpose);
    template <class Handler>
    [[nodiscard]] bool RouteMouse(const NQPoint& point, NQHitPurpose purpose, Handler handler);
    [[nodiscard]] NQWnd* GetFocusedControl(NQNesting nesting);
    void RouteKey(KeyHandler handler, uint32_t key, uint32_t repeat, uint32_t flags);
    [[nodiscard]] bool RouteIme(ImeHandler handler, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] bool LeavesTabToParent() const;

    [[nodiscard]] std::vector<CControlTimer>::iterator FindControlTimer(const NQWnd* control, uint32_t id);
    void DispatchControlTimer(uint32_t windowTimerId);
    void KillTimersOf(const NQWnd* control);

    void RemoveLabelsOf(const NQWnd* control);
    void EnsureLabelsMeasured();
    [[nodiscard]] int32_t GetLabelsWidth(const NQWndPtr& control);

    NQOwnedPtrArray<CControl> m_controls;
    NQWndPtr m_captureControl;
    bool m_tabNavigation = true;
    bool m_hideUnplacedControls = false;
    bool m_countClicksOverControls = false;
    std::vector<NQControlAttachedLabelInfo> m_labels;
    std::vector<CControlTimer> m_controlTimers;
};
