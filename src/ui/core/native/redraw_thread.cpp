#include "ui/core/native/redraw_thread.h"

#include <algorithm>
#include <cstdlib>

#include "base/truncate.h"
#include "runtime/thread/timer.h"

namespace {

constexpr DWORD kLongestPaintWaitMs = 1000;  // A hidden window never paints.
constexpr int32_t kShortestRestMs = 5;       // Leaves the window's thread time for its other messages.
// A rest can end a few milliseconds late on a busy machine, which the next one makes up. A frame later than this has
// overrun, and starts a new schedule rather than a burst.
constexpr float kMadeUpLatenessInFrames = 0.25f;
constexpr int32_t kRedrawCode = 0;

float GetIntervalMs(float framesPerSecond) {
    return 1000.0f / std::max(1.0f, framesPerSecond);
}

// Negative while `start` is still ahead, after a rest that ended early.
float MillisecondsSince(uint64_t start) {
    return static_cast<float>(static_cast<double>(static_cast<int64_t>(GetMonotonicTime() - start)) /
                              kNanosecondsPerMillisecond);
}

}  // namespace

NQRedrawThread::NQRedrawThread() : m_paintDone(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

NQRedrawThread::~NQRedrawThread() {
    Stop();
}

void NQRedrawThread::Start(float framesPerSecond, const NQWndPtr& target, const NQRect& area) {
    Stop();
    m_framesPerSecond = framesPerSecond;
    m_target = target;
    m_area = area;
    NQThread::Start();
}

void NQRedrawThread::SignalPaintDone(int32_t pauseMs) {
    m_pauseMs = pauseMs;
    ::SetEvent(m_paintDone.Get());
}

int32_t NQRedrawThread::GetRestMs(float framesPerSecond, float elapsedMs) {
    return std::max(TruncateToInt(GetIntervalMs(framesPerSecond) - elapsedMs), kShortestRestMs);
}

uint64_t NQRedrawThread::GetNextFrameStart(uint64_t frameStart, float framesPerSecond, uint64_t now) {
    const float intervalMs = GetIntervalMs(framesPerSecond);
    const uint64_t scheduled = frameStart + static_cast<uint64_t>(intervalMs * kNanosecondsPerMillisecond);
    const auto toleranceNs = static_cast<int64_t>(intervalMs * kMadeUpLatenessInFrames * kNanosecondsPerMillisecond);
    const int64_t latenessNs = static_cast<int64_t>(now - scheduled);
    return std::abs(latenessNs) <= toleranceNs ? scheduled : now;
}

bool NQRedrawThread::Run() {
    uint64_t frameStart = GetMonotonicTime();
    while (!IsStopRequested()) {
        ::ResetEvent(m_paintDone.Get());
        RedrawTarget();
        WaitForPaint();
        if (IsStopRequested())
            break;
        WaitForStopOrHandle(GetRestMs(m_framesPerSecond, MillisecondsSince(frameStart)));
        frameStart = GetNextFrameStart(frameStart, m_framesPerSecond, GetMonotonicTime());
    }
    return true;
}

bool NQRedrawThread::OnMainThread(int32_t code, intptr_t /*parameter*/) {
    if (code == kRedrawCode && !IsStopRequested())
        RedrawTarget();
    return true;
}

void NQRedrawThread::RedrawTarget() {
    if (m_target)
        m_target->Redraw(NQWhen::Later, m_area.IsEmpty() ? nullptr : &m_area);
}

void NQRedrawThread::WaitForPaint() {
    const HANDLE paintDone = m_paintDone.Get();
    WaitForStopOrHandle(kLongestPaintWaitMs, &paintDone);
    if (const int32_t pauseMs = m_pauseMs; pauseMs > 0 && !IsStopRequested())
        ::Sleep(pauseMs);
}
