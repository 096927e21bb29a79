#pragma once

#include "base/unique_handle.h"
#include "core/containers/array.h"
#include "core/object/critical_section.h"
#include "ui/core/window/wnd_fwd.h"

class NQBar;
class NQMenuManager;
class NQSystemWnd;

// What all of the toolkit's windows share. It outlives every other static object of the module.
class NQUIGlobals {
public:
    [[nodiscard]] static NQUIGlobals& Get();

    // Between these two, on one thread at a time, a hook binds the first handle that is created to `window`, so that
    // its very first message finds it. Creations may nest.
    void BeginWindowCreation(NQSystemWnd& window);
    void AttachPendingWindow(HWND handle);
    void EndWindowCreation();

    NQCriticalSection stateLock;  // Guards every window's list of delete probes.

    // For the user-interface thread only.
    NQPoint lastHoverPosition = kNoPoint;  // On the screen; the mouse must move from here before it hovers again.
    int64_t menuManagerCount = 0;
    NQMenuManager* currentMenuManager = nullptr;
    NQPoint menuCursorPosition;
    NQPointerArray<NQBar> toolbars;

private:
    static LRESULT CALLBACK CreateHookProc(int code, WPARAM wParam, LPARAM lParam) noexcept;
    void RemoveCreateHook() { m_creationHook.Reset(); }

    NQCriticalSection m_creationLock;
    NQSystemWnd* m_pendingWindow = nullptr;
    UniqueHook m_creationHook;
};
