// Each 3D preset beside an empty scene, without the pacing. "To hand over" is the time to update the scene and queue
// its drawing: the module's own code, with the calls into Direct3D that it makes.

#include <cstdio>

#include "runtime/app/application.h"
#include "support/fixed_seed.h"
#include "ui/core/native/system_wnd.h"
#include "vis3d/core/core.h"
#include "vis3d/host/presets.h"
#include "vis3d/test_music.h"

namespace {

// The fixed window size keeps the number of pixels drawn the same for each preset, so their times
// can be compared.
constexpr NQRect kWindow{0, 0, 640, 360};
constexpr int kFramesPerImpact = 60;
constexpr int kWarmUpSeconds = 16;  // Of scene time: until as many balls die as are born.
constexpr int kMeasuredFrames = 120;

struct Music : IDXCoreDataSource {
    // True on frames 0, 60, 120 and so on, by the count that Measure advances once for each
    // update.
    bool IsImpact(int) override { return frame % kFramesPerImpact == 0; }
    const CDXVisData* GetVisData() override { return &audio; }

    CDXVisData audio = MakeMusic();
    int frame = 0;
};

// Puts an event query behind the work queued so far and polls until the device has reached it. The
// flush flag sends the queued commands off, without which the wait might not end. Only S_FALSE
// means still busy, so an error such as a lost device ends the wait too.
void WaitForDevice(IDirect3DDevice9& device) {
    ComPtr<IDirect3DQuery9> query;
    if (FAILED(device.CreateQuery(D3DQUERYTYPE_EVENT, query.Put())))
        return;
    query->Issue(D3DISSUE_END);
    while (query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE)
        ::Sleep(0);
}

// Sorts its own copy. The list must not be empty. Of an even count it takes the upper middle
// value: of 120 the one at index 60.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void Measure(const wchar_t* name, CDXCore& core, Music& music) {
    for (music.frame = 0; music.frame < kWarmUpSeconds * kGoalFrameRate; ++music.frame)
        core.UpdateScene(kGoalFrameMs);

    std::vector<double> handOverMs, frameMs;
    for (int frame = 0; frame < kMeasuredFrames; ++frame, ++music.frame) {
        NQTimer timer;
        core.UpdateScene(kGoalFrameMs);
        core.RenderScene();
        // The timer is not restarted, so the frame's time below contains this one, plus the
        // presentation and the wait for the device.
        handOverMs.push_back(timer.ElapsedMilliseconds());
        core.Present();
        WaitForDevice(*core.GetDevice());
        frameMs.push_back(timer.ElapsedMilliseconds());
    }
    std::printf("%-24ls %7.1f frames a second %7.2f ms to hand over\n", name, 1000 / Median(frameMs),
                Median(handOverMs));
}

bool MeasureAll() {
    NQSystemWnd window;
    window.Create(0, kPopupWindowClass, L"", WS_POPUP | WS_VISIBLE, kWindow, {});
    Music music;
    CDXCore core;
    if (!core.Initialize(&window)) {
        std::printf("Direct3D did not start: %ls\n", core.GetErrorText().GetString());
        return false;
    }
    core.SetDataSource(music);
    core.SetHelpAllowed(false);
    core.SetCameraMode(CameraMode::SlowLookingIn);

    core.CreateObjects();
    Measure(L"(empty scene)", core, music);
    for (const CDXPreset& preset : GetPresets()) {
        // Seeded anew for each preset, so that its random numbers do not depend on how many the
        // presets before it drew.
        FixRandomSeed(1);
        core.CreateObjects();
        BuildPreset(core, preset.id);
        Measure(preset.name, core, music);
    }
    return true;
}

}  // namespace

int wmain() {
    const HINSTANCE program = ::GetModuleHandleW(nullptr);
    // MeasureAll destroys its window and core as it returns, so they are gone before the detach.
    const bool measured = GetCurrentApp()->DllMain(program, DLL_PROCESS_ATTACH, nullptr) && MeasureAll();
    GetCurrentApp()->DllMain(program, DLL_PROCESS_DETACH, nullptr);
    return measured ? 0 : 1;
}
