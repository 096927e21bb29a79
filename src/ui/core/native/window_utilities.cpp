#include "ui/core/native/window_utilities.h"

#include <cwctype>
#include <string_view>

#include "ui/core/display/units.h"

namespace {

constexpr int32_t kLongestClassName = 256;
constexpr int32_t kRoomForUnmeasuredText = 256;

// The keys of a US keyboard, and the same with Shift.
constexpr std::wstring_view kPlainSymbols = L"',-./0123456789;=[\\]`";
constexpr std::wstring_view kShiftedSymbols = L"\"<_>?)!@#$%^&*(:+{|}~";

DWORD GetProcessOf(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process;
}

// Walks down the Z order from `first` until `end`.
bool AnyOverlaps(HWND first, HWND end, const NQRect& rect) {
    for (HWND window = first; window && window != end; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (::IsWindowVisible(window) && NQWndPtr(window)->GetWindowRect().Intersects(rect))
            return true;
    }
    return false;
}

bool PassesTopWindowTests(HWND window, uint32_t flags) {
    if ((flags & kTopOfThisProcess) && GetProcessOf(window) != ::GetCurrentProcessId())
        return false;
    if ((flags & kTopOfThisThread) && ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId())
        return false;
    return !(flags & kTopVisible) || (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
}

// `read` fills a buffer of `room` characters and a terminator.
template <class Reader>
NQString ReadText(int32_t room, Reader read) {
    NQString text;
    wchar_t* buffer = text.GetBuffer(room, true, false);
    buffer[0] = buffer[room] = 0;
    read(buffer, room + 1);
    text.ReleaseBuffer();
    return text;
}

NQString GetSelectedListBoxText(HWND listBox) {
    const LRESULT selection = ::SendMessageW(listBox, LB_GETCURSEL, 0, 0);
    const LRESULT length = ::SendMessageW(listBox, LB_GETTEXTLEN, selection, 0);
    if (length <= 0)
        return {};
    return ReadText(static_cast<int32_t>(length), [&](wchar_t* buffer, int32_t) {
        ::SendMessageW(listBox, LB_GETTEXT, selection, reinterpret_cast<LPARAM>(buffer));
    });
}

}  // namespace

NQPoint NQGetCursorPosInWindow(const NQWnd* window) {
    POINT pixels{};
    ::GetCursorPos(&pixels);
    const NQPoint screen = NQPixelsToUnits(NQPoint(pixels));
    return window ? window->ScreenToClient(screen) : screen;
}

bool NQIsMenuOpen() {
    return ::FindWindowW(kMenuWindowClass, nullptr) != nullptr;
}

bool NQIsInForegroundProcess(const NQWndPtr& window) {
    return window && GetProcessOf(::GetForegroundWindow()) == GetProcessOf(window->GetHostWindow().GetHwnd());
}

bool NQIsWindowUnobscured(HWND handle) {
    const NQWndPtr window(handle);
    if (!window || !window->IsVisible(NQScope::WithAncestors, NQExtent::NonEmpty))
        return false;
    const NQRect rect = window->GetWindowRect();
    return !AnyOverlaps(::GetWindow(handle, GW_HWNDFIRST), handle, rect) &&
           !AnyOverlaps(::GetWindow(handle, GW_CHILD), nullptr, rect);
}

HWND NQFindProcessTopWindow(uint32_t flags) {
    struct Search {
        uint32_t flags;
        HWND found;
    } search{flags, nullptr};

    const WNDENUMPROC test = [](HWND window, LPARAM parameter) -> BOOL {
        auto& state = *reinterpret_cast<Search*>(parameter);
        if (PassesTopWindowTests(window, state.flags))
            state.found = window;
        return !state.found;
    };
    ::EnumWindows(test, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

NQString NQGetWindowClassName(HWND handle) {
    return ReadText(kLongestClassName,
                    [handle](wchar_t* buffer, int32_t size) { ::GetClassNameW(handle, buffer, size); });
}

NQString NQGetWindowText(HWND handle) {
    const NQString className = NQGetWindowClassName(handle);
    if (className.IsEmpty())
        return {};
    if (className == L"ListBox")
        return GetSelectedListBoxText(handle);

    const int32_t length = ::GetWindowTextLengthW(handle);
    return ReadText(length > 0 ? length : kRoomForUnmeasuredText,
                    [handle](wchar_t* buffer, int32_t size) { ::GetWindowTextW(handle, buffer, size); });
}

uint32_t NQSendKeyPress(uint32_t virtualKey) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    ::SendInput(1, &input, sizeof input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    return ::SendInput(1, &input, sizeof input);
}

uint32_t NQApplyShiftToChar(uint32_t virtualKey, bool shift) {
    const UINT character = ::MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_CHAR, ::GetKeyboardLayout(0));
    if (!shift)
        return character;
    const wchar_t upper = std::towupper(LOWORD(character));
    const size_t symbol = kPlainSymbols.find(upper);
    return symbol == kPlainSymbols.npos ? upper : kShiftedSymbols[symbol];
}
