#pragma once

#include "nq/win32.h"

struct NQUser32Functions;

// Turns the points of a WM_TOUCH into OnTouchScroll of the windows beneath them.
void NQDispatchTouch(const NQUser32Functions& user32, WPARAM wParam, LPARAM lParam);
