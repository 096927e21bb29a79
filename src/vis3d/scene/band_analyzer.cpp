/*
 * Boils one spectrum down to a row of bars and peaks. Compute walks the bands in rising order,
 * since GetBandLevel leaves the bin where it stopped in a shared cursor and the next band starts
 * from there. Each band's bar falls, is lifted if the new level is higher, and then kicks its
 * peak. The height getters scale the stored levels for drawing.
 */
#include "vis3d/scene/band_analyzer.h"

#include <algorithm>
#include <cmath>

#include "base/truncate.h"
#include "vis3d/core/data_source.h"
#include "vis3d/core/frame_timing.h"

namespace {

constexpr int kTicksPerFrame = 100;
constexpr int kVelocityScale = 256;
constexpr float kLevelsPerUnit = 200;
constexpr int kLoudestByte = 255;  // Bins and shaped levels are bytes, whose range is then mapped to the level's.
constexpr int kByteSteps = 256;
constexpr int kLevelScale = 1000;
static_assert(kLoudestByte * kLevelScale / kByteSteps == CDXBandAnalyzer::kFullLevel);
// The treble emphasis grows with the band's place from here on, by this much for the whole width.
constexpr double kTiltStart = 0.1;
constexpr double kTiltSlope = 0.25;

}  // namespace

CDXBandAnalyzer::CDXBandAnalyzer(int bands, const CDXBandSettings& settings)
    : m_settings(settings), m_bands(std::max(bands, 1)) {}

bool CDXBandAnalyzer::Compute(const CDXVisData* data, float elapsedMs) {
    if (!data)
        return false;

    // 33 ms gives 100 ticks. The fraction is dropped, so an interval shorter than one tick moves
    // nothing, though a louder level still raises the bar.
    const int ticks = TruncateToInt(elapsedMs * kTicksPerFrame / kMotionFrameMs);
    for (int index = 0; index < GetBandCount(); ++index) {
        auto& [bar, peak] = m_bands[index];
        const int level = GetBandLevel(*data, index, index == 0);

        bar.Fall(ticks, m_settings.barGravity, m_settings.barFloor);
        if (level > bar.level)
            bar = {level, 0};

        // The peak comes after the bar because it is measured against the bar's new height. A push
        // from 100 to 300 gives it a velocity of 200 * 30 = 6000, about 23 levels per frame
        // upwards until gravity turns it round.
        peak.Fall(ticks, m_settings.peakGravity, m_settings.peakFloor);
        if (bar.level > peak.level)
            peak = {bar.level, (bar.level - peak.level) * m_settings.kick};
    }
    return true;
}

int CDXBandAnalyzer::GetBandLevel(const CDXVisData& data, int band, bool restart) {
    if (restart)
        m_cursor = 0;

    const double place = static_cast<double>(band) / GetBandCount();
    const double base = m_settings.logBase;
    // Equals (base^place - 1) / (base - 1). With base 200, the band halfway along ends at 13.1 /
    // 199, or 6.6% of the bins.
    const double edge = (std::pow(base, place) / base - 1 / base) / (1 - 1 / base);
    // Moves on by at least one bin, or the first bands would all stop at bin 0. The bin at `end`
    // is read here and again by the next band.
    const int end = std::min(std::max(static_cast<int>(edge * kSpectrumBins), m_cursor + 1), kSpectrumBins);

    int sum = 0;
    for (int bin = m_cursor; bin <= end && bin < kSpectrumBins; ++bin)
        sum += ReadBin(data, bin);
    // The divisor is one more than the number of bins, which tones down the narrow bass bands.
    const int mean = sum / (end - m_cursor + 2);
    m_cursor = end;

    // Halfway along, a mean of 100 is lifted by 1.1^3 to 133, a gamma of 0.8 turns that into 151,
    // and the level is 151 * 1000 / 256 = 589.
    const double emphasis = std::pow((place - kTiltStart) * kTiltSlope + 1, m_settings.tiltExponent);
    const int tilted = static_cast<int>(emphasis * mean);
    const double loudness = static_cast<double>(tilted) / kLoudestByte;
    const int curved = static_cast<int>(std::pow(loudness, m_settings.gammaPercent / 100.0) * kLoudestByte);
    return std::clamp(curved, 0, kLoudestByte) * kLevelScale / kByteSteps;
}

float CDXBandAnalyzer::GetBarHeight(int band) const {
    return static_cast<float>(m_bands[band].bar.level) / kLevelsPerUnit;
}

float CDXBandAnalyzer::GetPeakHeight(int band) const {
    return static_cast<float>(m_bands[band].peak.level) / kLevelsPerUnit;
}

int CDXBandAnalyzer::ReadBin(const CDXVisData& data, int bin) const {
    switch (m_settings.channel) {
    case CDXBandSettings::Channel::First:
        return data.spectrum[0][bin];
    case CDXBandSettings::Channel::Second:
        return data.spectrum[1][bin];
    case CDXBandSettings::Channel::Both:
        break;
    }
    return (data.spectrum[0][bin] + data.spectrum[1][bin]) / 2;
}

void CDXBandAnalyzer::Marker::Fall(int ticks, int gravity, int floor) {
    // The old velocity moves the level before gravity changes it. From rest at gravity 4096, the
    // first full frame moves nothing, the second 16 levels and the third 32.
    level += ticks * velocity / (kVelocityScale * kTicksPerFrame);
    // Landing stops the fall, or the velocity in a silent band would grow until it overflows.
    if (level < 0)
        *this = {};
    velocity -= gravity * ticks / kTicksPerFrame;
    if (floor != 0)
        velocity = std::max(velocity, -floor);
}
