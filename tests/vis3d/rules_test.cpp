// What the core decides without a device.

#include "runtime/app/settings.h"
#include "vis3d/engine/texture_size.h"
#include "vis3d/scene_test_support.h"

namespace {

using testing::FieldsAre;

// Vendor and system both have to fit: 0x8086 is accepted on a newer system but not on Vista, and
// 0x10DE is refused even on Windows 10.
TEST(DeviceRules, OnlyTwoVendorsGet9ExAndOnlyFromWindows7) {
    EXPECT_TRUE(ShouldUse9Ex(0x1002, NQOsVersion::Windows7));
    EXPECT_TRUE(ShouldUse9Ex(0x8086, NQOsVersion::Newer));
    EXPECT_FALSE(ShouldUse9Ex(0x8086, NQOsVersion::Vista));
    EXPECT_FALSE(ShouldUse9Ex(0x10DE, NQOsVersion::Windows10));
}

TEST(DeviceRules, MultisamplingIsHalvedUntilItFits) {
    const auto onlyFour = [](D3DMULTISAMPLE_TYPE samples) { return samples == 4; };
    // 32 goes through 16 and 8 to 4. 6 becomes 3 and so misses the 4, which ends in 0 for no
    // multisampling, as do 1 and negative levels.
    for (const auto& [level, chosen] : {std::pair{4, 4}, {8, 4}, {32, 4}, {6, 0}, {1, 0}, {-4, 0}})
        EXPECT_EQ(ChooseMultisampling(level, onlyFour), chosen) << level;
    // 24 is brought down to 16 and not halved to 12, so the upper limit applies before the
    // halving.
    EXPECT_EQ(ChooseMultisampling(24, [](auto) { return true; }), 16);
}

TEST(DeviceRules, TheMostPreciseDepthFormatWins) {
    EXPECT_EQ(ChooseDepthFormat([](auto) { return true; }), D3DFMT_D32);
    // D16 would do as well, but the deeper format is taken whatever the device offers besides.
    EXPECT_EQ(ChooseDepthFormat([](auto format) { return format == D3DFMT_D16 || format == D3DFMT_D24X8; }),
              D3DFMT_D24X8);
    EXPECT_EQ(ChooseDepthFormat([](auto) { return false; }), std::nullopt);
}

TEST(DeviceRules, AMissingCapabilityIsNamed) {
    const auto check = [](DWORD source, DWORD destination, DWORD texture) {
        D3DCAPS9 caps{};
        caps.SrcBlendCaps = source;
        caps.DestBlendCaps = destination;
        caps.TextureCaps = texture;
        return std::wstring(FindMissingCapability(caps));
    };
    // An empty text means that nothing is missing. The blending message prints both words even if
    // only one falls short, as with source 0x4 and destination 0x19 below.
    EXPECT_EQ(check(1, 2, 4), L"");
    EXPECT_EQ(check(0x1A, 6, 4), L"blending not supported (src: 0x1A dest: 0x6)");
    EXPECT_EQ(check(4, 0x19, 4), L"blending not supported (src: 0x4 dest: 0x19)");
    EXPECT_EQ(check(4, 4, 0xB), L"texture blending not supported (texture caps: 0xB)");
}

TEST(DrawSettings, StoredLevelsCountOnlyWhenAutomaticIsOff) {
    const auto read = [](DWORD vendor) {
        CDXVideoCardSettings settings;
        AdaptSettingsToVendor(settings, vendor);
        return std::tuple(settings.antiAliasing, settings.anisotropy, settings.verticalSync);
    };
    NQSettingsKey key = OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing);
    key.SetInt(L"Video Card - Anti-aliasing", 2);
    key.SetInt(L"Video Card - Vertical Sync", 0);
    // The stored 2 and 0 have no effect yet: the values follow the vendor, 4 samples for one and
    // none for the other.
    EXPECT_THAT(read(0x10DE), FieldsAre(4, 8, true));
    EXPECT_THAT(read(0x8086), FieldsAre(0, 8, true));

    key.SetInt(L"Video Card - Automatic", 0);
    // Now the stored values count. No anisotropy was stored, so it keeps its 8.
    EXPECT_THAT(read(0x8086), FieldsAre(2, 8, false));
    // The settings key outlasts the test, so its values must not reach the next one.
    key.ClearValues();
}

