#pragma once

#include <cstdint>

#include "nq/win32.h"

enum class NQGraphState : int32_t { Stopped = 0, Paused = 1, Running = 2 };

// What a video's playback graph tells the object that shows its frames.
class INQGraphCallback {
public:
    virtual ~INQGraphCallback() = default;

    virtual HRESULT OnStateChange(NQGraphState state) = 0;
    // Any other notification, by its DirectShow event code.
    virtual HRESULT OnGraphEvent(long code) = 0;
};

// The playback graph of one video.
class INQVideoGraph {
public:
    virtual ~INQVideoGraph() = default;

    [[nodiscard]] virtual bool IsRunning() const = 0;
    virtual void Stop() = 0;
    // Goes to that time of that clip, and plays on from there when asked.
    virtual bool Seek(int clip, bool play, double seconds) = 0;
    // The callback is going away and must not be called again.
    virtual void ReleaseCallback(INQGraphCallback& callback) = 0;
};
