#pragma once

#include <vector>

#include "nq/image.h"
#include "runtime/thread/timer.h"
#include "ui/core/window/wnd_ptr.h"

// The fades of one window: pictures of how a part of it looked, drawn over the new look with falling opacity.
class NQWndAnimationHelper {
public:
    explicit NQWndAnimationHelper(NQWnd& window) : m_window(&window) {}
    ~NQWndAnimationHelper();

    // Takes the picture from `rect` of the image. It replaces a fade of the same rectangle.
    void StartAnimation(INQImage* image, const NQRect& rect, int32_t milliseconds);
    void Draw(INQImage& surface);
    // Whether the timer was the helper's.
    bool OnTimer(uint32_t id);

    // The new look appears fastest at the beginning.
    [[nodiscard]] static uint8_t GetOpacity(double elapsedMs, int32_t durationMs);

private:
    struct VAnimationHelperInfo {
        NQRect rect;
        NQOwned<INQImage> snapshot;
        NQTimer age;
        int32_t durationMs;
    };

    NQWndPtr m_window;
    std::vector<VAnimationHelperInfo> m_fades;
};
