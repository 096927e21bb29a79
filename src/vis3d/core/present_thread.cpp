/*
 * Runs the presenting half of the frame loop. A submitted frame sets an event, the thread presents
 * it under a lock, rests, and asks for the next paint, which first waits for that present to end.
 */
#include "vis3d/core/present_thread.h"

#include "runtime/thread/event.h"
#include "runtime/thread/timer.h"
#include "vis3d/core/core.h"
#include "vis3d/core/frame_timing.h"

namespace {

constexpr DWORD kStalledLoopMs = 1000;  // After so long without a frame, another one is asked for.

}  // namespace

CDXPresentThread::CDXPresentThread(CDXCore& core) : m_core(core), m_frameReady(CreateManualResetEvent()) {
    SetPollInterval(1);
    Start();
}

CDXPresentThread::~CDXPresentThread() {
    Stop();
}

void CDXPresentThread::WaitUntilPresented() {
    // PresentFrame resets the event only once it holds the lock, so a frame cannot slip between
    // this loop and the TryEnter below.
    while (IsRunning() && !IsStopRequested() && IsSignalled(m_frameReady.Get()))
        ::Sleep(0);
    if (!m_presenting.TryEnter()) {
        m_invalidateAfterPresent = false;  // The paint that it would ask for is this one.
        m_presenting.Enter();
    }
    // The lock need not be held while drawing, as nothing is presented before the next
    // SubmitFrame.
    m_presenting.Leave();
}

void CDXPresentThread::SubmitFrame() {
    ::SetEvent(m_frameReady.Get());
}

bool CDXPresentThread::Run() {
    CDXFramePacer pacer;
    NQTimer cycle;
    while (!IsStopRequested()) {
        // Set before the wait, so that a paint arriving during the present can cancel this cycle's
        // request.
        m_invalidateAfterPresent = true;
        const double presentMs = WaitForFrame() ? PresentFrame() : 0;
        if (const int sleepMs = pacer.GetSleepMs(cycle.ElapsedMilliseconds(), presentMs); sleepMs > 0)
            WaitForStop(sleepMs);
        if (m_invalidateAfterPresent)
            m_core.RequestFrame();
        cycle.Start();
    }
    ::ResetEvent(m_frameReady.Get());
    return true;
}

bool CDXPresentThread::WaitForFrame() const {
    const HANDLE events[] = {m_frameReady.Get(), GetStopEvent()};
    return ::WaitForMultipleObjects(std::size(events), events, FALSE, kStalledLoopMs) == WAIT_OBJECT_0;
}

double CDXPresentThread::PresentFrame() {
    NQCriticalSectionLock lock(m_presenting);
    ::ResetEvent(m_frameReady.Get());
    NQTimer timer;
    if (!IsStopRequested() && !m_core.Present())
        m_core.MarkDeviceLost();
    return timer.ElapsedMilliseconds();
}
