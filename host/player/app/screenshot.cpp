/*
 * Copies a rectangle of the screen into an image and saves it. Because it reads the screen and not
 * the window, menus and other popups are in the picture, but so is anything else that lies within
 * the rectangle.
 */
#include "player/app/screenshot.h"

#include "base/unique_handle.h"

namespace {

constexpr int32_t kJpegQuality = 92;

struct AreaSearch {
    HWND mainWindow;
    RECT area;
};

BOOL CALLBACK IncludePopup(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<AreaSearch*>(parameter);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    RECT popup{};
    // The main window is left out, as its frame would widen the area beyond the client area.
    if (window != search.mainWindow && process == ::GetCurrentProcessId() && ::IsWindowVisible(window) &&
        ::GetWindowRect(window, &popup))
        ::UnionRect(&search.area, &search.area, &popup);
    // TRUE keeps the enumeration going.
    return TRUE;
}

RECT FindArea(HWND window) {
    AreaSearch search{window, {}};
    ::GetClientRect(window, &search.area);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&search.area), 2);
    ::EnumWindows(IncludePopup, reinterpret_cast<LPARAM>(&search));
    return search.area;
}

}  // namespace

bool SaveScreenshot(HWND window, INQImageApp& images, const std::wstring& file) {
    const RECT area = FindArea(window);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const NQOwned<INQImage> picture(images.CreateImage());
    if (!picture)
        return false;
    picture->SetOffscreen(true);
    const WindowDC screen(nullptr);
    // CAPTUREBLT takes in layered windows too. GdiFlush completes the batched copying before Save
    // reads the pixels.
    return picture->Create(width, height) &&
           ::BitBlt(picture->GetDC(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY | CAPTUREBLT) &&
           ::GdiFlush() && picture->Save(file.c_str(), kJpegQuality);
}
