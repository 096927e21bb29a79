#include "vis2d/components/spectrum_bars.h"

#include <algorithm>
#include <cmath>

#include "base/truncate.h"

namespace {

constexpr int kVelocityUnits = 256;
constexpr int kLoudestLevel = 255;  // Bins and shaped levels are bytes, whose range is then mapped to the height.
constexpr int kLevelSteps = 256;
// The emphasis grows with the bar's position from here on, by this much for the whole width, to the top weight.
constexpr double kTiltStart = 0.1;
constexpr double kTiltSlope = 0.25;

// Reads the bars of one frame from left to right; each begins at the bin where the one before it ended.
class BarMeter {
public:
    BarMeter(const LEGACY_VIS_DATA& audio, const SpectrumScale& scale) : m_audio(audio), m_scale(scale) {}

    // `position` runs from 0 at the first bar towards 1.
    int MeasureNext(double position) {
        const int64_t share = TruncateToInt(std::pow(position, m_scale.frequencyScale) * m_scale.elementCount);
        const int64_t endBin = std::min<int64_t>(std::max(share, m_lastBin + 1), m_scale.elementCount);
        const int average = AverageBins(m_lastBin, endBin);
        m_lastBin = endBin;

        const double emphasis = std::pow((position - kTiltStart) * kTiltSlope + 1.0, m_scale.topWeight);
        const int weighted = TruncateToInt(emphasis * average);
        const double loudness = static_cast<double>(weighted) / kLoudestLevel;
        const int raised = TruncateToInt(std::pow(loudness, m_scale.upScale / 100.0) * kLoudestLevel);
        return std::clamp(raised, 0, kLoudestLevel) * SpectrumBars::kFullHeight / kLevelSteps;
    }

private:
    // Both ends count. The divisor is one more than the number of bins, which stored scripts are tuned to.
    [[nodiscard]] int AverageBins(int64_t first, int64_t last) const {
        if (last < first)
            return 0;
        int sum = 0;
        for (int64_t bin = std::max<int64_t>(first, 0); bin <= last && bin < kSpectrumBins; ++bin)
            sum += MixChannels(m_scale.channels, m_audio.spectrum[0][bin], m_audio.spectrum[1][bin]);
        return static_cast<int>(sum / (last - first + 2));
    }

    const LEGACY_VIS_DATA& m_audio;
    const SpectrumScale& m_scale;
    int64_t m_lastBin = 0;
};

}  // namespace

void SpectrumBars::Body::Fall(const FallingMotion& motion) {
    height = std::max(height + velocity / kVelocityUnits, 0);
    velocity -= motion.gravity;
    if (motion.terminalVelocity != 0)
        velocity = std::max(velocity, -motion.terminalVelocity);
}

void SpectrumBars::Advance(const LEGACY_VIS_DATA& audio, int count, const SpectrumScale& scale,
                           const SpectrumPhysics& physics) {
    BarMeter meter(audio, scale);
    for (int i = 0; i < count; ++i) {
        Body& bar = m_bars[i];
        bar.Fall(physics.bars);
        if (const int level = meter.MeasureNext(static_cast<double>(i) / count); level > bar.height)
            bar = {.height = level};

        Body& peak = m_peaks[i];
        peak.Fall(physics.peaks);
        if (bar.height > peak.height)
            peak = {.height = bar.height, .velocity = (bar.height - peak.height) * physics.peakThrowForce};
    }
}
