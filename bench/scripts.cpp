// How many milliseconds each shipped script takes to paint a full-HD window, to the player's music, and to switch to;
// the frame rate that it holds, and the median paint at that pace; and where a paint's time goes. The median and the
// worst paint are of paints one right after the other, each of which may wait for the one before to reach the screen.
//
// The 2D visualization runs in this program, built from the module's own libraries, so that it can be watched.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "base/unique_handle.h"
#include "common/text.h"
#include "common/this_module.h"
#include "player/audio/playback.h"
#include "player/music/demo_tracks.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"
#include "plugin/host2d/host_2d.h"
#include "runtime/app/application.h"
#include "runtime/app/settings.h"
#include "runtime/app/statics.h"
#include "vis2d/paint_steps.h"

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
    {5, 0, "Quality 5, GDI"},
};

using Clock = std::chrono::steady_clock;

template <typename Work>
double Milliseconds(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Adds up the time of each step, without the steps within it, in the order in which the steps first came.
class StepTimes final : public IPaintStepWatcher {
public:
    void OnStepBegin(const wchar_t* name) override { m_open.push_back({name, Clock::now(), 0}); }

    void OnStepEnd() override {
        const OpenStep step = m_open.back();
        m_open.pop_back();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - step.start).count();
        Total(step.name) += ms - step.innerMs;
        if (!m_open.empty())
            m_open.back().innerMs += ms;
    }

    // Each step's milliseconds per paint, and what the paints took besides.
    void Print(int paints, double paintMs) const {
        std::string line;
        double stepsMs = 0;
        for (const auto& [name, ms] : m_totals) {
            stepsMs += ms;
            line += Format(ToUtf8(name), ms / paints);
        }
        std::printf("      %s%s\n", line.c_str(), Format("the rest", (paintMs - stepsMs) / paints).c_str());
    }

private:
    struct OpenStep {
        const wchar_t* name;
        Clock::time_point start;
        double innerMs;
    };

    static std::string Format(const std::string& name, double ms) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.2f  ", name.c_str(), ms);
        return text;
    }

    double& Total(const std::wstring& name) {
        const auto found = std::ranges::find(m_totals, name, &std::pair<std::wstring, double>::first);
        return found != m_totals.end() ? found->second : m_totals.emplace_back(name, 0).second;
    }

    std::vector<OpenStep> m_open;
    std::vector<std::pair<std::wstring, double>> m_totals;
};

void PaintNow(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

struct PacedPaints {
    double framesPerSecond;
    double medianMs;  // Of a paint, while the frames come at the redraw thread's pace.
};

// Leaves the painting to the visualization's own redraw thread for a while.
PacedPaints MeasurePacedPaints(double& musicTime) {
    std::vector<double> paintMs;
    const double elapsedMs = Milliseconds([&] {
        for (MSG message; paintMs.size() < kPacedFrames && ::GetMessageW(&message, nullptr, 0, 0) > 0;) {
            if (message.message != WM_PAINT) {
                ::DispatchMessageW(&message);
                continue;
            }
            musicTime += kFrameSeconds;
            paintMs.push_back(Milliseconds([&] { ::DispatchMessageW(&message); }));
        }
    });
    std::ranges::sort(paintMs);
    return {paintMs.size() * 1000 / elapsedMs, paintMs[paintMs.size() / 2]};
}

// A switch lasts until the new script's first frame is on the screen.
void MeasureScript(INQVisualization& visualization, HWND window, const std::wstring& mode, double& musicTime) {
    const double switchMs = Milliseconds([&] {
        visualization.SetProperty(kPropertyCurrentMode, mode.c_str());
        PaintNow(window);
    });
    std::vector<double> frameMs(kFrames);
    StepTimes steps;
    WatchPaintSteps(&steps);
    for (double& time : frameMs) {
        musicTime += kFrameSeconds;
        time = Milliseconds([&] { PaintNow(window); });
    }
    WatchPaintSteps(nullptr);
    double totalMs = 0;
    for (const double time : frameMs)
        totalMs += time;
    std::ranges::sort(frameMs);
    const PacedPaints paced = MeasurePacedPaints(musicTime);
    std::printf("  %-28s %8.1f %8.1f %8.1f %8.1f %8.1f\n", ToUtf8(mode).c_str(), frameMs[kFrames / 2], frameMs.back(),
                switchMs, paced.framesPerSecond, paced.medianMs);
    steps.Print(kFrames, totalMs);
}

void ApplySetup(const Setup& setup) {
    NQSettingsKey settings = OpenSettingsKey(GetVisualizationKeyPath(kName), NQCreate::IfMissing);
    settings.SetInt(L"Display Quality", setup.quality);
    settings.SetInt(L"Draw Method", setup.drawMethod);
}

void MeasureSetups(HostFactory& factory, double& musicTime) {
    const UniqueWindow parent(::CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWindow.cx,
                                              kWindow.cy, nullptr, nullptr, nullptr, nullptr));
    for (const Setup& setup : kSetups) {
        ApplySetup(setup);
        C2DVisualizations visualization(&factory);
        const HWND window = visualization.Create(parent.Get(), 0);
        ::MoveWindow(window, 0, 0, kWindow.cx, kWindow.cy, TRUE);
        PaintNow(window);

        std::printf("%-30s %8s %8s %8s %8s %8s\n", setup.title, "median", "worst", "switch", "fps", "paced");
        std::printf("      then each step's mean milliseconds per paint\n");
        for (const std::wstring& mode : ListModes(visualization)) {
            if (!mode.ends_with(L"Cycle All"))
                MeasureScript(visualization, window, mode, musicTime);
        }
    }
}

}  // namespace

int wmain() {
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr)) {
        std::fprintf(stderr, "The tools module is missing or does not start.\n");
        return 1;
    }
    double musicTime = 0;
    {
        Playback playback(MakeDemoTracks(ThisModuleFolder()), [&] { return musicTime; });
        g_modules.LoadImageModule();
        HostFactory factory(playback, g_modules.GetImageApp());
        MeasureSetups(factory, musicTime);
    }
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