TEST(FrameClock, AveragesTheLastIntervalsAndCapsAStall) {
    CDXFrameClock clock;
    clock.AddFrame(1000);
    EXPECT_NEAR(clock.GetAverageMs(), 33.33, 0.01);
    clock.AddFrame(10);
    clock.AddFrame(20);
    // The long interval has no part in the average: (10 + 20) / 2 = 15.
    EXPECT_NEAR(clock.GetAverageMs(), 15, 1e-9);
    for (int frame = 0; frame < 29; ++frame)
        clock.AddFrame(25);
    // 40 frames per second is 1000 / 25, so the 10 and the 20 must have dropped out: the average
    // reaches back over 29 intervals at most.
    EXPECT_NEAR(clock.GetFramesPerSecond(), 40, 1e-9);
}

TEST(FrameClock, KeepsItsPrecisionForAWeek) {
    CDXFrameClock clock;
    // About 18 million frames. A running total that gathered a rounding error with each frame
    // would have drifted by the end.
    for (int frame = 0; frame < 7 * 24 * 3600 * 30; ++frame)
        clock.AddFrame(33.3);
    EXPECT_NEAR(clock.GetAverageMs(), 33.3, 0.001);
}

TEST(FramePacer, SleepsOnlyFromTheSixthEarlyCycleInARow) {
    CDXFramePacer pacer;
    // The second round needs five early cycles again before it sleeps, so the first has to end
    // with the row broken.
    for (int round = 0; round < 2; ++round) {
        for (int cycle = 0; cycle < 5; ++cycle)
            EXPECT_EQ(pacer.GetSleepMs(5, 1), 0);
        EXPECT_EQ(pacer.GetSleepMs(5, 1), 12);
        EXPECT_EQ(pacer.GetSleepMs(14, 2), 3) << "a fast present still leaves the other thread its share";
        EXPECT_EQ(pacer.GetSleepMs(14, 6), 0);
    }
}

TEST(TextureSize, FitsTheDevicesLimits) {
    constexpr DWORD kMip = D3DPTEXTURECAPS_MIPMAP, kPow2 = D3DPTEXTURECAPS_POW2, kSquare = D3DPTEXTURECAPS_SQUAREONLY;
    const struct {
        DWORD caps;
        NQSize size;
        int levels;
        NQSize fitted;
        int fittedLevels;
    } cases[] = {
        {kMip, {300, 200}, 3, {300, 200}, 3},  {0, {300, 200}, 3, {300, 200}, 1},
        {0, {4000, 1000}, 1, {2000, 500}, 1},  {0, {4000, 4000}, 1, {1000, 1000}, 1},
        {0, {40000, 2}, 1, {2000, 1}, 1},      {kPow2, {300, 200}, 1, {512, 256}, 1},
        {kPow2, {1500, 64}, 1, {2000, 64}, 1}, {kPow2 | kSquare, {300, 200}, 1, {512, 512}, 1},
        {kMip, {256, 9}, 10, {256, 9}, 4},     {kMip, {1, 64}, 10, {1, 64}, 1},
    };
    for (const auto& [textureCaps, wanted, wantedLevels, fitted, fittedLevels] : cases) {
        D3DCAPS9 caps{};
        caps.MaxTextureWidth = 2000;
        caps.MaxTextureHeight = 1000;
        caps.TextureCaps = textureCaps;
        NQSize size = wanted;
        int levels = wantedLevels;
        // The result says whether the size or the levels had to change.
        EXPECT_EQ(FitTextureSize(caps, size, levels), wanted != fitted || wantedLevels != fittedLevels);
        EXPECT_THAT(std::tuple(size.cx, size.cy, levels), FieldsAre(fitted.cx, fitted.cy, fittedLevels));
    }
}

TEST(TextureSize, ShrinksOnlyWhileVideoMemoryRunsOut) {
    const auto attempt = [](int widestThatFits, HRESULT otherwise) {
        NQSize size{1000, 510};
        int tries = 0;
        const HRESULT result = CreateShrinkingToFit(size, [&](const NQSize& tried) {
            ++tries;
            return tried.cx <= widestThatFits ? D3D_OK : otherwise;
        });
        return std::tuple(result, tries, size.cx, size.cy);
    };
    // Each try takes off a twentieth of the first size: widths 1000, 950, 900 and 850. The height
    // follows from 510 * 0.85 = 433.5, rounded to 434.
    EXPECT_THAT(attempt(870, D3DERR_OUTOFVIDEOMEMORY), FieldsAre(D3D_OK, 4, 850, 434));
    // 18 steps of 50 lead from 1000 to 100, a tenth of the first width, and there it gives up.
    EXPECT_THAT(attempt(99, D3DERR_OUTOFVIDEOMEMORY), FieldsAre(D3DERR_OUTOFVIDEOMEMORY, 19, 100, 51));
    // Any other error ends it after one try with the size untouched.
    EXPECT_THAT(attempt(870, D3DERR_INVALIDCALL), FieldsAre(D3DERR_INVALIDCALL, 1, 1000, 510));
}

}  // namespace
