#pragma once

#include "ui/core/window/wnd_ptr.h"

// On the screen when there is no window. Asking the system is slow: do it once, not for each control.
[[nodiscard]] NQPoint NQGetCursorPosInWindow(const NQWnd* window = nullptr);

[[nodiscard]] bool NQIsMenuOpen();
[[nodiscard]] bool NQIsInForegroundProcess(const NQWndPtr& window);
// Whether no visible sibling above the window, and no visible child, overlaps it.
[[nodiscard]] bool NQIsWindowUnobscured(HWND handle);

enum NQTopWindowFlags : uint32_t { kTopOfThisProcess = 0x2, kTopVisible = 0x4, kTopOfThisThread = 0x8 };

// The highest top-level window that passes the tests.
[[nodiscard]] HWND NQFindProcessTopWindow(uint32_t flags);

[[nodiscard]] NQString NQGetWindowClassName(HWND handle);
// Of a list box, the selected item's.
[[nodiscard]] NQString NQGetWindowText(HWND handle);

// Presses and releases a key, for whichever window has the focus.
uint32_t NQSendKeyPress(uint32_t virtualKey);
// The character of a key; shifted as on a US keyboard.
[[nodiscard]] uint32_t NQApplyShiftToChar(uint32_t virtualKey, bool shift);
