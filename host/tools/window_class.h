#pragma once

#include "common/this_module.h"

// A window class of this module, registered for as long as the object exists. Its windows hand their messages to
// `LRESULT Owner::OnMessage(HWND, UINT, WPARAM, LPARAM)`.
template <class Owner>
class WindowClass {
public:
    explicit WindowClass(const wchar_t* name) : m_name(name) {
        WNDCLASSW description{};
        description.lpfnWndProc = &Procedure;
        description.hInstance = ThisModule();
        description.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        description.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        description.lpszClassName = name;
        ::RegisterClassW(&description);
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    ~WindowClass() { ::UnregisterClassW(m_name, ThisModule()); }

    // The window is hidden and 0 by 0.
    [[nodiscard]] UniqueWindow Create(Owner& owner, HWND parent, DWORD style = 0, const wchar_t* title = L"") const {
        UniqueWindow window{
            ::CreateWindowExW(0, m_name, title, style, 0, 0, 0, 0, parent, nullptr, ThisModule(), nullptr)};
        ::SetWindowLongPtrW(window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
        return window;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* owner = reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        return owner ? owner->OnMessage(window, message, wParam, lParam)
                     : ::DefWindowProcW(window, message, wParam, lParam);
    }

    const wchar_t* m_name;
};
