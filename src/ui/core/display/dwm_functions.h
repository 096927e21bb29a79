#pragma once

#include "runtime/app/os_functions.h"

// After <windows.h>.
#include <dwmapi.h>

// The desktop window manager's functions; each is null where the system lacks it.
struct DwmFunctions : NQOsFunctionTable {
    DwmFunctions();

    HRESULT(WINAPI* isCompositionEnabled)(BOOL*);
    HRESULT(WINAPI* enableComposition)(UINT);
    HRESULT(WINAPI* setWindowAttribute)(HWND, DWORD, LPCVOID, DWORD);
    HRESULT(WINAPI* modifyPreviousDxFrameDuration)(HWND, INT, BOOL);
    HRESULT(WINAPI* enableBlurBehindWindow)(HWND, const DWM_BLURBEHIND*);
    HRESULT(WINAPI* extendFrameIntoClientArea)(HWND, const MARGINS*);
    HRESULT(WINAPI* flush)();
    HRESULT(WINAPI* setPresentParameters)(HWND, DWM_PRESENT_PARAMETERS*);
    HRESULT(WINAPI* setDxFrameDuration)(HWND, INT);
    HRESULT(WINAPI* enableMmcss)(BOOL);
};
