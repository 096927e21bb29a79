#include "support/browser_window.h"

#include <gtest/gtest.h>

#include "support/pump.h"

HWND FindDescendant(HWND parent, std::wstring_view className) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[MAX_PATH] = {};
        ::GetClassNameW(child, name, MAX_PATH);
        if (const HWND found = className == name ? child : FindDescendant(child, className))
            return found;
    }
    return nullptr;
}

DWORD BrowserProcessBelow(HWND parent) {
    DWORD processId = 0;
    EXPECT_TRUE(PumpUntil(
        [&] { return ::GetWindowThreadProcessId(FindDescendant(parent, kBrowserWindowClass), &processId) != 0; }));
    return processId;
}
