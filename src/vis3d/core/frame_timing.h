#pragma once

#include <array>

constexpr float kGoalFrameRate = 60;
constexpr double kGoalFrameMs = 1000.0 / kGoalFrameRate;
// Speeds, accelerations and falls that are given for each frame count in frames of this length, whatever the rate.
constexpr float kMotionFrameMs = 33;

// Smooths the time between frames, so that motion stays even when single frames are late.
class CDXFrameClock {
public:
    // A stall counts as two frames at most, so that nothing jumps after it.
    void AddFrame(double frameMs);

    // Over the last 29 intervals at most.
    [[nodiscard]] double GetAverageMs() const { return m_averageMs; }
    [[nodiscard]] double GetFramesPerSecond() const { return m_averageMs > 0 ? 1000 / m_averageMs : 0; }

private:
    static constexpr int kHistoryLength = 30;

    // When each frame came, newest last. As floats, these would lose the milliseconds within hours.
    std::array<double, kHistoryLength> m_history{};
    int m_frameCount = 0;
    double m_averageMs = 0;
};

// Decides how long the present thread rests before it asks for the next frame.
class CDXFramePacer {
public:
    // `cycleMs` is the time since the last rest ended, and `presentMs` the part of it that presenting took.
    [[nodiscard]] int GetSleepMs(double cycleMs, double presentMs);

private:
    int m_streak = 0;  // Cycles in a row that had time to spare.
};
