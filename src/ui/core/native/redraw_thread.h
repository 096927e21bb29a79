#pragma once

#include <atomic>

#include "base/unique_handle.h"
#include "runtime/thread/thread.h"
#include "ui/core/window/wnd_ptr.h"

// Paces an animated window: invalidates it, waits until its painter calls SignalPaintDone, and rests for what is left
// of the frame. Frames keep to a schedule, so that a rest that ends late is made up by the next one and the rate holds;
// a slow frame is never followed by a burst. Delete the thread before its window.
class NQRedrawThread : public NQThread {
public:
    NQRedrawThread();
    ~NQRedrawThread() override;

    // An empty area is the whole window.
    void Start(float framesPerSecond, const NQWndPtr& target, const NQRect& area = {});
    void SignalPaintDone(int32_t pauseMs = 0);

    // How long the thread rests after a frame that took `elapsedMs`.
    [[nodiscard]] static int32_t GetRestMs(float framesPerSecond, float elapsedMs);
    // When the frame after the one that began at `frameStart` begins, in nanoseconds of GetMonotonicTime: one
    // interval later while `now` is within a quarter of an interval of that; otherwise now, as a new schedule.
    [[nodiscard]] static uint64_t GetNextFrameStart(uint64_t frameStart, float framesPerSecond, uint64_t now);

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
