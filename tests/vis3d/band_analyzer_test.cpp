/*
 * Feeds hand-made spectra to CDXBandAnalyzer and checks exact levels, the bins a band hears and
 * the motion of bars and peaks. The level tests use a fresh analyzer for each reading through
 * ReadLevels, while the motion tests keep one analyzer across Compute calls, because heights carry
 * over from frame to frame.
 */
#include "vis3d/scene/band_analyzer.h"

#include <cstring>

#include "vis3d/scene_test_support.h"

namespace {

CDXVisData MakeFlatSpectrum(uint8_t first, uint8_t second) {
    CDXVisData data;
    std::memset(data.spectrum[0], first, kSpectrumBins);
    std::memset(data.spectrum[1], second, kSpectrumBins);
    return data;
}

std::vector<int> ReadLevels(const CDXVisData& data, int bands, const CDXBandSettings& settings = {}) {
    CDXBandAnalyzer analyzer(bands, settings);
    std::vector<int> levels;
    for (int band = 0; band < bands; ++band)
        levels.push_back(analyzer.GetBandLevel(data, band, band == 0));
    return levels;
}

// Band 0 sums two bins and divides by three: 100 * 2 / 3 = 66, tilted by 0.975^3 to 61, curved to 81, times 1000 / 256.
TEST(BandAnalyzer, LevelsFollowTheTiltAndTheCurve) {
    const CDXVisData data = MakeFlatSpectrum(200, 1);
    EXPECT_EQ(ReadLevels(data, 64).front(), 316);
    EXPECT_EQ(ReadLevels(data, 64, {.channel = CDXBandSettings::Channel::First}).back(), CDXBandAnalyzer::kFullLevel);
    // The second channel holds 1 in each bin, and 1 * 2 / 3 is already 0 in integers before tilt
    // or curve apply.
    EXPECT_THAT(ReadLevels(data, 64, {.channel = CDXBandSettings::Channel::Second}), testing::Each(0));
    EXPECT_EQ(ReadLevels(data, 600).size(), 600u) << "more bands than bins read nothing past the last";
}

TEST(BandAnalyzer, NeighboursShareABinAndTheLastOfSixtyFourEndsAt471) {
    const auto bandsThatHear = [](int bin) {
        CDXVisData data;
        // Both channels get the same bin, so averaging them cannot weaken it; the other bins must
        // start at zero for the search to work.
        data.spectrum[0][bin] = data.spectrum[1][bin] = 255;
        const std::vector<int> levels = ReadLevels(data, 64);
        std::vector<int> bands;
        for (int band = 0; band < 64; ++band)
            if (levels[band] > 0)
                bands.push_back(band);
        return bands;
    };
    EXPECT_THAT(bandsThatHear(1), testing::ElementsAre(0, 1));
    EXPECT_THAT(bandsThatHear(471), testing::ElementsAre(63));
    EXPECT_THAT(bandsThatHear(472), testing::IsEmpty());
}

TEST(BandAnalyzer, BarsFallUnderGravityWhilePeaksAreKickedUp) {
    const CDXVisData loud = MakeFlatSpectrum(100, 100), silence;
    CDXBandAnalyzer analyzer(64);
    // Scaling by 200 and rounding turns heights into whole levels. On silence the bar drops 0, 16,
    // then 32, while the peak rises 37, 29, then 21: a constant pull of 16 and 8 per 33 ms step. A
    // null spectrum freezes both.
    const auto step = [&](const CDXVisData* data) {
        analyzer.Compute(data, 33);
        return std::pair(std::lround(analyzer.GetBarHeight(0) * 200), std::lround(analyzer.GetPeakHeight(0) * 200));
    };
    using testing::Pair;
    EXPECT_THAT(step(&loud), Pair(316, 316));
    EXPECT_THAT(step(&silence), Pair(316, 353));
    EXPECT_THAT(step(nullptr), Pair(316, 353));
    EXPECT_THAT(step(&silence), Pair(300, 382));
    EXPECT_THAT(step(&silence), Pair(268, 403));
}

TEST(BandAnalyzer, ASilentBandStaysDownForHours) {
    const CDXVisData silence;
    CDXBandAnalyzer analyzer(1);
    // 324,000 frames of 33 ms make nearly three hours, and the exact comparison with 0 catches
    // even a tiny drift.
    for (int frame = 0; frame < 3 * 3600 * 30; ++frame) {
        analyzer.Compute(&silence, 33);
        ASSERT_EQ(analyzer.GetBarHeight(0) + analyzer.GetPeakHeight(0), 0) << frame;
    }
}

}  // namespace
