#pragma once

#include <string_view>

#include "core/containers/owned_ptr.h"
#include "core/text/nq_string.h"
#include "ui/core/window/wnd_events.h"

// Whatever a client wants to hang on a window.
class NQUserObject {
public:
    virtual ~NQUserObject() = default;
};

// Every window of the toolkit, with a handle or without:
//
//     NQWnd - NQCoreWnd - NQLayoutWnd - NQCompositeWnd - NQCallbackWnd -+- NQControlWnd
//                                                                       +- NQBasicWnd - NQMessageWnd - NQSystemWnd
//                                                                                        - NQDrawWnd - NQControlsWnd
//
// A window belongs to the thread that created it; other threads may only hold pointers to it and ask it to Redraw.
// It sets up in OnInitialize and tears down in OnTerminate, which only Destroy reaches: destroy it before deleting it,
// or in the destructor of the most derived class. Positions are in the toolkit's units.
//
// The tools module calls windows through this header alone, so nothing in it needs a definition elsewhere.
class NQWnd : public NQWndEvents {
public:
    static constexpr char kClassName[] = "NQWnd";

    NQWnd() = default;
    NQWnd(const NQWnd&) = delete;
    NQWnd& operator=(const NQWnd&) = delete;
    virtual ~NQWnd() = default;

    // Identity and life.
    [[nodiscard]] virtual const char* GetClassName() const { return kClassName; }
    [[nodiscard]] virtual bool IsKindOf(std::string_view name) const { return name == kClassName; }
    [[nodiscard]] virtual HWND GetHwnd() const = 0;
    [[nodiscard]] virtual bool IsValid() const = 0;
    [[nodiscard]] virtual bool IsSystemWindow() const = 0;
    [[nodiscard]] virtual HWND GetHandle() const = 0;
    [[nodiscard]] virtual NQWndState GetState() const = 0;
    [[nodiscard]] virtual bool IsRunning(NQScope scope = NQScope::Self) const = 0;
    [[nodiscard]] virtual bool IsTerminated(bool orTerminating = false) const = 0;
    [[nodiscard]] virtual bool IsAttached() const = 0;
    [[nodiscard]] virtual uint32_t GetThreadId() const = 0;
    [[nodiscard]] virtual bool IsCurrentThread() const = 0;
    [[nodiscard]] virtual uint32_t GetProcessId() const = 0;
    [[nodiscard]] virtual bool IsCurrentProcess() const = 0;
    [[nodiscard]] virtual HINSTANCE GetInstanceHandle() const = 0;
    [[nodiscard]] virtual bool IsInstanceCurrent() const = 0;
    virtual void OnInitialize() = 0;
    virtual void OnTerminate() = 0;
    // Posts WM_CLOSE.
    virtual bool Close() = 0;
    virtual bool Destroy() = 0;
    [[nodiscard]] virtual bool IsKindOfInChain(std::string_view name, NQScope scope) const = 0;
    [[nodiscard]] virtual NQString GetWindowClassName() const = 0;

    // Visibility and enabling.
    [[nodiscard]] virtual bool IsZoomed() const = 0;
    [[nodiscard]] virtual bool IsIconic() const = 0;
    virtual void Enable(bool enable) = 0;
    [[nodiscard]] virtual bool IsEnabled(NQScope scope = NQScope::Self) const = 0;
    virtual bool Show(int32_t showCommand) = 0;
    [[nodiscard]] virtual bool IsVisible(NQScope scope = NQScope::Self, NQExtent extent = NQExtent::Any) const = 0;
    [[nodiscard]] virtual bool IsEnabledAndVisible(NQHitPurpose purpose, NQScope scope = NQScope::Self) const = 0;
    [[nodiscard]] virtual bool IsShowing() const = 0;
    // Shows without activating.
    virtual void SetVisible(bool visible) = 0;
    virtual void Hide() = 0;
    [[nodiscard]] virtual bool IsTopLevel() const = 0;
    [[nodiscard]] virtual bool IsChildWindow() const = 0;
    [[nodiscard]] virtual NQString GetText() const = 0;
    virtual void SetText(const wchar_t* text) = 0;
    [[nodiscard]] virtual bool HasVerticalScrollbar() const = 0;

    // Layout.
    [[nodiscard]] virtual int32_t GetMoveCount() const = 0;
    [[nodiscard]] virtual int32_t GetLayoutCount() const = 0;
    [[nodiscard]] virtual bool NeedsLayout() const = 0;
    virtual void SetNeedsLayout() = 0;
    // Either measure may be kNoSize.
    [[nodiscard]] virtual NQSize GetIdealSize(const NQSizeRequest& request = {}) = 0;
    [[nodiscard]] virtual NQSize GetMinTrackSize() = 0;
    // `rect` is in the parent's client coordinates; `flags` are SWP_ flags and NQMoveFlags.
    virtual bool MoveWindow(const NQRect& rect, uint32_t flags = 0, const NQWnd* insertAfter = nullptr) = 0;

