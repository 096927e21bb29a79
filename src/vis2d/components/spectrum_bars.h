#pragma once

#include <array>

#include "vis2d/player_data.h"

// How the spectrum's bins are shared out among the bars, and how loud a bar reads.
struct SpectrumScale {
    AudioChannel channels = AudioChannel::Both;
    int elementCount = kSpectrumBins;  // The bins that are used, from the lowest.
    int frequencyScale = 5;            // Above 1 gives the low frequencies more bars.
    int topWeight = 5;                 // Above 0 lifts the high bars.
    int upScale = 80;                  // Below 100 lifts the weak bars.
};

// Velocities are in 1/256 of a height unit per frame.
struct FallingMotion {
    int gravity = 0;
    int terminalVelocity = 0;  // 0 is no limit.
};

struct SpectrumPhysics {
    FallingMotion bars = {.gravity = 1024};
    FallingMotion peaks = {.gravity = 512};
    int peakThrowForce = 0;
};

// The heights of a spectrum analyzer's bars and peak markers. A bar jumps up to the music and falls back under
// gravity; it pushes its peak up, which then falls by itself.
class SpectrumBars {
public:
    static constexpr int kMaxBars = 512;
    static constexpr int kFullHeight = 1000;

    // Moves the first `count` bars on by one frame.
    void Advance(const LEGACY_VIS_DATA& audio, int count, const SpectrumScale& scale, const SpectrumPhysics& physics);

    [[nodiscard]] int BarHeight(int index) const { return m_bars[index].height; }
    [[nodiscard]] int PeakHeight(int index) const { return m_peaks[index].height; }

private:
    struct Body {
        void Fall(const FallingMotion& motion);

        int height = 0;
        int velocity = 0;
    };

    std::array<Body, kMaxBars> m_bars;
    std::array<Body, kMaxBars> m_peaks;
};
