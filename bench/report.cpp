// What a tree costs by its size: filling it, the first layout, and then a paint and a hit test, which should not grow
// with the rows that are out of view.
#include <cstdio>
#include <memory>

#include "runtime/app/application.h"
#include "timing.h"
#include "ui/core/paint/controls_wnd.h"
#include "ui/report/view/report_ctrl.h"

namespace {

// Measure builds a fresh tree of the given size in a hidden popup, times its filling and first
// layout once each, then scrolls half way down and times repeated paints and hit tests. Its
// results are all in seconds, and wmain compares a small tree with a large one.
constexpr NQRect kWindow{0, 0, 400, 600};

class Host : public NQControlsWnd {
public:
    ~Host() override { Destroy(); }
};

struct Measured {
    double fillPerRow;
    double layout;
    double paint;
    double hitTest;
};

Measured Measure(int32_t rows) {
    Host host;
    host.Create(0, kPopupWindowClass, L"", WS_POPUP, kWindow, nullptr);
    auto owned = std::make_unique<NQReportCtrl>();
    owned->Create(&host, NQRect::OfSize(kWindow.Size()));
    // The host takes over the control, so this reference must not outlive `host`.
    NQReportCtrl& report = *host.AdoptControl(std::move(owned)).Get();

    Measured measured{};
    NQTimer fill;
    for (int32_t i = 0; i < rows; ++i)
        report.AddItem(NQString(L"Row ") + NQString(i));
    // Milliseconds become seconds here, the unit of SecondsPerCall: 50 ms for 100 rows gives
    // 0.0005 s per row.
    measured.fillPerRow = fill.ElapsedMilliseconds() / 1e3 / rows;
    NQTimer layout;
    // Timed by hand, since a repeated call would no longer be a first layout.
    report.RecalcLayout();
    measured.layout = layout.ElapsedMilliseconds() / 1e3;

    report.SetScrollPosition(kKeepScroll, report.GetVerticalScrollMax() / 2, NQScrollMotion::Jump);
    CGDIBuffer buffer;
    buffer.Create(kWindow.Width(), kWindow.Height());
    measured.paint = SecondsPerCall([&] { report.Draw(buffer, NQRect::OfSize(kWindow.Size()), {-1, -1}); });
    int32_t y = 0;
    measured.hitTest = SecondsPerCall([&] {
        // 37 and the height of 600 share no factor, so the calls reach all 600 heights before one
        // repeats: 592 is followed by 629 % 600 = 29.
        y = (y + 37) % kWindow.Height();
        KeepResult(report.ItemFromPoint({100, y}));
    });
    return measured;
}

}  // namespace

int wmain() {
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 1;
    const Measured small = Measure(100);
    const Measured large = Measure(100'000);
    for (const auto& [name, rows] : {std::pair{"100 rows", small}, std::pair{"100,000 rows", large}}) {
        std::printf("%s\n", name);
        PrintTime("  filling, per row", rows.fillPerRow);
        PrintTime("  the first layout", rows.layout);
        PrintTime("  a paint, half way down", rows.paint);
        PrintTime("  a hit test", rows.hitTest);
    }
    // A ratio near 1 means that the cost did not grow with the tree.
    std::printf("100,000 rows against 100: filling %.2f times per row, a paint %.2f times, a hit test %.2f times\n",
                large.fillPerRow / small.fillPerRow, large.paint / small.paint, large.hitTest / small.hitTest);
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
