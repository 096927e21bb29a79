#include "ui/core/native/redraw_thread.h"

#include <algorithm>

#include "base/truncate.h"
#include "runtime/thread/timer.h"

namespace {

constexpr DWORD kLongestPaintWaitMs = 1000;  // A hidden window never paints.
constexpr int32_t kShortestRestMs = 5;       // Leaves the window's thread time for its other messages.
constexpr int32_t kRedrawCode = 0;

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
    const float intervalMs = 1000.0f / std::max(1.0f, framesPerSecond);
    return std::max(TruncateToInt(intervalMs - elapsedMs), kShortestRestMs);
}

bool NQRedrawThread::Run() {
    NQTimer frameTimer;
    while (!IsStopRequested()) {
        ::ResetEvent(m_paintDone.Get());
        frameTimer.Start();
        RedrawTarget();
        WaitForPaint();
        if (!IsStopRequested())
            WaitForStopOrHandle(GetRestMs(m_framesPerSecond, static_cast<float>(frameTimer.ElapsedMilliseconds())));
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
