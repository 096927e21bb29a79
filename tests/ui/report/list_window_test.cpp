// A long list under its header, worked by real input from end to end.
#include <chrono>

#include "support/toolkit.h"
#include "ui/report/list/list_report_ctrl.h"

using namespace std::chrono_literals;

namespace {

constexpr int32_t kRows = 2000;

class ListWindow : public ToolkitTest {
protected:
    ListWindow() {
        host.Open({100, 100, 520, 420});
        auto control = std::make_unique<NQListReportCtrl>();
        control->Create(&host, {10, 10, 410, 310});
        list = host.AdoptControl(std::move(control)).Get();
        list->InsertColumn(0, NQString(L"Effect"), 170);
        list->InsertColumn(1, NQString(L"Layer"), 120);
        for (int32_t i = 0; i < kRows; ++i) {
            NQReportCtrlItem* row = list->InsertItem(kRows, NQString(L"Effect ") + NQString(i));
            row->SetCellText(NQString(L"Layer ") + NQString(i % 7), 1);
        }
    }

    // On the screen, near the right end of a row's second cell, beside its text.
    POINT BesideText(int32_t ordinal) {
        // The columns end 170 + 120 = 290 pixels into the row, so 280 is still inside the second
        // cell but past its short text.
        const NQRect row = list->GetRowRect(ordinal);
        return list->ClientToScreen({row.left + 280, (row.top + row.bottom) / 2});
    }
    POINT OnText(int32_t ordinal) {
        const NQRect row = list->GetRowRect(ordinal);
        return list->ClientToScreen({row.left + 20, (row.top + row.bottom) / 2});
    }

    TestHostWnd host;
    NQListReportCtrl* list = nullptr;
};

}  // namespace

TEST_F(ListWindow, SelectsScrollsAndLassoesByRealInput) {
    ClickAt(OnText(2));
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemByOrdinal(2)->IsSelected(); }));

    MoveMouseTo(OnText(4));
    TurnWheel(-2);
    // The scroll position is the target as soon as the wheel has turned; the displayed one catches
    // up during the animation, and the row points used below only hold once it has stopped.
    const int32_t target = list->GetScrollPosition().y;
    EXPECT_GT(target, 0);
    ASSERT_TRUE(PumpUntil([&] { return !list->IsAnimating(); }));
    EXPECT_EQ(list->GetDisplayedScroll().y, target);

    const int32_t first = list->GetVisibleRange()->firstOrdinal + 2;
    MoveMouseTo(BesideText(first));
    // The drag starts beside the text and goes on over three more rows, so the band takes in 4:
    // first to first + 3.
    PressMouse(MouseButton::Right);
    MoveMouseTo(BesideText(first + 1));
    MoveMouseTo(BesideText(first + 3));
    EXPECT_TRUE(PumpUntil([&] { return list->IsLassoActive(); }));
    ReleaseMouse(MouseButton::Right);
    ASSERT_TRUE(PumpUntil([&] { return !list->IsLassoActive(); }));
    const NQItemArray lassoed = list->GetSelectedItems();
    ASSERT_EQ(lassoed.GetCount(), 4);
    EXPECT_EQ(lassoed[0]->GetOrdinal(), first);
    TapKey(VK_ESCAPE);

    const Capture picture = PaintedPicture(*list);
    picture.Save(L"report_list_window");
    // The theme and the capture hold red and blue in opposite order, hence the swap before the
    // background's pixels are counted.
    EXPECT_GT(picture.Count(NQSwapRedBlue(list->GetTheme().colors.background)), 0);
}

TEST_F(ListWindow, ClosingTheListInTheMiddleOfAScrollIsSafe) {
    list->SetScrollPosition(kKeepScroll, 20000);
    ASSERT_TRUE(list->IsAnimating());
    PumpFor(50ms);
    // The host goes while the scroll is under way, and the messages pumped afterwards give a late
    // animation step its chance to reach the closed list. The list belonged to the host, so
    // nothing may use the pointer from here on.
    host.Destroy();
    PumpFor(100ms);
    EXPECT_EQ(host.GetControlCount(), 0);
}
