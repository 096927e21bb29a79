// Finding the window that the browser process puts into a track page.
#pragma once

#include <string_view>

#include "nq/win32.h"

constexpr wchar_t kBrowserWindowClass[] = L"NQWeb Browser";

// The first window of the class below `parent`, at any depth; null when there is none.
[[nodiscard]] HWND FindDescendant(HWND parent, std::wstring_view className);

// The process of the browser window below `parent`, pumping messages until it shows. A test fails, and the result is 0,
// when none shows within the patience of PumpUntil.
[[nodiscard]] DWORD BrowserProcessBelow(HWND parent);
