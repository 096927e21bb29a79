// The visualization as the player drives it.

#include "vis3d/host/host_3d.h"

#include "support/input.h"
#include "support/pump.h"
#include "support/recording_menu.h"
#include "support/scripted_tools.h"
#include "support/watchdog.h"
#include "vis3d/engine/camera.h"
#include "vis3d/scene_test_support.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

// Serves as both factory and host: CreateHost hands out this same object, and the destructor call
// merely counts down, because the fixture owns it. A count of 0 at the end shows that the host was
// given back.
struct FakePlayer final : INQVisualizationHostFactory, INQVisualizationHost {
    INQVisualizationHost* CreateHost(INQVisualization*) override {
        ++hosts;
        return this;
    }
    void DeletingDestructor(uint32_t) override { --hosts; }

    // One frame in twenty has impact.
    void Update() override { values[kHostImpact] = ++frames % 20 == 0 ? L"100" : L"0"; }
    const int8_t* GetWaveform() override { return music.waveform[0]; }
    const uint8_t* GetSpectrum() override { return music.spectrum[0]; }
    // Each call allocates a new BSTR for the caller to free. Asking for an unknown name adds an
    // empty entry to the map, so the answer is an empty string.
    BSTR GetValue(const wchar_t* name) override { return ::SysAllocString(values[name].c_str()); }
    INQImage* GetImage() override { return cover.get(); }

    std::map<std::wstring, std::wstring> values{{L"Artist", L"The Band"}, {L"Genre", L"Folk"}};
    CDXVisData music = MakeMusic();
    NQOwned<INQImage> cover = MakeCover();
    int hosts = 0;
    int frames = 0;
};

class Host3D : public testing::Test {
protected:
    static constexpr NQSize kSize{480, 270};

    void SetUp() override {
        tools.ClearSettings();
        Settings().Prepare();
    }

    static NQSettingsKey Settings() {
        return OpenSettingsKey(L"Plugins\\Display\\3D Visualizations", NQCreate::IfMissing);
    }

    // Make only constructs the visualization, which is enough for settings and menus. Start also
    // creates its window and waits until the engine is initialized, which anything that draws
    // needs.
    void Make() { host = std::make_unique<C3DVisualizations>(&player); }
    void Start() {
        Make();
        window = host->Create(frame.GetHwnd(), 0);
        ::MoveWindow(window, 0, 0, kSize.cx, kSize.cy, TRUE);
        ASSERT_TRUE(WaitForFrames(3) && host->GetCore().IsInitialized());
    }
    bool WaitForFrames(int count) {
        // The goal counts from the frames already seen, so waits can follow one another; the count
        // rises only when the visualization calls Update on the player.
        const int goal = player.frames + count;
        return PumpUntil([&] { return player.frames >= goal; });
    }
    bool WaitForPicture(const std::function<bool(const Capture&)>& isRight) const {
        // Takes a new capture on each try, because a change needs an unknown number of frames to
        // reach the window.
        return PumpUntil([&] { return isRight(Capture::OfClientArea(window)); });
    }

    std::wstring GetMode() const { return TakeBstr(host->GetProperty(kPropertyCurrentMode)).GetString(); }
    bool Choose(int32_t id) {
        NQMenuInfo command;
        command.id = id;
        return host->OnMenuCommand(&command);
    }
    std::vector<std::wstring> ReadMenu(const wchar_t* subMenu) const {
        RecordingMenu menu;
        host->AddMenuItems(&menu, 0);
        return menu.subMenus[subMenu].entries;
    }

    // Members are destroyed in reverse order, so the visualization goes first, while its parent
    // window, the player and the tools still exist.
    ScriptedTools tools;
    FakePlayer player;
    TestWindow frame{kSize};
    std::unique_ptr<C3DVisualizations> host;
    HWND window = nullptr;
};

TEST_F(Host3D, ModesAreThePresetsAndAnUnknownNameGivesTheDefault) {
    Settings().SetInt(L"Preset", 42);
    Make();
    EXPECT_EQ(TakeBstr(host->GetProperty(kPropertyModes)),
              L"Picture Terrain|Spectrum Analyzer|Particle Creation|Ring Creation|Starscope|Image Cube|Slideshow|"
              L"Tunnel|Oscilloscope|Dot Fountain|3D Pong");
    // The stored preset 42 matches no mode, so the name is empty until one is chosen.
    EXPECT_EQ(GetMode(), L"");

    for (const auto& [name, mode, stored] :
         {std::tuple{L"3d PONG", L"3D Pong", 10}, {L"Teapot", L"Ring Creation", 3}}) {
        // Names match regardless of case, and an unknown one falls back to Ring Creation. The
        // choice is stored at once as its position in the list above, counted from 0.
        EXPECT_TRUE(host->SetProperty(kPropertyCurrentMode, name));
        EXPECT_EQ(GetMode(), mode);
        EXPECT_EQ(Settings().GetInt(L"Preset"), stored);
    }
}

