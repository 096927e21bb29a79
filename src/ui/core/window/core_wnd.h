#pragma once

#include "core/containers/array.h"
#include "runtime/thread/timer.h"
#include "ui/core/window/wnd_ptr.h"

// All that a window can do without a handle: its life, its place among its ancestors, the focus, and the mouse (enter
// and leave, hovering, counting clicks).
class NQCoreWnd : public NQWnd {
public:
    static constexpr char kClassName[] = "NQCoreWnd";

    // Whatever a window wants to be told about when the mouse rests on it; 0 is nothing.
    using HoverItem = uintptr_t;

    ~NQCoreWnd() override;

    void OnTimer(uint32_t id) override;
    void OnMouseMove(const NQPoint& point) override;
    void TrackMouseMove(const NQPoint& point) override;
    void OnLButtonDown(const NQPoint& point) override;
    void OnLButtonUp(const NQPoint& point) override;
    void OnMButtonDown(const NQPoint& point) override;
    void OnMButtonUp(const NQPoint& point) override;
    void OnRButtonDown(const NQPoint& point) override;
    void OnRButtonUp(const NQPoint& point) override;
    void BeginClick(const NQPoint& point, NQMouseButton button) override;
    void ResetClickCount() override;
    void OnMouseClick(const NQPoint& point, NQMouseButton button, int32_t count) override;

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override { return name == kClassName || NQWnd::IsKindOf(name); }
    HWND GetHwnd() const override { return nullptr; }
    bool IsValid() const override { return false; }
    bool IsSystemWindow() const override { return false; }
    HWND GetHandle() const override { return GetHwnd(); }
    NQWndState GetState() const override { return m_state; }
    bool IsRunning(NQScope scope = NQScope::Self) const override;
    bool IsTerminated(bool orTerminating = false) const override;
    bool IsAttached() const override { return m_state == NQWndState::Attached; }
    bool IsCurrentThread() const override { return GetThreadId() == ::GetCurrentThreadId(); }
    bool IsCurrentProcess() const override { return GetProcessId() == ::GetCurrentProcessId(); }
    HINSTANCE GetInstanceHandle() const override { return m_instance; }
    bool IsInstanceCurrent() const override;
    void OnInitialize() override;
    void OnTerminate() override;
    bool Close() override { return false; }
    bool Destroy() override { return false; }
    bool IsKindOfInChain(std::string_view name, NQScope scope) const override;
    NQString GetWindowClassName() const override { return {}; }

    bool IsZoomed() const override { return false; }
    bool IsIconic() const override { return false; }
    bool IsVisible(NQScope scope = NQScope::Self, NQExtent extent = NQExtent::Any) const override;
    bool IsEnabledAndVisible(NQHitPurpose purpose, NQScope scope = NQScope::Self) const override;
    bool IsShowing() const override { return IsVisible() && !GetClientRect().IsEmpty(); }
    void SetVisible(bool visible) override { Show(visible ? SW_SHOWNOACTIVATE : SW_HIDE); }
    void Hide() override { SetVisible(false); }
    bool IsTopLevel() const override { return false; }
    bool IsChildWindow() const override { return true; }
    NQString GetText() const override { return {}; }
    void SetText(const wchar_t*) override {}
    bool HasVerticalScrollbar() const override { return false; }

    NQSize GetIdealSize(const NQSizeRequest& = {}) override { return {kNoSize, kNoSize}; }
    NQSize GetMinTrackSize() override { return {kNoSize, kNoSize}; }

    uint32_t GetStyle() const override { return 0; }
    uint32_t GetExStyle() const override { return 0; }
    bool ModifyStyle(uint32_t, uint32_t, uint32_t = 0) override { return false; }
    bool ModifyStyleEx(uint32_t, uint32_t, uint32_t = 0) override { return false; }
    LRESULT SendMessage(UINT, WPARAM = 0, LPARAM = 0) override { return 0; }
    bool PostMessage(UINT, WPARAM = 0, LPARAM = 0) override { return false; }

    NQRect GetRectInHost() const override { return GetRectInParent().Moved(GetParentOffsetInHost()); }
    NQPoint GetScreenOrigin() const override { return GetWindowRect().TopLeft(); }
    NQPoint GetParentOffsetInHost() const override;
    NQRect GetFrameSize() override { return {}; }
    void UpdateWindow() override {}

    NQWndPtr GetParent() const override { return m_parent; }
    void SetParent(const NQWndPtr& parent) override { m_parent = parent; }
    void ReapplyParent() override {}
    NQWndPtr GetHostWindow(bool includeSelf = true) const override;
    bool IsParentHost() const override { return GetHostWindow(false) == GetParent(); }
    NQWndPtr GetTopLevelWindow() const override;
    NQWndPtr GetLastActivePopup() const override { return {}; }

    void SetFocus() override;
    bool HasFocus(NQFocusScope scope = NQFocusScope::Self) const override;
    bool IsInForegroundProcess() const override;
    bool QueryReserved3() const override { return true; }
    void BringToForeground(bool = false) override {}
    bool WantsKey(uint32_t) override { return false; }

    bool PaintToBuffer(int32_t, const NQRect& = {}) override { return false; }
    void StopTransitions() override {}

