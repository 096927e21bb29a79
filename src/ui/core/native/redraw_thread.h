#pragma once

#include <atomic>

#include "base/unique_handle.h"
#include "runtime/thread/thread.h"
#include "ui/core/window/wnd_ptr.h"

// Paces an animated window: invalidates it, waits until its painter calls SignalPaintDone, and rests for what is left
// of the frame. A slow frame is never followed by a burst. Delete the thread before its window.
class NQRedrawThread : public NQThread {
public:
    NQRedrawThread();
    ~NQRedrawThread() override;

    // An empty area is the whole window.
    void Start(float framesPerSecond, const NQWndPtr& target, const NQRect& area = {});
    void SignalPaintDone(int32_t pauseMs = 0);

    // How long the thread rests after a frame that took `elapsedMs`.
    [[nodiscard]] static int32_t GetRestMs(float framesPerSecond, float elapsedMs);

protected:
    bool Run() override;
    bool OnMainThread(int32_t code, intptr_t parameter) override;

private:
    static constexpr float kDefaultFrameRate = 30.0f;

    void RedrawTarget();
    void WaitForPaint();

    float m_framesPerSecond = kDefaultFrameRate;
    NQWndPtr m_target;
    std::atomic<int32_t> m_pauseMs = 0;
    UniqueHandle m_paintDone;
    NQRect m_area;
};
