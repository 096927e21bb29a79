#pragma once

#include <cstdint>

#include "nq/geometry.h"

// The tools module's services for windows. Only the scaler and the registry may be used off the windows' own thread.

class NQWnd;

class INQMessagePump {
public:
    // Waits for the thread's next message, dispatches it and hands it back. False from WM_QUIT on.
    virtual bool PumpOne(MSG* dispatched) = 0;
    // Offers a message that was taken off the queue to FilterQueuedMessage of its window and that one's ancestors up to
    // the top-level window, then translates and dispatches it.
    virtual void DispatchOne(const MSG& message) = 0;
    // Whether the application consumes a message that the toolkit made up.
    virtual bool PreFilter(const MSG& message) = 0;
    // The procedure that hands each message to HandleMessage of the registered window.
    virtual WNDPROC GetHostWindowProc() = 0;
    virtual void RestoreWindowProc(HWND window, WNDPROC previous) = 0;

protected:
    ~INQMessagePump() = default;
};

class INQWindowRegistry {
public:
    virtual void Register(HWND handle, NQWnd* window) = 0;
    virtual void Unregister(HWND handle) = 0;
    virtual NQWnd* Lookup(HWND handle) = 0;

protected:
    ~INQWindowRegistry() = default;
};

enum class NQFocusScope : bool { Self, SelfOrInside };
enum class NQNesting : bool { Direct, Deepest };

// Knows which window or windowless control has the keyboard focus. It alone raises OnSetFocus and OnKillFocus, holds
// windows weakly, and bears handlers that delete windows or move the focus on.
class INQFocusManager {
public:
    // Null while the focus is in a window that is not the toolkit's.
    virtual NQWnd* GetFocusWindow() = 0;
    virtual bool HasFocus(NQWnd* window, NQFocusScope scope) = 0;
    // The focused control inside `window`, or its child that holds that control; never `window` itself.
    virtual NQWnd* GetFocusedControl(NQWnd* window, NQNesting nesting) = 0;
    // Gives the system's focus to the nearest handle.
    virtual void SetFocus(NQWnd* window) = 0;
    // WM_SETFOCUS and WM_KILLFOCUS. `other` may be null, or a wrapper that lives only for the call.
    virtual void OnFocusGained(NQWnd* window, NQWnd* other) = 0;
    virtual void OnFocusLost(NQWnd* window, NQWnd* other) = 0;

protected:
    ~INQFocusManager() = default;
};

// What a scaled length is for.
enum class NQScaleMode : int32_t { Layout = 0, Content = 1, Device = 2 };

class INQDisplayScaler {
public:
    // From pixels at the base resolution; also for negative lengths.
    virtual int32_t Scale(int32_t pixels, NQScaleMode mode = NQScaleMode::Layout) = 0;
    virtual double GetScaleFactor() = 0;
    // Between device pixels and the toolkit's units.
    virtual NQPoint PointToUnits(const NQPoint& pixels) = 0;
    virtual NQRect RectToUnits(const NQRect& pixels) = 0;
    virtual NQRect RectToPixels(const NQRect& units) = 0;

protected:
    ~INQDisplayScaler() = default;
};

// The popups and menus that are open.
class INQWindowList {
public:
    virtual void Add(HWND window) = 0;
    virtual void Remove(HWND window) = 0;
    virtual int32_t GetCount() = 0;
    virtual HWND GetAt(int32_t index) = 0;

protected:
    ~INQWindowList() = default;
};

class INQUIManager {
public:
    virtual INQMessagePump* GetMessagePump() = 0;
    virtual INQFocusManager* GetFocusManager() = 0;
    virtual INQWindowRegistry* GetWindowRegistry() = 0;
    virtual INQDisplayScaler* GetDisplayScaler() = 0;

protected:
    ~INQUIManager() = default;
};
