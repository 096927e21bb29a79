#include "ui/core/native/touch.h"

#include <vector>

#include "runtime/app/os_functions.h"
#include "runtime/thread/timer.h"
#include "ui/core/window/wnd_ptr.h"

namespace {

constexpr int32_t kTouchUnitsPerPixel = 100;
constexpr double kReferenceLifeMs = 100;

// At namespace scope, made as the module loads. A static in a function would take the C++ runtime's guard, and its
// first use in a load has the threading library keep two handles of the calling thread after the module is unloaded.
NQTimer g_referenceAge;

// How far the finger has moved up since the reference was taken.
int32_t MeasureScroll(int32_t y) {
    constexpr int32_t kUnset = -1;
    static int32_t referenceY = kUnset;
    if (referenceY == kUnset || g_referenceAge.ElapsedMilliseconds() > kReferenceLifeMs) {
        referenceY = y;
        g_referenceAge.Start();
    }
    return referenceY - y;
}

}  // namespace

void NQDispatchTouch(const NQUser32Functions& user32, WPARAM wParam, LPARAM lParam) {
    const auto handle = reinterpret_cast<HTOUCHINPUT>(lParam);
    std::vector<TOUCHINPUT> touches(LOWORD(wParam));
    if (!user32.getTouchInputInfo ||
        !user32.getTouchInputInfo(handle, static_cast<UINT>(touches.size()), touches.data(), sizeof(TOUCHINPUT)))
        return;

    for (const TOUCHINPUT& touch : touches) {
        const NQPoint screen(touch.x / kTouchUnitsPerPixel, touch.y / kTouchUnitsPerPixel);
        const NQWndPtr window = NQWndPtr::FromPoint(screen);
        if (const int32_t delta = window ? MeasureScroll(window->ScreenToClient(screen).y) : 0)
            window->OnTouchScroll(delta);
    }
    if (user32.closeTouchInputHandle)
        user32.closeTouchInputHandle(handle);
}
