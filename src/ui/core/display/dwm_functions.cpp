/*
 * Binds a table of desktop window manager functions by their exported names in dwmapi.dll at run
 * time, so a caller has to test a pointer for null before calling through it.
 */
#include "ui/core/display/dwm_functions.h"

DwmFunctions::DwmFunctions() : NQOsFunctionTable(L"dwmapi.dll") {
    Bind(isCompositionEnabled, L"DwmIsCompositionEnabled");
    Bind(enableComposition, L"DwmEnableComposition");
    Bind(setWindowAttribute, L"DwmSetWindowAttribute");
    Bind(modifyPreviousDxFrameDuration, L"DwmModifyPreviousDxFrameDuration");
    Bind(enableBlurBehindWindow, L"DwmEnableBlurBehindWindow");
    Bind(extendFrameIntoClientArea, L"DwmExtendFrameIntoClientArea");
    Bind(flush, L"DwmFlush");
    Bind(setPresentParameters, L"DwmSetPresentParameters");
    Bind(setDxFrameDuration, L"DwmSetDxFrameDuration");
    Bind(enableMmcss, L"DwmEnableMMCSS");
}