    bool AddControl(const NQWndPtr&, NQOwnership) override { return false; }
    bool MoveControl(const NQWndPtr&, NQCompositeWnd&) override { return false; }
    NQWnd* GetCaptureControl() const override { return nullptr; }
    void SetCaptureControl(NQWnd*) override {}
    bool SetControlTimer(NQWnd*, uint32_t, uint32_t) override { return false; }
    bool KillControlTimer(NQWnd*, uint32_t) override { return false; }

    void AddDeleteProbe(INQWndDeleteProbe* probe) override;
    void RemoveDeleteProbe(INQWndDeleteProbe* probe) override;
    NQWnd* NewWrapper() const override;

    void SetUserObject(NQOwnedPtr<NQUserObject> object) override { m_userObject = std::move(object); }
    NQUserObject* GetUserObject() const override { return m_userObject.Get(); }
    void SetMark(bool mark) override { m_mark = mark; }
    bool GetMark() const override { return m_mark; }
    virtual void SetSecondMark() { m_secondMark = true; }

    [[nodiscard]] virtual bool HitTestClient(const NQPoint& point, NQHitPurpose purpose);
    [[nodiscard]] virtual bool HitTest(const NQPoint& pointInParent, NQHitPurpose purpose);

    // OnHover runs once the mouse has rested on an item, or pressed it. It may run a menu's modal loop; moving off the
    // item for a while then closes the menu.
    [[nodiscard]] virtual HoverItem GetHoverItem(const NQPoint&) { return 0; }
    virtual bool OnHover(HoverItem) { return false; }
    // Whether a press or release at the point continues the present sequence of clicks.
    [[nodiscard]] virtual bool IsDoubleClick(const NQPoint& point, NQMouseButton button, bool checkTime);
    virtual void OnMouseLeftWindow();

    // Makes every left click a single one, however fast it follows the last.
    void SetSingleClicks(bool singleClicks) { m_singleClicks = singleClicks; }

protected:
    [[nodiscard]] NQWndPtr Self() const { return const_cast<NQCoreWnd*>(this); }

    // The two phases, with their state changes. Either may delete the window.
    void RunInitialize();
    void RunTerminate();

    // Whether `holds` is true of every ancestor, from the parent upwards.
    template <class Predicate>
    [[nodiscard]] bool AllAncestors(Predicate holds) const {
        for (NQWndPtr ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent()) {
            if (!holds(*ancestor))
                return false;
        }
        return true;
    }

    void BeginHover();
    // False when the window is gone afterwards.
    bool UpdateHover(bool force);

    [[nodiscard]] bool IsMouseInside() const { return m_mouseInside; }
    [[nodiscard]] const NQPoint& GetLastMousePoint() const { return m_lastMousePoint; }
    [[nodiscard]] HoverItem GetHoveredItem() const { return m_hoveredItem; }
    void SetPendingHoverItem(HoverItem item) { m_pendingItem = item; }
    [[nodiscard]] int32_t GetClickCount() const { return m_clickCount; }
    [[nodiscard]] NQMouseButton GetClickButton() const { return m_clickButton; }
    // Where the present sequence of clicks began; where, and how long ago, the last click was delivered.
    [[nodiscard]] const NQPoint& GetClickPoint() const { return m_clickPoint; }
    [[nodiscard]] const NQPoint& GetLastClickPoint() const { return m_lastClickPoint; }
    [[nodiscard]] double GetMillisecondsSinceClick() { return m_clickTimer.ElapsedMilliseconds(); }

    mutable NQWndPtr m_parent;  // A window with a handle fills it in on demand.
    NQWndState m_state = NQWndState::New;
    bool m_visible = true;
    bool m_inPaint = false;
    bool m_paintingStopped = false;  // WM_PAINT no longer reaches OnPaint.

private:
    static constexpr NQPoint kNoMousePoint{-1, 1};

    void PollMouseLeave();
    void ArmHover(HoverItem item, uint32_t delayMs);
    void EndHover();
    [[nodiscard]] bool HasLeftHoveredItem();
    void CountPress(const NQPoint& point, NQMouseButton button);
    void PassOnPress(const NQPoint& point, NQMouseButton button);
    void PassOnRelease(const NQPoint& point, NQMouseButton button);
    void DeliverLeftClick(const NQPoint& point, int32_t count);

    HINSTANCE m_instance = nullptr;
    bool m_mark = false;
    bool m_secondMark = false;
    NQPointerArray<INQWndDeleteProbe> m_probes;  // Under the state lock of NQUIGlobals.
    NQOwnedPtr<NQUserObject> m_userObject;

    bool m_mouseInside = false;
    NQPoint m_lastMousePoint = kNoMousePoint;
    HoverItem m_hoveredItem = 0;  // While its OnHover runs.
    HoverItem m_pendingItem = 0;
    NQTimer m_hoverTimer;  // Since the mouse was last seen on the hovered item.

    int32_t m_clickCount = 0;
    NQMouseButton m_clickButton = NQMouseButton::None;
    NQPoint m_clickPoint;
    NQPoint m_lastClickPoint;
    NQTimer m_clickTimer;
    bool m_singleClicks = false;
};