    // Styles and messages.
    [[nodiscard]] virtual uint32_t GetStyle() const = 0;
    [[nodiscard]] virtual uint32_t GetExStyle() const = 0;
    virtual bool ModifyStyle(uint32_t remove, uint32_t add, uint32_t swpFlags = 0) = 0;
    virtual bool ModifyStyleEx(uint32_t remove, uint32_t add, uint32_t swpFlags = 0) = 0;
    virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;
    virtual bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) = 0;

    // Rectangles and coordinates. "Host" here is the nearest ancestor that has a handle.
    [[nodiscard]] virtual NQRect GetWindowRect() const = 0;
    [[nodiscard]] virtual NQRect GetClientRect() const = 0;
    [[nodiscard]] virtual NQRect GetRectInParent() const = 0;
    [[nodiscard]] virtual NQRect GetRectInHost() const = 0;
    [[nodiscard]] virtual NQPoint GetScreenOrigin() const = 0;
    [[nodiscard]] virtual NQPoint GetParentOffsetInHost() const = 0;
    // The four widths of the non-client frame, in device pixels.
    [[nodiscard]] virtual NQRect GetFrameSize() = 0;
    [[nodiscard]] NQRect ClientToScreenRect(const NQRect& rect) const { return rect.Moved(GetScreenOrigin()); }
    [[nodiscard]] NQPoint ClientToScreen(const NQPoint& point) const { return point + GetScreenOrigin(); }
    [[nodiscard]] NQRect ScreenToClientRect(const NQRect& rect) const { return rect.Moved(-GetScreenOrigin()); }
    [[nodiscard]] NQPoint ScreenToClient(const NQPoint& point) const { return point - GetScreenOrigin(); }
    [[nodiscard]] NQRect ClientToParentRect(const NQRect& rect) const { return rect.Moved(ClientToParent({})); }
    [[nodiscard]] NQPoint ClientToParent(const NQPoint& point) const { return point + GetRectInParent().TopLeft(); }
    [[nodiscard]] NQRect ParentToClientRect(const NQRect& rect) const { return rect.Moved(ParentToClient({})); }
    [[nodiscard]] NQPoint ParentToClient(const NQPoint& point) const { return point - GetRectInParent().TopLeft(); }

    // Painting. No area is the whole window.
    virtual void Redraw(NQWhen when = NQWhen::Later, const NQRect* area = nullptr,
                        NQChildren children = NQChildren::Without) = 0;
    void RedrawRect(const NQRect& area, NQWhen when = NQWhen::Later) { Redraw(when, &area); }
    virtual void UpdateWindow() = 0;

    // Relations. The parent is the logical one, which need not have a handle; a popup's is its owner.
    [[nodiscard]] virtual NQWndPtr GetParent() const = 0;
    virtual void SetParent(const NQWndPtr& parent) = 0;
    virtual void ReapplyParent() = 0;
    // Whether `window` is this window or lies inside it.
    [[nodiscard]] virtual bool ContainsWindow(const NQWndPtr& window) const = 0;
    [[nodiscard]] virtual NQWndPtr GetHostWindow(bool includeSelf = true) const = 0;
    [[nodiscard]] virtual bool IsParentHost() const = 0;
    [[nodiscard]] virtual NQWndPtr GetTopLevelWindow() const = 0;
    [[nodiscard]] virtual NQWndPtr GetLastActivePopup() const = 0;

    // Input.
    [[nodiscard]] virtual bool HasCapture() const = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void SetFocus() = 0;
    [[nodiscard]] virtual bool HasFocus(NQFocusScope scope = NQFocusScope::Self) const = 0;
    [[nodiscard]] virtual bool IsInForegroundProcess() const = 0;
    // A slot of the table, unrelated to QueryReserved1 of the events.
    [[nodiscard]] virtual bool QueryReserved3() const = 0;  // NOLINT(bugprone-virtual-near-miss)
    virtual void BringToForeground(bool force = false) = 0;
    virtual bool SetTimer(uint32_t id, uint32_t milliseconds) = 0;
    virtual bool KillTimer(uint32_t id) = 0;
    // Whether the window keeps a key that would otherwise move the focus or close the dialog.
    [[nodiscard]] virtual bool WantsKey(uint32_t virtualKey) = 0;
    // Whether Tab may stop here.
    [[nodiscard]] virtual bool IsShownAndEnabled() const = 0;

    // Call before a change of look: the present picture of the area (empty: all) fades out over the new one.
    virtual bool PaintToBuffer(int32_t milliseconds, const NQRect& area = {}) = 0;
    virtual void StopTransitions() = 0;

    // Hosting windowless controls.
    virtual bool AddControl(const NQWndPtr& control, NQOwnership ownership) = 0;
    virtual bool MoveControl(const NQWndPtr& control, NQCompositeWnd& newHost) = 0;
    [[nodiscard]] virtual NQWnd* GetCaptureControl() const = 0;
    virtual void SetCaptureControl(NQWnd* control) = 0;
    virtual bool SetControlTimer(NQWnd* control, uint32_t id, uint32_t milliseconds) = 0;
    virtual bool KillControlTimer(NQWnd* control, uint32_t id) = 0;
    virtual void TransferControlTimers(NQWnd* control, const NQWndPtr& newHost) = 0;

    // Safe on any thread.
    virtual void AddDeleteProbe(INQWndDeleteProbe* probe) = 0;
    virtual void RemoveDeleteProbe(INQWndDeleteProbe* probe) = 0;
    // A new wrapper of this window's handle, for NQWndPtr.
    [[nodiscard]] virtual NQWnd* NewWrapper() const = 0;

    // The object that stands for this window.
    [[nodiscard]] virtual NQWnd* GetWnd() { return this; }
    virtual void SetUserObject(NQOwnedPtr<NQUserObject> object) = 0;
    [[nodiscard]] virtual NQUserObject* GetUserObject() const = 0;
    // A client's mark; the toolkit never reads it.
    virtual void SetMark(bool mark) = 0;
    [[nodiscard]] virtual bool GetMark() const = 0;
};
