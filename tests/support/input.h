#pragma once

#include <initializer_list>
#include <string_view>

#include "nq/win32.h"

// Real input, through the system's queue, so that focus, capture, hooks and key states behave as they do for a user.
// Each function dispatches this thread's messages before it returns. Points are screen coordinates.

enum class MouseButton { Left, Right, Middle };

[[nodiscard]] POINT ClientToScreenPoint(HWND window, POINT clientPoint);

void MoveMouseTo(POINT point);
void PressMouse(MouseButton button = MouseButton::Left);
void ReleaseMouse(MouseButton button = MouseButton::Left);
// A single click, however soon it follows another at the same place.
void ClickAt(POINT point, MouseButton button = MouseButton::Left);
void DoubleClickAt(POINT point);
void DragMouse(POINT from, POINT to);
// Positive notches turn the wheel away from the user.
void TurnWheel(int notches);

void PressKey(int virtualKey);
void ReleaseKey(int virtualKey);
void TapKey(int virtualKey);
// Presses the keys in order and releases them in reverse: TapKeys({VK_CONTROL, 'Z'}).
void TapKeys(std::initializer_list<int> virtualKeys);
void TypeText(std::wstring_view text);
