#include "support/input.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "support/pump.h"

namespace {

struct ButtonEvents {
    DWORD down;
    DWORD up;
};

// In the order of MouseButton.
constexpr ButtonEvents kButtonEvents[] = {
    {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
    {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
};

// Without the "extended" mark these would be their twins on the number pad.
constexpr int kExtendedKeys[] = {VK_PRIOR, VK_NEXT, VK_END,    VK_HOME,   VK_LEFT, VK_UP,
                                 VK_RIGHT, VK_DOWN, VK_INSERT, VK_DELETE, VK_APPS};

constexpr int kDragSteps = 4;

// The system pairs two presses into a double click by their time stamps. Stamping them here makes that the test's
// choice, not the machine's load.
DWORD g_mouseTimeMs = 0;

void SeparateFromEarlierClicks() {
    g_mouseTimeMs = std::max(::GetTickCount(), g_mouseTimeMs + ::GetDoubleClickTime() + 1);
}

void Send(INPUT input) {
    ::SendInput(1, &input, sizeof(input));
    PumpMessages();
}

void SendMouseEvent(DWORD flags, int data = 0) {
    Send({.type = INPUT_MOUSE, .mi = {0, 0, static_cast<DWORD>(data), flags, g_mouseTimeMs, 0}});
}

INPUT KeyEvent(int virtualKey, DWORD flags) {
    if (std::ranges::count(kExtendedKeys, virtualKey) > 0)
        flags |= KEYEVENTF_EXTENDEDKEY;
    const auto scanCode = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    return {.type = INPUT_KEYBOARD, .ki = {static_cast<WORD>(virtualKey), scanCode, flags, 0, 0}};
}

// Absolute positions run from 0 to 65535 across the screen. This is the middle of the pixel.
LONG ToAbsolute(LONG pixel, int screenMetric) {
    constexpr LONG kAbsoluteUnits = 65536;
    return (pixel * kAbsoluteUnits + kAbsoluteUnits / 2) / ::GetSystemMetrics(screenMetric);
}

}  // namespace

POINT ClientToScreenPoint(HWND window, POINT clientPoint) {
    ::ClientToScreen(window, &clientPoint);
    return clientPoint;
}

void MoveMouseTo(POINT point) {
    Send({.type = INPUT_MOUSE,
          .mi = {ToAbsolute(point.x, SM_CXSCREEN), ToAbsolute(point.y, SM_CYSCREEN), 0,
                 MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 0, 0}});
}

void PressMouse(MouseButton button) {
    SeparateFromEarlierClicks();
    SendMouseEvent(kButtonEvents[static_cast<int>(button)].down);
}

void ReleaseMouse(MouseButton button) {
    SendMouseEvent(kButtonEvents[static_cast<int>(button)].up);
}

void ClickAt(POINT point, MouseButton button) {
    MoveMouseTo(point);
    PressMouse(button);
    ReleaseMouse(button);
}

// In one batch, so that no timer that the first click starts can fire between the two.
void DoubleClickAt(POINT point) {
    MoveMouseTo(point);
    SeparateFromEarlierClicks();
    std::array<INPUT, 4> presses{};
    for (size_t i = 0; i < presses.size(); ++i) {
        const DWORD flags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        presses[i] = {.type = INPUT_MOUSE, .mi = {0, 0, 0, flags, g_mouseTimeMs, 0}};
    }
    ::SendInput(static_cast<UINT>(presses.size()), presses.data(), sizeof(INPUT));
    PumpMessages();
}

void DragMouse(POINT from, POINT to) {
    MoveMouseTo(from);
    PressMouse();
    for (int step = 1; step <= kDragSteps; ++step)
        MoveMouseTo({from.x + (to.x - from.x) * step / kDragSteps, from.y + (to.y - from.y) * step / kDragSteps});
    ReleaseMouse();
}

void TurnWheel(int notches) {
    SendMouseEvent(MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
}

void PressKey(int virtualKey) {
    Send(KeyEvent(virtualKey, 0));
}

void ReleaseKey(int virtualKey) {
    Send(KeyEvent(virtualKey, KEYEVENTF_KEYUP));
}

void TapKey(int virtualKey) {
    TapKeys({virtualKey});
}

// All in one go: some time after each change of focus, Wine lets go of any modifier that the real keyboard is not
// holding.
void TapKeys(std::initializer_list<int> virtualKeys) {
    std::vector<INPUT> events;
    for (const int key : virtualKeys)
        events.push_back(KeyEvent(key, 0));
    for (auto key = std::rbegin(virtualKeys); key != std::rend(virtualKeys); ++key)
        events.push_back(KeyEvent(*key, KEYEVENTF_KEYUP));
    ::SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    PumpMessages();
}

void TypeText(std::wstring_view text) {
    constexpr BYTE kNeedsShift = 1;
    for (const wchar_t character : text) {
        const SHORT key = ::VkKeyScanW(character);
        if (HIBYTE(key) == 0) {
            TapKey(LOBYTE(key));
        } else if (HIBYTE(key) == kNeedsShift) {
            TapKeys({VK_SHIFT, LOBYTE(key)});
        } else {
            Send({.type = INPUT_KEYBOARD, .ki = {0, character, KEYEVENTF_UNICODE, 0, 0}});
            Send({.type = INPUT_KEYBOARD, .ki = {0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP, 0, 0}});
        }
    }
}
