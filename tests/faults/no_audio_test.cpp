// A player that has no audio to give: no data object, no waveform, no spectrum, no impact, no track and no picture.

#include "faults/in_player.h"
#include "faults/pictures.h"

namespace {

class SilentHost final : public INQVisualizationHost {
public:
    void DeletingDestructor(uint32_t flags) override { NQDestroyObject(this, flags); }
    void Update() override {}
    const int8_t* GetWaveform() override { return nullptr; }
    const uint8_t* GetSpectrum() override { return nullptr; }
    BSTR GetValue(const wchar_t* /*name*/) override { return nullptr; }
    INQImage* GetImage() override { return nullptr; }
};

class SilentHostFactory final : public INQVisualizationHostFactory {
public:
    INQVisualizationHost* CreateHost(INQVisualization* /*visualization*/) override { return new SilentHost; }
};

class WithoutAudio : public InPlayer {
protected:
    SilentHostFactory m_silence;
};

// The 2D engine draws only with new audio, so it keeps its first, black frame; it still writes the rate into it.
TEST_F(WithoutAudio, The2DPictureStaysBlackWithItsFrameRate) {
    const auto key = NQOwned<INQSettingsKey>(m_modules.Tools().OpenSettingsKey(
        (std::wstring(kDisplayPluginsKey) + L"\\Visualizations").c_str(), NQCreate::IfMissing));
    key->SetInt(L"Show FPS", 1);
    ASSERT_NO_FATAL_FAILURE(Show(m_silence, L"Visualizations"));
    ASSERT_TRUE(m_player->SetMode(L"Silk"));
    EXPECT_TRUE(PumpUntil([&] {
        const Capture picture = Picture();
        return IsMostly(picture, 0) && ShowsFrameRate(picture);
    }));
    Picture().Save(L"faults-no-audio-2d");
    key->DeleteValue(L"Show FPS");
}

TEST_F(WithoutAudio, The3DScenesAndTheTrackPageGoOn) {
    ASSERT_NO_FATAL_FAILURE(Show(m_silence, L"3D Visualizations"));
    ASSERT_TRUE(m_player->SetMode(L"Tunnel"));
    EXPECT_TRUE(IsLitAndMoving(m_player->Handle()));
    Picture().Save(L"faults-no-audio-3d");

    ASSERT_NO_FATAL_FAILURE(Show(m_silence, L"Track Info"));
    ASSERT_TRUE(m_player->SetMode(L"Simple"));
    // The page without a track: the browser's picture, with the shades of its ground and of the logo.
    EXPECT_TRUE(PumpUntil([&] { return Picture().CountColors() > kColorsOfAPage; }));
    Picture().Save(L"faults-no-audio-info");
}

}  // namespace
