#pragma once

#include "nq/win32.h"

#include <dwmapi.h>

#include "runtime/app/module_handle.h"

// The desktop window manager's functions; each is null where the system lacks it.
class DwmFunctions {
public:
    DwmFunctions();

    HRESULT(WINAPI* DwmIsCompositionEnabled)(BOOL*) = nullptr;
    HRESULT(WINAPI* DwmEnableComposition)(UINT) = nullptr;
    HRESULT(WINAPI* DwmSetWindowAttribute)(HWND, DWORD, LPCVOID, DWORD) = nullptr;
    HRESULT(WINAPI* DwmModifyPreviousDxFrameDuration)(HWND, INT, BOOL) = nullptr;
    HRESULT(WINAPI* DwmEnableBlurBehindWindow)(HWND, const DWM_BLURBEHIND*) = nullptr;
    HRESULT(WINAPI* DwmExtendFrameIntoClientArea)(HWND, const MARGINS*) = nullptr;
    HRESULT(WINAPI* DwmFlush)() = nullptr;
    HRESULT(WINAPI* DwmSetPresentParameters)(HWND, DWM_PRESENT_PARAMETERS*) = nullptr;
    HRESULT(WINAPI* DwmSetDxFrameDuration)(HWND, INT) = nullptr;
    HRESULT(WINAPI* DwmEnableMMCSS)(BOOL) = nullptr;

private:
    NQModuleHandle m_module;
};
