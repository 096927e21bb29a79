// What a list's rows cost: filling grows with their number, while a paint or a hit test visits only the rows in view.
#include <cstdio>
#include <memory>

#include "runtime/app/application.h"
#include "timing.h"
#include "ui/core/paint/controls_wnd.h"
#include "ui/core/paint/gdi_buffer.h"
#include "ui/report/list/list_report_ctrl.h"

namespace {

// Filling is timed as whole rounds on one list and divided by the rows, while painting and hit
// testing are timed on a list that is filled, laid out and scrolled once beforehand. Both use a
// ListWindow, which creates its two-column list in its constructor. wmain prints the cost per row
// at three sizes, then the view costs of a short and a long list with their ratios.
constexpr NQRect kWindowRect{0, 0, 640, 480};
constexpr int32_t kFewRows = 100;
constexpr int32_t kManyRows = 100'000;

class ListWindow : public NQControlsWnd {
public:
    // The window comes first, because the list needs it as parent and takes its size from the
    // client area.
    ListWindow() {
        Create(0, kPopupWindowClass, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kWindowRect, nullptr);
        auto created = std::make_unique<NQListReportCtrl>();
        created->Create(this, GetClientRect());
        list = AdoptControl(std::move(created)).Get();
        list->InsertColumn(0, L"Name", 300);
        list->InsertColumn(1, L"Value", 200);
    }
    ~ListWindow() override { Destroy(); }

    void Fill(int32_t rows) {
        for (int32_t row = 0; row < rows; ++row) {
            // Inserting at the current row count appends, so Fill adds to the rows already there.
            NQReportCtrlItem* item = list->InsertItem(list->GetRowCount(), NQString(row));
            item->SetCellText(L"a value", 1);
        }
    }

    // A plain pointer to the control that AdoptControl took over; nothing here deletes it.
    NQListReportCtrl* list = nullptr;
};

// Each round empties the list first, which costs in proportion to the rows too.
[[nodiscard]] double FillSecondsPerRow(int32_t rows) {
    ListWindow window;
    // Without the emptying, each call would leave the list longer by `rows` and later rounds would
    // measure a larger list. A round of 0.5 s for 100,000 rows comes to 5 microseconds per row.
    return SecondsPerCall([&] {
               window.list->DeleteAllItems();
               window.Fill(rows);
               window.list->RecalcLayout();
               KeepResult(window.list->GetRowCount());
           }) /
           rows;
}

struct ViewCosts {
    double paint = 0;
    double hitTest = 0;
};

[[nodiscard]] ViewCosts MeasureView(int32_t rows) {
    ListWindow window;
    window.Fill(rows);
    window.list->RecalcLayout();
    // Half way down, a long list has rows out of view both above and below, so any cost they add
    // shows up in the timings.
    window.list->SetScrollPosition(kKeepScroll, window.list->GetVerticalScrollMax() / 2, NQScrollMotion::Jump);
    CGDIBuffer buffer;
    buffer.Create(kWindowRect.Width(), kWindowRect.Height());
    const NQRect area = window.list->GetClientRect();
    const NQPoint middle = area.Center();
    ViewCosts costs;
    costs.paint = SecondsPerCall([&] { window.list->Draw(buffer, area, middle); });
    costs.hitTest = SecondsPerCall([&] { KeepResult(window.list->ItemFromPoint(middle)); });
    return costs;
}

}  // namespace

int wmain() {
    if (!GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_ATTACH, nullptr))
        return 1;
    for (const int32_t rows : {1'000, 10'000, kManyRows}) {
        char what[64];
        // The text takes 44 characters with up to six digits, so it fits the buffer.
        std::snprintf(what, sizeof what, "Fill, lay out and empty %6d rows: per row", rows);
        PrintTime(what, FillSecondsPerRow(rows));
    }
    const ViewCosts few = MeasureView(kFewRows);
    const ViewCosts many = MeasureView(kManyRows);
    PrintTime("A paint among 100 rows", few.paint);
    PrintTime("A paint among 100,000 rows", many.paint);
    std::printf("%-56s %9.2f\n", "  ratio", many.paint / few.paint);
    PrintTime("A hit test among 100 rows", few.hitTest);
    PrintTime("A hit test among 100,000 rows", many.hitTest);
    std::printf("%-56s %9.2f\n", "  ratio", many.hitTest / few.hitTest);
    GetCurrentApp()->DllMain(::GetModuleHandleW(nullptr), DLL_PROCESS_DETACH, nullptr);
    return 0;
}
