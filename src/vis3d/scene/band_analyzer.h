#pragma once

#include <vector>

struct CDXVisData;

// Gravities, floors and the kick are in 1/256 of a level per 33 ms frame.
struct CDXBandSettings {
    enum class Channel { Both, First, Second };

    Channel channel = Channel::Both;
    int gammaPercent = 80;  // Exponent of the output curve, in hundredths.
    int tiltExponent = 3;   // Exponent of the treble emphasis.
    float logBase = 200;    // Base of the curve that spaces the bands.
    int peakGravity = 2048;
    int barGravity = 4096;
    int peakFloor = 0;  // The fastest fall; 0 for no limit.
    int barFloor = 0;
    int kick = 30;  // The velocity that a peak gains for each level that it is pushed up.
};

// Turns a spectrum into logarithmically spaced bands, each with a bar that falls and a peak that is kicked above it.
class CDXBandAnalyzer {
public:
    static constexpr int kFullLevel = 996;

    explicit CDXBandAnalyzer(int bands, const CDXBandSettings& settings = {});

    // Without data nothing moves and the answer is false.
    bool Compute(const CDXVisData* data, float elapsedMs);
    // From 0 to kFullLevel. A band starts at the bin where the one before it ended: ask in order, restarting at 0.
    int GetBandLevel(const CDXVisData& data, int band, bool restart);

    [[nodiscard]] int GetBandCount() const { return static_cast<int>(m_bands.size()); }
    // In scene units, up to about 5.
    [[nodiscard]] float GetBarHeight(int band) const;
    [[nodiscard]] float GetPeakHeight(int band) const;

private:
    struct Marker {
        int level = 0;
        int velocity = 0;

        void Fall(int ticks, int gravity, int floor);
    };

    struct Band {
        Marker bar;
        Marker peak;
    };

    [[nodiscard]] int ReadBin(const CDXVisData& data, int bin) const;

    CDXBandSettings m_settings;
    std::vector<Band> m_bands;
    int m_cursor = 0;  // The first bin of the next band.
};
