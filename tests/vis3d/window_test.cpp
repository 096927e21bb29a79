// The core inside its window: starting, the frame loop, resets and input.

#include "vis3d/core/window.h"

#include "support/fixed_clock.h"
#include "support/input.h"
#include "support/pump.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/text_overlay.h"
#include "vis3d/host/presets.h"
#include "vis3d/scene_test_support.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Is hit wherever the ray points to the right.
struct InputWitness : CDXObject {
    using CDXObject::CDXObject;
    bool HitTest(const Ray& ray) override { return ray.direction.x > 0; }
    bool OnInput(DXInput input, int) override {
        // Moves arrive in whatever number the system sends, so recording them would make the
        // expected sequence unpredictable.
        if (input != DXInput::MouseMove)
            inputs.push_back(input);
        return true;
    }
    std::vector<DXInput> inputs;
};

// Shows a green square of 100 pixels.
struct SquareWindow : CDXWnd {
    explicit SquareWindow(const CDXPlatform& platform = {}) : CDXWnd(platform) {
        // The parent is a member, so it exists before this body runs and is destroyed only after
        // the destructor has taken the child down.
        Create(0, kDirect3DWindowClass, L"", WS_CHILD | WS_VISIBLE, {0, 0, 400, 200}, &frame);
    }
    // Destroys the window while the members and overrides of this class still exist; later on, a
    // message would find only the base.
    ~SquareWindow() override { Destroy(); }

    bool OnCreateObjects() override {
        // The fixed camera shows the square at its size in pixels, which WaitForSquare relies on.
        GetCore().FixCamera(CameraMode::StillNear);
        witness = GetCore().GetRoot().AddNewChild<InputWitness>();
        return GetCore().GetRoot().AddNewChild<CDXBuffer>()->CreateSolid(0xFF000000 | kGreen, {100, 100});
    }
    bool CanDraw(NQString& reason) override {
        reason = refusal;
        return refusal.IsEmpty();
    }
    void OnAfterDraw() override { ++frames; }

    bool WaitForShare(uint32_t color, double atLeast) const {
        return PumpUntil([&] { return Share(Capture::OfClientArea(GetHwnd()), color) >= atLeast; });
    }
    bool WaitForSquare() const {
        const NQSize size = GetClientRect().Size();
        // 95 percent of the square is enough. In a client area of 400 x 200 that is 0.95 * 10000 /
        // 80000, or a share of about 0.119.
        return WaitForShare(kGreen, 0.95 * 100 * 100 / (size.cx * size.cy));
    }
    bool WaitForFrames(int count) const {
        // Counts from the moment of the call, so frames that were drawn earlier do not help.
        const int goal = frames + count;
        return PumpUntil([&] { return frames >= goal; });
    }

    TestWindow frame{{640, 360}};
    InputWitness* witness = nullptr;
    NQString refusal;
    int frames = 0;
};

TEST(Direct3DWindow, KeepsDrawingByItselfButNoFasterThanItsGoal) {
    SquareWindow window;
    ASSERT_TRUE(window.WaitForSquare());
    // Lets the start pass, so that only steady drawing is timed.
    ASSERT_TRUE(window.WaitForFrames(10));
    NQTimer timer;
    ASSERT_TRUE(window.WaitForFrames(60));
    // At the goal of 60 frames a second, 60 frames take about 1000 ms. The bound leaves room for
    // uneven timing and fails only a loop that runs well ahead of its goal; a slow machine passes.
    EXPECT_GT(timer.ElapsedMilliseconds(), 700);
}

TEST(Direct3DWindow, FollowsItsSizeEvenThroughNothingAndSurvivesALostDevice) {
    SquareWindow window;
    ASSERT_TRUE(window.WaitForSquare());
    for (const NQSize& size : {NQSize{600, 300}, {0, 0}, {200, 150}}) {
        window.MoveWindow(NQRect::OfSize(size));
        PumpFor(50ms);
        EXPECT_EQ(window.GetCore().GetDrawSize(), size);
        // An empty window has no square to wait for, so only its draw size is checked.
        EXPECT_TRUE(size.IsEmpty() || window.WaitForSquare());
    }

    // From here on the test does nothing but pump messages and look, so the window has to bring
    // the device and its objects back by itself.
    window.GetCore().MarkDeviceLost();
    ASSERT_TRUE(window.WaitForFrames(5));
    EXPECT_EQ(window.GetCore().GetErrorText(), L"device lost");
    EXPECT_TRUE(window.WaitForSquare());
}

