#pragma once

#include "nq/module_boundary.h"
#include "ui/core/window/wnd_fwd.h"

class INQImage;

// One handler for each message or toolkit event, so that a window overrides only what it cares about. Points are in
// client coordinates unless their name says otherwise. A handler may delete its window; see NQWndDeleteProbe.
class NQWndEvents {
public:
    // Passes the message that is being handled on to the previous window procedure.
    virtual LRESULT Default() { return 0; }
    // The message pump offers each queued message to its window and that one's ancestors; true consumes it.
    virtual bool FilterQueuedMessage(const MSG& /*message*/) { return false; }
    virtual LRESULT HandleMessage(UINT /*message*/, WPARAM, LPARAM) { return 0; }

    // Life.
    virtual bool OnCreate(CREATESTRUCTW*) { return true; }
    virtual void OnDestroy() { Default(); }
    virtual void OnClose() { Default(); }
    virtual void OnNcDestroy() { Default(); }
    virtual void OnNcCalcSize(bool /*calcValidRects*/, NCCALCSIZE_PARAMS*) { Default(); }
    virtual void OnShowWindow(bool /*show*/, uint32_t /*status*/) { Default(); }
    virtual void OnEnable(bool /*enabled*/) { Default(); }
    virtual void OnWindowPosChanging(WINDOWPOS*) { Default(); }
    virtual void OnWindowPosChanged(WINDOWPOS*) { Default(); }
    virtual void OnTimer(uint32_t /*id*/) { Default(); }

    // Painting. Only a Draw that answers true reaches the screen.
    virtual void OnPaint(HDC, const NQRect& /*invalid*/) {}
    virtual bool Draw(CGDIBuffer&, const NQRect& /*area*/, const NQPoint& /*cursor*/) { return true; }
    virtual void UpdateHotState(const NQPoint& /*cursor*/) {}

