// What each preset shows. The pictures are saved for a person to look at.

#include "vis3d/host/presets.h"

#include "runtime/app/folders.h"
#include "support/heap/checked_heap.h"
#include "support/watchdog.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/scene_test_support.h"

namespace {

// Builds a preset in the test scene and judges the rendered picture by colours, shares and
// outlines, because exact pixels are compared only between frames of the same test.
class Preset : public SceneTest {
protected:
    static constexpr NQRect kTop{0, 0, kScreen.cx, 40};
    static constexpr NQRect kBottom{0, kScreen.cy - 40, kScreen.cx, kScreen.cy};

    // CreateObjects comes first so that a test can show several presets in turn, each in a scene
    // of its own. ASSERT_TRUE requires a void function, and when it fails it leaves Show but not
    // the calling test.
    void Show(DX_PRESETS preset) {
        ASSERT_TRUE(core.CreateObjects());
        BuildPreset(core, preset);
    }
    // Returns the very frame it saved, so the checks and the person looking at the file see the
    // same picture.
    Capture Look(const wchar_t* name) {
        Capture frame = NextFrame();
        frame.Save(std::wstring(L"vis3d_") + name);
        return frame;
    }
};

TEST_F(Preset, PictureTerrainReadsUprightFromBehindAndRisesInTheMiddle) {
    Show(DX_PRESETS::PictureTerrain);
    LookFrom({0, 12, 28}, {0, -4, 0});
    const Capture flat = NextFrame();
    // One point in each quarter of the cover: red and green above, blue and yellow below. A
    // mirrored or upside-down picture would swap them.
    EXPECT_THAT((std::array{flat.At(200, 120), flat.At(280, 120), flat.At(200, 180), flat.At(280, 180)}),
                testing::ElementsAre(IsColor(kRed), IsColor(kGreen), IsColor(kBlue), IsColor(kYellow)));

    source.audio = MakeMusic();
    // Screen y grows downwards, so a smaller top means a higher peak.
    EXPECT_LT(FindContent(Look(L"terrain")).top, FindContent(flat).top);
    source.audio = {};
    // The terrain needs time to sink back once the music stops; after that the frame has to match
    // the flat one exactly.
    Run(2000);
    EXPECT_EQ(NextFrame(), flat);
}

TEST_F(Preset, SpectrumAnalyzerStandsInWhiteFog) {
    Show(DX_PRESETS::SpectrumAnalyzer);
    LookFrom({0, 3, 15});
    const Capture silent = NextFrame();
    source.audio = MakeMusic();
    NextFrame();
    Run(200);
    const Capture frame = Look(L"spectrum");

    EXPECT_NE(frame, silent);
    // Fog, not the black background, fills what the bars leave free.
    EXPECT_LT(Share(frame, kBlack), 0.01);
    EXPECT_EQ(CoverShare(silent, kTop), 0) << "the sky is washed out";
    EXPECT_GT(Share(silent, kWhite), 0.005) << "and the horizon gone";
}

TEST_F(Preset, ParticleCreationSpreadsACloudBeforeTheCover) {
    Show(DX_PRESETS::ParticleCreation);
    Run(300);
    const Capture cloud = Look(L"particles");
    // By now the particles have gone and only the sky remains.
    Run(6000);
    const Capture sky = NextFrame();

    EXPECT_GT(CoverShare(sky), 0.85);
    EXPECT_THAT((std::array{sky.At(100, 50), sky.At(380, 220)}), testing::ElementsAre(IsColor(kRed), IsColor(kYellow)));
    EXPECT_NE(cloud, sky);
    // Moving the eye 90 units back changes no pixel, so the sky has to travel with the camera.
    LookFrom({0, 0, -90});
    EXPECT_EQ(NextFrame(), sky) << "the sky never comes nearer";
}

TEST_F(Preset, RingCreationWidensOnBlackAndVanishes) {
    Show(DX_PRESETS::RingCreation);
    LookFrom({0, 4, 15});
    Run(1500);
    const NQRect early = FindContent(NextFrame());
    Run(1000);
    const Capture frame = Look(L"ring");

    EXPECT_GT(Share(frame, kBlack), 0.98);
    EXPECT_GT(FindContent(frame).Width(), 2 * early.Width());
    // The ring lies flat and is seen from a low angle, 4 units up and 15 away, so it looks much
    // wider than high.
    EXPECT_GT(FindContent(frame).Width(), 3 * FindContent(frame).Height());
    Run(8000);
    EXPECT_EQ(Share(NextFrame(), kBlack), 1);
}

TEST_F(Preset, StarscopeTumblesWithEachDrawing) {
    Show(DX_PRESETS::Starscope);
    source.audio = MakeMusic();
    LookFrom({3, 3, 30});
    for (int frame = 0; frame < 5; ++frame)
        NextFrame();
    const Capture frame = Look(L"starscope");
    EXPECT_GT(Share(frame, kWhite), 0.005);
    EXPECT_GT(CoverShare(frame), 0.75);
    // Render draws again without an update in between, so a difference shows that the turning
    // belongs to drawing and not to time.
    EXPECT_NE(Render(), frame);
}

TEST_F(Preset, OscilloscopeBendsEachFrameFromTheStraightLine) {
    // A plain cover gives the trace a single colour by which FindContent can tell it from the
    // rest.
    source.cover = MakePlainPicture(kBlue);
    Show(DX_PRESETS::Oscilloscope);
    LookFrom({15, 0, 0});
    const Capture straight = NextFrame();
    EXPECT_EQ(FindContent(straight, kBlue).Width(), kScreen.cx);
    EXPECT_LE(FindContent(straight, kBlue).Height(), 6);

    std::ranges::fill(source.audio.waveform[0], -128);
    // A sample of -128 moves the trace 2.56 units down. Seen from 15 units away that is 2.56 * 326
    // / 15, about 56 pixels, which takes the centre from 135 to about 191.
    EXPECT_NEAR(FindContent(NextFrame(), kBlue).Center().y, 135 + 2.56 * 326 / 15, 2);
    source.audio = MakeMusic();
    EXPECT_GT(Share(Look(L"oscilloscope"), kWhite), 0.005);
    source.audio = {};
    // An exact match shows that nothing of the earlier waveforms is carried over.
    EXPECT_EQ(NextFrame(), straight);
}

TEST_F(Preset, ImageCubeShowsThePlaylistAndMovesOnlyWithImpact) {
    const TemporaryFolder folder;
    // Six pictures of different plain colours, one for each face, make the faces countable.
    core.GetPlaylist().Set(WritePlainPictures(folder, {kRed, kGreen, kBlue, kYellow, kMagenta, kCyan}), 0);
    Show(DX_PRESETS::ImageCube);
    const Capture still = Look(L"cube");
    // A cube seen from a corner shows three faces, so exactly three of the six colours may cover
    // more than 2% of the frame.
    EXPECT_THAT((std::array{kRed, kGreen, kBlue, kYellow, kMagenta, kCyan}),
                testing::Contains(testing::Truly([&](uint32_t color) { return Share(still, color) > 0.02; })).Times(3));
    Run(1000);
    EXPECT_EQ(NextFrame(), still);

    for (int frame = 0; frame < 30; ++frame) {
        // Set again before every frame, so that all 30 frames have the impact.
        source.impact = 76;
        Run(kFrameMs);
    }
    EXPECT_NE(NextFrame(), still);
}

TEST_F(Preset, SlideshowFillsFourFifthsOfAWideScreen) {
    Show(DX_PRESETS::Slideshow);
    const NQRect picture = FindContent(Look(L"slideshow"));
    // On a screen of 480 by 270 this means 384 by 216 pixels.
    EXPECT_NEAR(picture.Width(), 0.8 * kScreen.cx, 4);
    EXPECT_NEAR(picture.Height(), 0.8 * kScreen.cy, 4);
}

TEST_F(Preset, TunnelFillsTheWindowAndPalesWithDepth) {
    Show(DX_PRESETS::Tunnel);
    const Capture first = NextFrame();
    Run(200);
    const Capture frame = Look(L"tunnel");
    EXPECT_NE(frame, first) << "it moves from the start";
    EXPECT_LT(Share(frame, kBlack), 0.01);
    // A picture that only filled the window would have few colours; the many shades come from
    // paling with depth.
    EXPECT_GT(frame.CountColors(), 200);

    source.cover = MakePlainPicture(kMagenta);
    // The new cover is announced as a new track, and the very next frame must show it. The corner
    // of the window looks at the nearest wall, where the colour has hardly paled.
    source.fileChanged = true;
    EXPECT_TRUE(IsNearColor(NextFrame().At(0, 0), kMagenta, 40));
}

TEST_F(Preset, DotFountainRisesAboveTheFloor) {
    Show(DX_PRESETS::DotFountain);
    LookFrom({0, 4, 15});
    for (int burst = 0; burst < 8; ++burst) {
        source.impact = 76;
        Run(150);
    }
    const Capture frame = Look(L"fountain");
    EXPECT_GT(CoverShare(frame, kTop), 0.8);
    EXPECT_EQ(CoverShare(frame, kBottom), 0);

    // The file has to be hidden before the preset is built again, and it stays hidden until the
    // end of the test.
    const HiddenFile ground(GetInstallationFolder() + L"Visualizations\\3D\\Resources\\Ground.jpg");
    Show(DX_PRESETS::DotFountain);
    LookFrom({0, 4, 15});
    EXPECT_TRUE(IsNearColor(NextFrame().At(10, 260), kWhite, 20)) << "without its picture the floor is white";
}

TEST_F(Preset, PongShowsTheCoverOnTheScreensLeftAndItsMessagesInTheMiddle) {
    Show(DX_PRESETS::Pong);
    LookFrom({0, 1, 15});
    const NQRect middle{160, 100, 320, 170};
    NextFrame();
    Run(500);
    const Capture frame = Look(L"pong");

    EXPECT_GT(Share(frame, kWhite, middle), 0.03);
    EXPECT_GT(CoverShare(frame, {0, 70, 200, 270}), 0.005);
    EXPECT_GT(Share(frame, kGrey), 0.003);
    // The message stands at about 500 ms and has left the middle by about 1200 ms.
    Run(700);
    EXPECT_EQ(Share(NextFrame(), kWhite, middle), 0);
}

TEST_F(Preset, AllSurviveHavingNoPicture) {
    source.cover.reset();
    // The logo stands in when there is no cover, so both have to be missing.
    const HiddenFile logo(FindLogoFile());
    for (const CDXPreset& preset : GetPresets()) {
        Show(preset.id);
        NextFrame();
        // A strong impact and a new track also lead the presets through the code that reacts to
        // them, without a picture to use.
        source.impact = 100;
        source.fileChanged = true;
        EXPECT_EQ(CoverShare(NextFrame()), 0) << preset.name;
    }
}

TEST_F(Preset, SwitchingLeavesNothingBehind) {
    SetTestTimeLimit(std::chrono::minutes(5));
    core.SetStatusMode(DXStatusMode::FrameRate);
    const auto cycle = [&] {
        for (const CDXPreset& preset : GetPresets()) {
            Show(preset.id);
            core.UpdateScene(kFrameMs);
            core.RenderScene();
        }
        // Each cycle ends with the same empty scene, so the counts before and after can be
        // compared.
        core.CreateObjects();
    };
    core.CreateObjects();
    // Taken before the first cycle: even the first showing of a preset has to give back all its
    // device references.
    const ULONG references = CountDeviceReferences();
    cycle();
    // Taken after one cycle, so that memory allocated once and then kept does not count as a leak.
    // The number may fall later, but not rise.
    const size_t blocks = CountLiveHeapBlocks();
    for (int round = 0; round < 20; ++round)
        cycle();
    EXPECT_EQ(CountDeviceReferences(), references);
    EXPECT_LE(CountLiveHeapBlocks(), blocks);
}

}  // namespace