TEST(Direct3DWindow, TheErrorTextNamesAMissingLibrary) {
    TestWindow window({100, 100});
    CDXCore core;
    EXPECT_FALSE(core.Initialize(&window, {.direct3DLibrary = L"absent.dll"}));
    EXPECT_EQ(core.GetErrorText(), L"error loading DirectX 9.0 (or later)");
    EXPECT_FALSE(core.Initialize(&window, {.d3dxLibrary = L"absent.dll"}));
    EXPECT_EQ(core.GetErrorText(), L"error loading D3DX9_43.dll");
    // Without a device both have to refuse; a single true fails the check.
    EXPECT_FALSE(core.Resize() || core.CreateObjects());
    // The same object starts after two failures, so a failed start must leave nothing behind that
    // blocks the next.
    EXPECT_TRUE(core.Initialize(&window));
}

TEST(Direct3DWindow, AFailedStartIsTriedAgainAndShownOnlyAfterAWhile) {
    NQTimer timer;
    // Windows has a library of this name, but it does not export Direct3D, so it loads and the
    // start fails only afterwards.
    SquareWindow window({.direct3DLibrary = L"version.dll"});
    ASSERT_TRUE(window.WaitForFrames(5));
    ASSERT_TRUE(window.WaitForShare(kBlack, 0.9));
    // The window is black at first, and the white text comes later. The timer was started before
    // the window was made, so the 2400 ms below cover the whole wait.
    ASSERT_TRUE(window.WaitForShare(kWhite, 0.005));
    EXPECT_GT(timer.ElapsedMilliseconds(), 2400);
    Capture::OfClientArea(window.GetHwnd()).Save(L"vis3d_error");
}

TEST(Direct3DWindow, ARefusalIsShownInPlaceOfTheFrame) {
    SquareWindow window;
    ASSERT_TRUE(window.WaitForSquare());
    window.refusal = L"Not now";
    // In 400 x 200 pixels this share is 80 white ones, enough to tell that text is there.
    EXPECT_TRUE(window.WaitForShare(kWhite, 0.001));
    window.refusal.Empty();
    EXPECT_TRUE(window.WaitForSquare()) << "the present thread restarts a stalled loop";
}

TEST(Direct3DWindow, With9ExItFlipsWithoutMultisamplingAndEveryPresetRuns) {
    SquareWindow window({.shouldUse9Ex = [](DWORD, NQOsVersion) { return true; }});
    ASSERT_TRUE(window.WaitForSquare());
    CDXCore& core = window.GetCore();
    D3DPRESENT_PARAMETERS parameters{};
    {
        ComPtr<IDirect3DSwapChain9> swapChain;
        core.GetDevice()->GetSwapChain(0, swapChain.Put());
        swapChain->GetPresentParameters(&parameters);
    }
    // The flip model does not allow a multisampled back buffer. The window in
    // PauseCyclesTheStatusText, which does not force 9Ex, reports 4X instead.
    EXPECT_THAT(std::tuple(parameters.SwapEffect, parameters.BackBufferCount, parameters.MultiSampleType),
                testing::FieldsAre(D3DSWAPEFFECT_FLIPEX, 4u, D3DMULTISAMPLE_NONE));
    window.MoveWindow({0, 0, 300, 150});
    EXPECT_TRUE(window.WaitForFrames(3) && window.WaitForSquare());

    // Three frames show that a preset can be built and drawn without stalling the loop; its looks
    // are not checked here.
    for (const CDXPreset& preset : GetPresets()) {
        core.CreateObjects();
        BuildPreset(core, preset.id);
        window.Redraw();
        ASSERT_TRUE(window.WaitForFrames(3)) << preset.name;
    }
}