TEST_F(Host3D, TheMenuTicksWhatItsCommandsChoose) {
    Settings().SetString(L"Speed", L"1.25");
    Settings().SetInt(L"Onscreen Status Mode", 3);
    Make();
    // 1.25 lies between the offered speeds 1.00 and 1.50, and status mode 3 is not the frame rate,
    // so nothing is ticked.
    EXPECT_THAT(ReadMenu(L"Speed"), testing::Not(Contains(testing::HasSubstr(L"[x]"))));

    // 1399 is accepted although no entry has that id, and it leaves the speed alone: 1300 is still
    // ticked below. 1400 is a toggle, so choosing it a second time removes the tick.
    for (const int32_t id : {1300, 1399, 1400, 1505})
        EXPECT_TRUE(Choose(id)) << id;
    for (const int32_t id : {1299, 1401, 1600})
        EXPECT_FALSE(Choose(id)) << id;
    EXPECT_THAT(
        ReadMenu(L"Speed"),
        ElementsAre(L"1300 Slowest (0.10x) [x]", L"1301 Slower (0.50x)", L"1302 Slow (0.75x)", L"1303 Normal (1.00x)",
                    L"1304 Fast (1.50x)", L"1305 Faster (2.00x)", L"1306 Fastest (5.00x)", L"-", L"1400 Show FPS [x]"));
    EXPECT_THAT(ReadMenu(L"Camera"), Contains(L"1505 Still (looking in -- far) [x]"));
    Choose(1400);
    EXPECT_THAT(ReadMenu(L"Speed"), Contains(L"1400 Show FPS"));

    RecordingMenu other;
    host->AddMenuItems(&other, 1);
    EXPECT_THAT(other.entries, testing::IsEmpty());
}

TEST_F(Host3D, ChoicesAreSavedOnlyWhenTheEngineHasRun) {
    Settings().SetInt(L"High Quality Drawing", 1);
    Make();
    host->Create(frame.GetHwnd(), 0);
    // No messages have been pumped since Create, so the engine has not started and this choice
    // must be lost.
    Choose(1306);
    host.reset();
    EXPECT_EQ(Settings().GetString(L"Speed"), L"");

    Start();
    for (const int32_t id : {1300, 1400, 1502})
        Choose(id);
    ::SendMessageW(window, WM_KEYDOWN, '4', 0);
    host.reset();
    EXPECT_EQ(player.hosts, 0);
    // The fallback of -1 shows that saving removed this old setting, which was 1 before.
    EXPECT_EQ(Settings().GetInt(L"High Quality Drawing", -1), -1);

    Make();
    EXPECT_EQ(GetMode(), L"Starscope");
    EXPECT_THAT(ReadMenu(L"Speed"), testing::IsSupersetOf({L"1300 Slowest (0.10x) [x]", L"1400 Show FPS [x]"}));
    EXPECT_THAT(ReadMenu(L"Camera"), Contains(L"1502 Slow Motion (looking in) [x]"));
}

TEST_F(Host3D, NumberKeysChoosePresetsAndAFixedCameraLeavesTheUsersAlone) {
    Start();
    const auto cameraMode = [&] { return host->GetCore().GetRoot().GetSceneCamera().GetMode(); };
    ClickAt(ClientToScreenPoint(window, {5, 5}));
    Choose(1501);
    TapKey('7');
    TapKey('9');
    // 7 picks the preset at position 7, while 9 changes nothing, although the list has an entry
    // there.
    EXPECT_EQ(GetMode(), L"Tunnel");
    EXPECT_THAT(ReadMenu(L"Camera"), ElementsAre(L"0 Camera not configurable for this preset [disabled]"));
    // The command is accepted but has no effect while the preset fixes the camera. Key 0 then
    // brings back the circling camera chosen with 1501, not 1505.
    EXPECT_TRUE(Choose(1505));
    EXPECT_EQ(cameraMode(), CameraMode::StillLookingOut);

    TapKey('0');
    EXPECT_EQ(cameraMode(), CameraMode::SlowCircle);
}

TEST_F(Host3D, TheSpeedScalesTheScenesTime) {
    Start();
    const auto sceneMsPerFrame = [&](int32_t command) {
        Choose(command);
        const auto [age, frames] = std::pair(host->GetCore().GetRoot().GetAge(), player.frames);
        EXPECT_TRUE(WaitForFrames(20));
        // More than 20 frames may pass during the wait, so the age gained is divided by the frames
        // really counted.
        return (host->GetCore().GetRoot().GetAge() - age) / (player.frames - frames);
    };
    WaitForFrames(30);
    // At a speed of 0.10 the limit of 3.4 allows real frames of up to 34 ms; at 5.00 the limit of
    // 50 asks for more than 10 ms.
    EXPECT_LT(sceneMsPerFrame(1300), 3.4);
    EXPECT_GT(sceneMsPerFrame(1306), 50);
}

