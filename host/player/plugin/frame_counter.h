#pragma once

#include <cstdint>

// Measures how often a visualization draws, by how often it fetches the audio. Times are in seconds.
class FrameCounter {
public:
    void CountFrame(double time) {
        if (m_frames++ == 0) {
            m_firstTime = time;
        } else {
            // Smoothed over about half a second.
            constexpr double kWeightOfNewFrame = 1.0 / 32;
            const double weight = m_frames == 2 ? 1 : kWeightOfNewFrame;
            m_recentInterval += weight * (time - m_lastTime - m_recentInterval);
        }
        m_lastTime = time;
    }

    // Both are 0 before the second frame.
    [[nodiscard]] double RecentRate() const { return m_recentInterval > 0 ? 1 / m_recentInterval : 0; }
    [[nodiscard]] double AverageRate() const {
        return m_lastTime > m_firstTime ? static_cast<double>(m_frames - 1) / (m_lastTime - m_firstTime) : 0;
    }

private:
    int64_t m_frames = 0;
    double m_firstTime = 0;
    double m_lastTime = 0;
    double m_recentInterval = 0;
};
