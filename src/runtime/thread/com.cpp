#include "runtime/thread/com.h"

#include "runtime/app/tools.h"

#include <ole2.h>

namespace {

constexpr wchar_t kOleWindowClass[] = L"OleMainThreadWndClass";

bool IsOwnOleWindow(HWND window) {
    wchar_t className[MAX_PATH] = {};
    DWORD processId = 0;
    ::GetClassNameW(window, className, std::size(className));
    ::GetWindowThreadProcessId(window, &processId);
    return processId == ::GetCurrentProcessId() &&
           NQStringGlobals::Get().CompareNoCase(className, kOleWindowClass) == 0;
}

}  // namespace

NQComInitScope::NQComInitScope(Mode mode) {
    if (mode != Mode::None && SUCCEEDED(mode == Mode::Com ? ::CoInitialize(nullptr) : ::OleInitialize(nullptr)))
        m_mode = mode;
}

NQComInitScope::~NQComInitScope() {
    if (m_mode == Mode::Com)
        ::CoUninitialize();
    else if (m_mode == Mode::Ole)
        ::OleUninitialize();
}

void DrainOleMainThreadMessages() {
    for (HWND window = ::FindWindowExW(HWND_MESSAGE, nullptr, kOleWindowClass, nullptr); window;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (IsOwnOleWindow(window))
            DispatchPendingMessages(window);
    }
}