TEST_F(Host3D, TheSceneHearsThePlayer) {
    Make();
    player.values[kHostImpact] = L"76";
    EXPECT_TRUE(host->IsImpact(75));
    // The threshold is exclusive: an impact of 76 exceeds 75 but not 76.
    EXPECT_FALSE(host->IsImpact(76));
    // The player's own map is case-sensitive, so the lookup must settle the case itself. Genre
    // stays empty although the player has a value for it.
    EXPECT_EQ(host->GetTrackText(L"ARTIST"), L"The Band");
    EXPECT_EQ(host->GetTrackText(L"Genre"), L"");
    EXPECT_EQ(C3DVisualizations(nullptr).GetImage(), nullptr);

    Start();
    EXPECT_EQ(std::memcmp(host->GetVisData(), &player.music, sizeof(CDXVisData)), 0);
    host->SetMode(L"Oscilloscope");
    ASSERT_TRUE(WaitForPicture([](const Capture& picture) { return CoverShare(picture) > 0.5; }));
    // The cover is swapped before the counter changes, so that whatever reacts to the counter
    // finds the new picture.
    player.cover = MakePlainPicture(kMagenta);
    player.values[kHostFileChangeCounter] = L"2";
    EXPECT_TRUE(WaitForPicture([](const Capture& picture) { return Share(picture, kMagenta) > 0.5; }));
}

TEST_F(Host3D, TheSlideshowTurnsThroughThePlaylist) {
    const TemporaryFolder folder;
    player.values[kHostPlaylistImages] = WritePlainPictures(folder, {kMagenta, kCyan, kGrey}).Join(L"|").GetString();
    Settings().SetInt(L"Preset", 6);
    // The highest speed shortens the wait for each slide; preset 6 is the slideshow.
    Settings().SetString(L"Speed", L"5");
    Start();
    for (const uint32_t color : {kMagenta, kCyan, kGrey})
        EXPECT_TRUE(WaitForPicture([&](const Capture& picture) { return Share(picture, color) > 0.5; }));
}

TEST_F(Host3D, EveryPresetMovesOnTheScreen) {
    Start();
    Choose(1502);
    for (const CDXPreset& preset : GetPresets()) {
        host->SetMode(preset.name);
        // Ten frames give the new preset time to replace the picture of the previous one, which
        // could otherwise pass for movement.
        ASSERT_TRUE(WaitForFrames(10));
        const Capture first = Capture::OfClientArea(window);
        EXPECT_GT(first.CountColors(), 4) << preset.name;
        EXPECT_TRUE(WaitForPicture([&](const Capture& picture) { return picture != first; })) << preset.name;
    }
}

TEST_F(Host3D, CarriesOnThroughAllThePlayerDoesAndSavesWhenClosed) {
    SetTestTimeLimit(std::chrono::minutes(3));
    Start();
    host->SetMode(L"Oscilloscope");
    // Empty sizes stand between real ones, so drawing has to stop and resume twice. The last size
    // is the original one, at which the cover must show again.
    for (const NQSize& size : {NQSize{320, 180}, {0, 0}, {640, 360}, {0, 0}, kSize}) {
        ::MoveWindow(window, 0, 0, size.cx, size.cy, TRUE);
        PumpFor(std::chrono::milliseconds(60));
        EXPECT_EQ(host->GetCore().GetDrawSize(), size);
    }
    ASSERT_TRUE(WaitForPicture([](const Capture& picture) { return CoverShare(picture) > 0.5; }));

    player.cover = MakePlainPicture(kMagenta);
    player.values[kHostFileChangeCounter] = L"2";
    EXPECT_TRUE(WaitForPicture([](const Capture& picture) { return Share(picture, kMagenta) > 0.5; }));

    ::SendMessageW(window, WM_KEYDOWN, VK_PAUSE, 0);
    EXPECT_EQ(host->GetCore().GetStatusMode(), DXStatusMode::FrameRate);
    // Several rounds make each preset start again after all the others have run.
    for (int round = 0; round < 3; ++round) {
        for (const CDXPreset& preset : GetPresets()) {
            host->SetMode(preset.name);
            ASSERT_TRUE(WaitForFrames(2)) << preset.name;
        }
    }
    // The loop also sends the literal's terminating zero, which must change nothing; the last
    // digit, 8, leaves Oscilloscope selected.
    for (const wchar_t key : L"012345678")
        ::SendMessageW(window, WM_KEYDOWN, key, 0);
    ASSERT_TRUE(WaitForFrames(2));
    EXPECT_EQ(GetMode(), L"Oscilloscope");

    host.reset();
    EXPECT_EQ(Settings().GetInt(L"Preset", -1), 8);
    EXPECT_EQ(Settings().GetInt(L"Onscreen Status Mode", -1), 1);
    EXPECT_EQ(Settings().GetString(L"Speed"), L"1");
}

TEST_F(Host3D, OutlivesItsParentWindow) {
    Start();
    host->SetMode(L"Tunnel");
    WaitForFrames(3);
    // Windows destroys child windows along with their parent, so the visualization loses its
    // window while the object lives on. The settings must be there before the reset below, which
    // then has no window left to close.
    frame.Destroy();
    PumpFor(std::chrono::milliseconds(1200));
    EXPECT_EQ(Settings().GetInt(L"Camera Mode", -1), 0) << "the settings went with the window";
    host.reset();
}

}  // namespace
