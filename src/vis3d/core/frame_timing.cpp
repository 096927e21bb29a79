#include "vis3d/core/frame_timing.h"

#include <algorithm>
#include <cmath>

void CDXFrameClock::AddFrame(double frameMs) {
    frameMs = std::min(frameMs, 2 * kGoalFrameMs);
    const double newest = m_history.back() + frameMs;
    std::shift_left(m_history.begin(), m_history.end(), 1);
    m_history.back() = newest;

    m_frameCount = std::min(m_frameCount + 1, kHistoryLength);
    const int intervals = m_frameCount - 1;
    m_averageMs = intervals == 0 ? frameMs : (newest - m_history[kHistoryLength - m_frameCount]) / intervals;
}

int CDXFramePacer::GetSleepMs(double cycleMs, double presentMs) {
    constexpr double kNearlyDue = 0.8;      // Of a frame. Sleeping for the rest would overshoot.
    constexpr double kShortestPauseMs = 5;  // Left to the user-interface thread between two frames.
    constexpr int kStreakWithoutSleep = 5;  // A loop that runs ahead only briefly is catching up.

    const double untilDue = cycleMs < kGoalFrameMs * kNearlyDue ? kGoalFrameMs - cycleMs : 0;
    const auto sleepMs = static_cast<int>(std::lround(std::max(untilDue, kShortestPauseMs - presentMs)));
    m_streak = sleepMs > 0 ? std::min(m_streak, kStreakWithoutSleep) + 1 : 0;
    return m_streak > kStreakWithoutSleep ? sleepMs : 0;
}
