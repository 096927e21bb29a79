// Functions that not every Windows has, and what the processor can do.
#pragma once

#include <cstdint>

#include "runtime/app/module_handle.h"

// A table loads its library and looks up every entry, so make one only on the path that needs it. An entry is null
// when its function is missing.
class NQOsFunctionTable {
protected:
    explicit NQOsFunctionTable(const wchar_t* library) { NQLoadLibrary(m_library, library); }

    template <class FunctionPointer>
    void Bind(FunctionPointer& entry, const wchar_t* name) const {
        entry = NQGetProcAddress<FunctionPointer>(m_library, name);
    }

private:
    NQModuleHandle m_library;
};

struct NQUser32Functions : NQOsFunctionTable {
    NQUser32Functions();

    decltype(&::RegisterRawInputDevices) registerRawInputDevices;
    decltype(&::GetRawInputData) getRawInputData;
    decltype(&::GetRawInputDeviceList) getRawInputDeviceList;
    decltype(&::GetRawInputDeviceInfoW) getRawInputDeviceInfo;
    decltype(&::ShutdownBlockReasonCreate) shutdownBlockReasonCreate;
    decltype(&::ChangeWindowMessageFilter) changeWindowMessageFilter;
    decltype(&::ChangeWindowMessageFilterEx) changeWindowMessageFilterEx;
    decltype(&::GetPhysicalCursorPos) getPhysicalCursorPos;
    decltype(&::RegisterTouchWindow) registerTouchWindow;
    decltype(&::GetTouchInputInfo) getTouchInputInfo;
    decltype(&::CloseTouchInputHandle) closeTouchInputHandle;
    decltype(&::GetGestureInfo) getGestureInfo;
    decltype(&::SetProcessDPIAware) setProcessDpiAware;
    HANDLE(WINAPI* setThreadDpiAwarenessContext)(HANDLE context);
    int(WINAPI* setThreadDpiHostingBehavior)(int behavior);
    BOOL(WINAPI* setProcessDpiAwarenessContext)(HANDLE context);
    BOOL(WINAPI* setWindowCompositionAttribute)(HWND window, void* attribute);
};

struct NQKernel32Functions : NQOsFunctionTable {
    NQKernel32Functions();

    decltype(&::GetVolumeNameForVolumeMountPointW) getVolumeNameForVolumeMountPoint;
    decltype(&::CreateNamedPipeW) createNamedPipe;
    decltype(&::Wow64EnableWow64FsRedirection) wow64EnableWow64FsRedirection;
    decltype(&::IsWow64Process) isWow64Process;
    decltype(&::GetProcessHandleCount) getProcessHandleCount;
    decltype(&::GetLargePageMinimum) getLargePageMinimum;
    decltype(&::GetProcessDEPPolicy) getProcessDepPolicy;
    decltype(&::SetProcessDEPPolicy) setProcessDepPolicy;
    decltype(&::CancelSynchronousIo) cancelSynchronousIo;
    void(WINAPI* getSystemTimePreciseAsFileTime)(FILETIME* time);
};
