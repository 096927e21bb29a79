#pragma once

// The one place that includes <windows.h>.

#include <winsock2.h>  // Must come first, or <windows.h> brings in its predecessor.

#include <windows.h>

// These macros would rename our own operations. The system's functions are called by their full names: ::DrawTextW.
#undef CopyFile
#undef CreateDirectory
#undef CreateFile
#undef CreateFont
#undef DeleteFile
#undef DrawText
#undef FindText
#undef GetClassName
#undef GetCurrentTime
#undef GetMessage
#undef GetMonitorInfo
#undef GetObject
#undef GetTempPath
#undef GetWindowText
#undef LoadImage
#undef MessageBox
#undef MoveFile
#undef PostMessage
#undef RemoveDirectory
#undef ReplaceText
#undef SendMessage
#undef SetWindowText