    // Layout and size.
    virtual void OnLayoutBegin() {}
    virtual void OnLayout(CLayoutHelper&) {}
    virtual void OnLayoutEnd() {}
    virtual void OnSize(uint32_t /*type*/, int32_t /*cx*/, int32_t /*cy*/) {}
    virtual void OnSizeChanged(uint32_t /*type*/, int32_t /*cx*/, int32_t /*cy*/) { Default(); }
    virtual void OnSizing(uint32_t /*edge*/, NQRect&) { Default(); }
    virtual void OnMoving(NQRect&) { Default(); }
    virtual void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }

    // Mouse.
    virtual void OnMouseMove(const NQPoint&) { Default(); }
    virtual void TrackMouseMove(const NQPoint&) {}
    virtual void OnMouseEnter(const NQPoint&) {}
    virtual void OnMouseLeave() {}
    virtual void OnLButtonDown(const NQPoint&) { Default(); }
    virtual void OnLButtonUp(const NQPoint&) { Default(); }
    virtual void OnMButtonDown(const NQPoint&) { Default(); }
    virtual void OnMButtonUp(const NQPoint&) { Default(); }
    virtual void OnRButtonDown(const NQPoint&) { Default(); }
    virtual void OnRButtonUp(const NQPoint&) { Default(); }
    virtual void OnXButtonDown(const NQPoint&, uint32_t /*button*/) { Default(); }
    virtual void OnXButtonUp(const NQPoint&, uint32_t /*button*/) { Default(); }
    virtual void BeginClick(const NQPoint&, NQMouseButton) {}
    virtual void ResetClickCount() {}
    virtual void OnMouseClick(const NQPoint&, NQMouseButton, int32_t /*count*/) {}
    virtual void OnLButtonClick(const NQPoint&) {}
    virtual void OnLButtonDblClk(const NQPoint&) {}
    virtual void OnLButtonTripleClick(const NQPoint&) {}
    virtual void OnMButtonClick(const NQPoint&) {}
    virtual void OnRButtonClick(const NQPoint&) {}
    // Read the delta with NQSignedWheelDelta.
    virtual void OnMouseWheel(int32_t /*delta*/, const NQPoint&) { Default(); }
    virtual void OnMouseHWheel(int32_t /*delta*/, const NQPoint&) { Default(); }
    virtual void OnCaptureChanged(const NQWndPtr& /*newCapture*/) { Default(); }
    virtual LRESULT OnNcHitTest(const NQPoint& /*screen*/) { return Default(); }
    virtual void OnNcMouseMove(const NQPoint& /*screen*/) { Default(); }

    // Keyboard, scroll bars and the context menu.
    virtual void OnKeyDown(uint32_t /*key*/, uint32_t /*repeat*/, uint32_t /*flags*/) { Default(); }
    virtual void OnKeyUp(uint32_t /*key*/, uint32_t /*repeat*/, uint32_t /*flags*/) { Default(); }
    virtual void OnChar(uint32_t /*character*/, uint32_t /*repeat*/, uint32_t /*flags*/) { Default(); }
    virtual void OnFlick(const NQPoint& /*screen*/, uint32_t /*direction*/) {}
    virtual void OnVScroll(uint32_t /*code*/, uint32_t /*position*/, const NQWndPtr& /*bar*/) { Default(); }
    virtual void OnHScroll(uint32_t /*code*/, uint32_t /*position*/, const NQWndPtr& /*bar*/) { Default(); }
    virtual bool OnContextMenu(const NQWndPtr& /*source*/, const NQPoint& /*screen*/) { return false; }

    // Focus and activation. The first two are raised by the focus manager, not by messages.
    virtual void OnSetFocus(const NQWndPtr& /*previous*/) {}
    virtual void OnKillFocus(const NQWndPtr& /*next*/) {}
    virtual void OnActivateApp(bool /*active*/, uint32_t /*threadId*/) { Default(); }
    virtual void OnActivate(uint32_t /*state*/, const NQWndPtr& /*other*/, bool /*minimized*/) { Default(); }
    virtual bool OnNcActivate(bool /*active*/) { return Default() != 0; }

    // One of the system's IDC_ cursors, or null for the window class's.
    virtual const wchar_t* GetCursorId(const NQPoint&) { return nullptr; }
    virtual HFONT OnGetFont() { return reinterpret_cast<HFONT>(Default()); }
    virtual LRESULT OnGetDlgCode() { return Default(); }

    // The system.
    virtual void OnDrawClipboard() { Default(); }
    virtual void OnChangeCBChain(const NQWndPtr& /*removed*/, const NQWndPtr& /*next*/) { Default(); }
    virtual bool OnQueryEndSession() { return Default() != 0; }
    virtual void OnEndSession(bool /*ending*/) { Default(); }
    virtual LRESULT OnPowerBroadcast(WPARAM /*event*/) { return Default(); }
    virtual LRESULT OnDeviceChange(uint32_t /*event*/, LPARAM /*data*/) { return Default(); }
    virtual void OnDisplayChange(uint32_t /*bitsPerPixel*/, uint32_t /*cx*/, uint32_t /*cy*/) { Default(); }
    virtual void OnSysColorChange() { Default(); }
    virtual void OnHotKey(WPARAM, LPARAM) { Default(); }
    // A picture of the window and where it lies, as for dragging.
    virtual bool GetWindowImage(NQOwned<INQImage>&, NQRect& /*area*/) { return false; }
    virtual LRESULT OnAppCommand(WPARAM, LPARAM) { return Default(); }
    virtual LRESULT OnSysCommand(WPARAM, LPARAM) { return Default(); }
    virtual LRESULT OnFrameworkMessage(WPARAM, LPARAM) { return 0; }

    // Touch. A delta is the whole distance from where the finger was up to 100 ms ago.
    virtual void OnTouchScroll(int32_t /*delta*/) {}
    virtual void OnGesture(GESTUREINFO*) {}
    virtual bool WantsTouch() { return false; }

    // Commands.
    virtual void OnCommand(uint32_t /*id*/, uint32_t /*code*/) {}
    virtual void OnCommand1800(uint32_t /*id*/) {}
    virtual void OnNotify(uint32_t /*id*/, uint32_t /*code*/, NMHDR*, LRESULT* /*result*/) {}
    virtual bool QueryReserved1() { return false; }
    // A message that is handed over without a window procedure.
    virtual LRESULT HandleDirectMessage(UINT /*message*/, WPARAM, LPARAM) { return 0; }

    // These answer whether they handled the message.
    virtual bool OnIMESetContext(WPARAM, LPARAM) { return false; }
    virtual bool OnIMENotify(WPARAM, LPARAM) { return false; }
    virtual bool OnIMEChar(WPARAM, LPARAM) { return false; }
    virtual bool OnIMERequest(WPARAM, LPARAM) { return false; }
    virtual bool OnIMEComposition(WPARAM, LPARAM) { return false; }
    virtual bool OnIMEStartComposition(WPARAM, LPARAM) { return false; }
    virtual bool OnIMEEndComposition(WPARAM, LPARAM) { return false; }
    virtual bool OnDpiChanged(uint32_t /*dpi*/, const NQRect& /*suggested*/) { return false; }

protected:
    ~NQWndEvents() = default;
};
