#pragma once

#include <algorithm>
#include <cstdint>

// Measures how often a visualization draws, by how often it fetches the audio. Times are in seconds.
class FrameCounter {
public:
    // The first frames load a script and set up the drawing, which takes DirectDraw half a second under Wine.
    static constexpr double kSettleSeconds = 1;

    void CountFrame(double time) {
        if (m_frames > 0 && time - m_firstTime >= kSettleSeconds && m_settledFrames++ == 0)
            m_settledTime = time;
        if (m_frames++ == 0) {
            m_firstTime = time;
        } else {
            m_longestInterval = std::max(m_longestInterval, time - m_lastTime);
            if (m_settledFrames > 1)
                m_longestSettledInterval = std::max(m_longestSettledInterval, time - m_lastTime);
            // Smoothed over about half a second.
            constexpr double kWeightOfNewFrame = 1.0 / 32;
            const double weight = m_frames == 2 ? 1 : kWeightOfNewFrame;
            m_recentInterval += weight * (time - m_lastTime - m_recentInterval);
        }
        m_lastTime = time;
    }

    [[nodiscard]] int64_t Count() const { return m_frames; }
    // Both are 0 before the second frame.
    [[nodiscard]] double RecentRate() const { return m_recentInterval > 0 ? 1 / m_recentInterval : 0; }
    [[nodiscard]] double AverageRate() const {
        return m_lastTime > m_firstTime ? static_cast<double>(m_frames - 1) / (m_lastTime - m_firstTime) : 0;
    }
    // The rate that it holds, from the first frame after kSettleSeconds; 0 until there are two such frames.
    [[nodiscard]] double SettledRate() const {
        return m_lastTime > m_settledTime && m_settledFrames > 1
                   ? static_cast<double>(m_settledFrames - 1) / (m_lastTime - m_settledTime)
                   : 0;
    }

    // The longest time from one frame to the next: the most that a paint held the window, and its pacing.
    [[nodiscard]] double LongestInterval() const { return m_longestInterval; }
    [[nodiscard]] double LongestSettledInterval() const { return m_longestSettledInterval; }

private:
    int64_t m_frames = 0;
    double m_longestInterval = 0;
    double m_longestSettledInterval = 0;
    double m_firstTime = 0;
    double m_lastTime = 0;
    double m_recentInterval = 0;
    int64_t m_settledFrames = 0;
    double m_settledTime = 0;
};
