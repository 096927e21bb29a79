// How steady the redraw thread's frame rate is, and what it costs the processor when there is nothing to draw.
#include <cstdio>

#include "runtime/app/application.h"
#include "runtime/app/tools.h"
#include "ui/core/native/redraw_thread.h"
#include "ui/core/native/system_wnd.h"

namespace {

// An empty window is repainted at a requested rate, and its paints and the processor time of the
// whole process are set against the time that passed. The redraw thread sets the pace, the message
// loop in Report delivers the paints, and OnPaint counts each one and signals the thread that it
// is done.
constexpr double kRunMs = 3000;

class EmptyAnimation : public NQSystemWnd {
public:
    // The thread was started with a pointer to this window, so it stops before the window is
    // destroyed.
    ~EmptyAnimation() override {
        thread.Stop();
        Destroy();
    }

    void OnPaint(HDC, const NQRect&) override {
        ++frames;
        thread.SignalPaintDone();
    }

    NQRedrawThread thread;
    int frames = 0;
};

double ProcessorMs() {
    FILETIME unused, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &unused, &unused, &kernel, &user);
    // FILETIME counts 100 ns units in two halves, so 30,000,000 units become 3000 ms.
    const auto toMs = [](const FILETIME& time) {
        return (uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime) / 1e4;
    };
    return toMs(kernel) + toMs(user);
}

void Report(float framesPerSecond) {
    EmptyAnimation window;
    window.Create(0, kPopupWindowClass, L"", WS_POPUP | WS_VISIBLE, {0, 0, 640, 360}, nullptr);
    const double processorBefore = ProcessorMs();
    NQTimer run;
    window.thread.Start(framesPerSecond, &window);
    for (MSG message; run.ElapsedMilliseconds() < kRunMs && GetMessagePump()->PumpOne(&message);) {
    }
    // Read again because the loop can overrun while pumping, or end early when PumpOne returns
    // false.
    const double elapsedMs = run.ElapsedMilliseconds();
    std::printf("Asked for %2.0f frames a second: %5.1f, at %.1f %% of one processor\n", framesPerSecond,
                window.frames * 1000 / elapsedMs, (ProcessorMs() - processorBefore) * 100 / elapsedMs);
}

}  // namespace

int wmain() {
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 1;
    Report(30);
    Report(60);
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
