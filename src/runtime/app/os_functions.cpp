#include "runtime/app/os_functions.h"

NQUser32Functions::NQUser32Functions() : NQOsFunctionTable(L"user32.dll") {
    Bind(registerRawInputDevices, L"RegisterRawInputDevices");
    Bind(getRawInputData, L"GetRawInputData");
    Bind(getRawInputDeviceList, L"GetRawInputDeviceList");
    Bind(getRawInputDeviceInfo, L"GetRawInputDeviceInfoW");
    Bind(shutdownBlockReasonCreate, L"ShutdownBlockReasonCreate");
    Bind(changeWindowMessageFilter, L"ChangeWindowMessageFilter");
    Bind(changeWindowMessageFilterEx, L"ChangeWindowMessageFilterEx");
    Bind(getPhysicalCursorPos, L"GetPhysicalCursorPos");
    Bind(registerTouchWindow, L"RegisterTouchWindow");
    Bind(getTouchInputInfo, L"GetTouchInputInfo");
    Bind(closeTouchInputHandle, L"CloseTouchInputHandle");
    Bind(getGestureInfo, L"GetGestureInfo");
    Bind(setProcessDpiAware, L"SetProcessDPIAware");
    Bind(setThreadDpiAwarenessContext, L"SetThreadDpiAwarenessContext");
    Bind(setThreadDpiHostingBehavior, L"SetThreadDpiHostingBehavior");
    Bind(setProcessDpiAwarenessContext, L"SetProcessDpiAwarenessContext");
    Bind(setWindowCompositionAttribute, L"SetWindowCompositionAttribute");
}

NQKernel32Functions::NQKernel32Functions() : NQOsFunctionTable(L"kernel32.dll") {
    Bind(getVolumeNameForVolumeMountPoint, L"GetVolumeNameForVolumeMountPointW");
    Bind(createNamedPipe, L"CreateNamedPipeW");
    Bind(wow64EnableWow64FsRedirection, L"Wow64EnableWow64FsRedirection");
    Bind(isWow64Process, L"IsWow64Process");
    Bind(getProcessHandleCount, L"GetProcessHandleCount");
    Bind(getLargePageMinimum, L"GetLargePageMinimum");
    Bind(getProcessDepPolicy, L"GetProcessDEPPolicy");
    Bind(setProcessDepPolicy, L"SetProcessDEPPolicy");
    Bind(cancelSynchronousIo, L"CancelSynchronousIo");
    Bind(getSystemTimePreciseAsFileTime, L"GetSystemTimePreciseAsFileTime");
}
