#pragma once

#include <type_traits>
#include <utility>

#include "nq/win32.h"

// Owns one handle and gives it to `Close` in the end. Null and INVALID_HANDLE_VALUE both mean "none", so the result of
// any creating call can be stored as it comes.
template <typename Handle, auto Close>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(Handle handle) : m_handle(IsInvalidValue(handle) ? Handle{} : handle) {}
    UniqueResource(UniqueResource&& other) noexcept : m_handle(other.Release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~UniqueResource() { Reset(); }

    [[nodiscard]] Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Handle{}; }

    void Reset(Handle handle = {}) {
        if (const Handle old = std::exchange(m_handle, IsInvalidValue(handle) ? Handle{} : handle))
            Close(old);
    }

    // Hands the ownership to the caller.
    [[nodiscard]] Handle Release() { return std::exchange(m_handle, Handle{}); }

    // For a call that returns the handle through a pointer. Closes the present one first.
    [[nodiscard]] Handle* Put() {
        Reset();
        return &m_handle;
    }

private:
    static bool IsInvalidValue([[maybe_unused]] Handle handle) {
        if constexpr (std::is_same_v<Handle, HANDLE>)
            return handle == INVALID_HANDLE_VALUE;
        return false;
    }

    Handle m_handle{};
};

using UniqueHandle = UniqueResource<HANDLE, ::CloseHandle>;
using UniqueFindHandle = UniqueResource<HANDLE, ::FindClose>;
using UniqueGlobal = UniqueResource<HGLOBAL, ::GlobalFree>;
using UniqueModule = UniqueResource<HMODULE, ::FreeLibrary>;
using UniqueRegistryKey = UniqueResource<HKEY, ::RegCloseKey>;

// A timer of the process's default timer queue. Deleting it waits for a callback that is running to return.
inline void DeleteQueueTimer(HANDLE timer) {
    ::DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE);
}
using UniqueQueueTimer = UniqueResource<HANDLE, DeleteQueueTimer>;

using UniqueHook = UniqueResource<HHOOK, ::UnhookWindowsHookEx>;
using UniqueIcon = UniqueResource<HICON, ::DestroyIcon>;
using UniqueMenu = UniqueResource<HMENU, ::DestroyMenu>;
using UniqueWindow = UniqueResource<HWND, ::DestroyWindow>;

using UniqueBitmap = UniqueResource<HBITMAP, ::DeleteObject>;
using UniqueBrush = UniqueResource<HBRUSH, ::DeleteObject>;
using UniqueFont = UniqueResource<HFONT, ::DeleteObject>;
using UniquePen = UniqueResource<HPEN, ::DeleteObject>;
using UniqueRegion = UniqueResource<HRGN, ::DeleteObject>;
using UniqueDC = UniqueResource<HDC, ::DeleteDC>;  // One that was created; see WindowDC for one that is borrowed.

// Borrows the device context of a window's client area, or of the screen when the window is null.
class WindowDC {
public:
    explicit WindowDC(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (m_dc)
            ::ReleaseDC(m_window, m_dc);
    }

    [[nodiscard]] HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HWND m_window;
    HDC m_dc;
};

// Keeps a GDI object selected into a device context for a scope.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ~ScopedSelection() { ::SelectObject(m_dc, m_previous); }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A module's exported function as a `Function*`, or null.
template <typename Function>
[[nodiscard]] Function* FindExport(HMODULE module, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}