TEST(Direct3DWindow, InputReachesTheSceneOnlyWhenEnabledAndTheMouseOnlyWhatItHits) {
    SquareWindow window;
    ASSERT_TRUE(window.WaitForSquare());
    // The window is 400 wide, so 100 and 300 lie on either side of its middle. The ray through the
    // first points left and misses the witness, the ray through the second hits it.
    const POINT left = ClientToScreenPoint(window.GetHwnd(), {100, 100});
    const POINT right = ClientToScreenPoint(window.GetHwnd(), {300, 100});
    ClickAt(right);
    TapKey('A');
    EXPECT_THAT(window.witness->inputs, testing::IsEmpty());

    window.EnableInput(true);
    // Must leave no trace: the final list has no left button in it, although input is enabled by
    // now.
    ClickAt(left);
    MoveMouseTo(right);
    PressMouse(MouseButton::Right);
    // The capture lasts from press to release, so that the release arrives even if the mouse has
    // left the window.
    EXPECT_EQ(::GetCapture(), window.GetHwnd());
    ReleaseMouse(MouseButton::Right);
    EXPECT_EQ(::GetCapture(), nullptr);
    TapKey('A');
    using enum DXInput;
    EXPECT_THAT(window.witness->inputs, testing::ElementsAre(RightDown, RightUp, KeyDown, KeyUp));
}

TEST(Direct3DWindow, PauseCyclesTheStatusText) {
    SquareWindow window;
    ASSERT_TRUE(window.WaitForSquare());
    const auto press = [&] {
        window.SendMessage(WM_KEYDOWN, VK_PAUSE);
        // Gives the overlay two frames to take up the new mode before its text is read.
        EXPECT_TRUE(window.WaitForFrames(2));
        const std::wstring text(window.GetCore().GetTextOverlay().GetText());
        return std::string(text.begin(), text.end());
    };
    EXPECT_THAT(press(), testing::AllOf(HasSubstr(" (goal of 60.0)\r\nMilliseconds per draw: "),
                                        testing::EndsWith(" fps at 100%)\r\nExclusive: no; Flip: no")));
    EXPECT_TRUE(window.WaitForShare(kWhite, 0.001));
    Capture::OfClientArea(window.GetHwnd()).Save(L"vis3d_status");
    EXPECT_THAT(press(), testing::MatchesRegex(R"(Texture: \d+x\d+ \(0x\w+\))"));
    EXPECT_EQ(press(), "Anti-aliasing: 4X\r\nAnisotropic filtering: 8X\r\nVertical sync: Yes");
    // The fourth press completes the cycle and leaves no text.
    EXPECT_EQ(press(), "");
}

using Overlay = SceneTest;

TEST_F(Overlay, PictureHelpShowsForTenSecondsToThoseWithoutAPlaylist) {
    FixedClock clock;
    // Each call also updates and draws a frame. Nothing else is visible in this scene, so any
    // pixel that is not black belongs to the help.
    const auto helpShows = [&] { return !FindContent(NextFrame()).IsEmpty(); };
    core.CreateObjects();
    core.ShowPictureHelp();
    EXPECT_FALSE(helpShows());
    core.SetHelpAllowed(true);
    // 9900 ms lie just within the ten seconds; the 200 ms added at the end make 10100 and lie just
    // outside.
    clock.Advance(9900ms);
    EXPECT_TRUE(helpShows());
    EXPECT_THAT(
        std::wstring(core.GetTextOverlay().GetText()),
        testing::StartsWith(L"To display your own images:\r\n  1) Create a playlist named 'Visualization Images'\r\n"));

    core.GetPlaylist().Set({L"own.png"}, 0);
    EXPECT_FALSE(helpShows());
    // Emptied again, so that the last check can fail the help only for its age and not for the
    // playlist.
    core.GetPlaylist().Set({}, 0);
    clock.Advance(200ms);
    EXPECT_FALSE(helpShows());
}

TEST_F(Overlay, IsRenderedAnewAtMostEveryFiftyMilliseconds) {
    FixedClock clock;
    core.SetStatusMode(DXStatusMode::TextureLimits);
    const Capture first = NextFrame();
    core.SetStatusMode(DXStatusMode::DrawSettings);
    // The mode has changed, but after 49 ms the old picture still has to be there, pixel for
    // pixel. Two more make 51, and the new text appears.
    clock.Advance(49ms);
    EXPECT_EQ(NextFrame(), first);
    clock.Advance(2ms);
    EXPECT_NE(NextFrame(), first);
}

}  // namespace
