// How many milliseconds each shipped script takes to paint a full-HD window, to the player's music, and to switch to;
// and the frame rate that it holds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "base/unique_handle.h"
#include "common/this_module.h"
#include "player/audio/playback.h"
#include "player/music/demo_tracks.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"

namespace {

constexpr wchar_t kName[] = L"Visualizations";
constexpr SIZE kWindow = {1920, 1080};
constexpr int kFrames = 150;
constexpr int kPacedFrames = 90;
constexpr double kFrameSeconds = 1.0 / 60;

struct Setup {
    int quality;
    int drawMethod;
    const char* title;
};

constexpr Setup kSetups[] = {
    {3, 1, "Quality 3, DirectDraw"},
    {3, 0, "Quality 3, GDI"},
    {5, 1, "Quality 5, DirectDraw"},
};

template <typename Work>
double Milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void PaintNow(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Leaves the painting to the visualization's own redraw thread for a while.
double PacedFramesPerSecond(double& musicTime) {
    int paints = 0;
    const double elapsedMs = Milliseconds([&] {
        for (MSG message; paints<kPacedFrames&& ::GetMessageW(&message, nullptr, 0, 0)> 0;) {
            if (message.message == WM_PAINT) {
                ++paints;
                musicTime += kFrameSeconds;
            }
            ::DispatchMessageW(&message);
        }
    });
    return paints * 1000 / elapsedMs;
}

// A switch lasts until the new script's first frame is on the screen.
void MeasureScript(INQVisualization& visualization, HWND window, const std::wstring& mode, double& musicTime) {
    const double switchMs = Milliseconds([&] {
        visualization.SetProperty(kPropertyCurrentMode, mode.c_str());
        PaintNow(window);
    });
    std::vector<double> frameMs(kFrames);
    for (double& time : frameMs) {
        musicTime += kFrameSeconds;
        time = Milliseconds([&] { PaintNow(window); });
    }
    std::ranges::sort(frameMs);
    std::printf("  %-28s %8.1f %8.1f %8.1f %8.1f\n", ToUtf8(mode).c_str(), frameMs[kFrames / 2], frameMs.back(),
                switchMs, PacedFramesPerSecond(musicTime));
}

void ApplySetup(INQTools& tools, const Setup& setup) {
    const std::wstring path = std::wstring(kDisplayPluginsKey) + L"\\" + kName;
    const NQOwned<INQSettingsKey> settings(tools.OpenSettingsKey(path.c_str(), NQCreate::No));
    settings->SetInt(L"Display Quality", setup.quality);
    settings->SetInt(L"Draw Method", setup.drawMethod);
}

}  // namespace

int wmain() {
    InstalledModules modules;
    if (std::wstring error; !modules.Load(error)) {
        std::fprintf(stderr, "%s\n", ToUtf8(error).c_str());
        return 1;
    }
    double musicTime = 0;
    Playback playback(MakeDemoTracks(ThisModuleFolder()), [&] { return musicTime; });
    HostFactory factory(playback, &modules.Images());
    const UniqueWindow parent(::CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWindow.cx,
                                              kWindow.cy, nullptr, nullptr, nullptr, nullptr));

    for (const Setup& setup : kSetups) {
        ApplySetup(modules.Tools(), setup);
        const NQOwned<INQVisualization> visualization = modules.CreateVisualization(kName, &factory);
        const HWND window = visualization->Create(parent.Get(), 0);
        ::MoveWindow(window, 0, 0, kWindow.cx, kWindow.cy, TRUE);
        PaintNow(window);

        std::printf("%-30s %8s %8s %8s %8s\n", setup.title, "median", "worst", "switch", "fps");
        for (const std::wstring& mode : ListModes(*visualization)) {
            if (!mode.ends_with(L"Cycle All"))
                MeasureScript(*visualization, window, mode, musicTime);
        }
    }
    return 0;
}
