/*
 * Checks the geometry of the layout code: placing controls along the edges of a 400 by 300 host,
 * label columns, when a layout pass runs, and where popups go. The fixture gives patches an ideal
 * size and runs a test's lambda as one layout pass, after which the tests read the resulting
 * rectangles in parent coordinates.
 */
#include "ui/core/display/monitor.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/core/recording_windows.h"

class Layout : public OpenWindowTest {
protected:
    Patch* Add(int32_t width, int32_t height) {
        Patch* patch = Patch::AddTo(host);
        patch->SetIdealSize({width, height});
        return patch;
    }
    // The callback is cleared right after the pass because the lambdas capture locals of the test
    // by reference; a later pass must not call one whose locals are gone.
    void LayOut(std::function<void(CLayoutHelper&)> layout) {
        host.layout = std::move(layout);
        host.RecalcLayout();
        host.layout = nullptr;
    }
};

TEST_F(Layout, TakesChildrenOffTheEdges) {
    Patch* top = Add(kNoSize, 30);
    Patch* flat = Add(10, 0);
    Patch* bottom = Add(kNoSize, kNoSize);
    Patch* left = Add(50, 20);
    Patch* right = Add(40, kNoSize);
    Patch* rest = Add(1, 1);
    rest->Hide();

    LayOut([&](CLayoutHelper& helper) {
        host.PlaceTop(top, helper);
        host.PlaceTop(flat, helper);
        host.PlaceBottom(bottom, helper, 0);
        host.PlaceLeft(left, helper, 2, NQVerticalPlace::Top);
        host.PlaceRight(right, helper, kHelperGap);
        host.PlaceFill(rest, helper);
    });

    // The default gap is 8: `top` ends at 30, so the next row starts at 38. The zero-height `flat`
    // uses up neither room nor a gap. `left` is 50 wide with a gap of 2, and `right` starts at 360
    // with a gap of 8, which leaves 52 to 352 for `rest`.
    const int32_t floor = 300 - NQGetStandardControlHeight();
    EXPECT_EQ(top->GetRectInParent(), NQRect(0, 0, 400, 30));
    EXPECT_EQ(flat->GetRectInParent(), NQRect());
    EXPECT_EQ(bottom->GetRectInParent(), NQRect(0, floor, 400, 300));
    EXPECT_EQ(left->GetRectInParent(), NQRect(0, 38, 50, 58));
    EXPECT_EQ(right->GetRectInParent(), NQRect(360, 38, 400, floor));
    EXPECT_EQ(rest->GetRectInParent(), NQRect(52, 38, 352, floor));
    // Being placed makes a control visible again, even one that was hidden beforehand.
    EXPECT_TRUE(rest->IsVisible());
}

TEST_F(Layout, LabelsShareOneColumnAndADeadOneTakesNoRoom) {
    Patch* line = Add(100, 24);
    Patch* list = Add(100, 120);
    Patch* orphan = Add(100, 24);
    Patch* narrow = Add(30, 10);
    Patch* wide = Add(70, 10);
    Patch* doomed = Add(200, 10);
    host.AttachLabel(line, narrow);
    host.AttachLabel(list, wide);
    host.AttachLabel(orphan, doomed);
    host.RemoveControl(doomed);

    LayOut([&](CLayoutHelper& helper) {
        for (Patch* control : {line, list, orphan})
            host.PlaceTop(control, helper, 0);
    });

    // The widest living label sets the column: 70 plus a gap of 8 puts the controls at 78. The
    // removed label of 200 would have widened it, and `orphan` now starts at 0. Beside the 24 high
    // line the label is centred, (24 - 10) / 2 = 7, while beside the tall list it gets the full
    // height.
    EXPECT_EQ(narrow->GetRectInParent(), NQRect(0, 7, 30, 17));
    EXPECT_EQ(wide->GetRectInParent(), NQRect(0, 24, 70, 144));
    EXPECT_EQ(line->GetRectInParent(), NQRect(78, 0, 400, 24));
    EXPECT_EQ(list->GetRectInParent(), NQRect(78, 24, 400, 144));
    EXPECT_EQ(orphan->GetRectInParent(), NQRect(0, 144, 400, 168));
    // The preferred width includes the label column: 100 + 78.
    EXPECT_EQ(host.GetPreferredWidth(line), 178);
}

TEST_F(Layout, HidesWhatAPassDidNotPlace) {
    Patch* placed = Add(10, 10);
    Patch* forgotten = Add(10, 10);
    host.SetHideUnplacedControls(true);

    for (int pass = 0; pass < 2; ++pass)
        LayOut([&](CLayoutHelper& helper) { host.PlaceTop(placed, helper); });

    EXPECT_TRUE(placed->IsVisible() && !forgotten->IsVisible());
}

TEST_F(Layout, AControlIsLaidOutWhenItHasMovedOrAsksForIt) {
    Patch* outer = Patch::AddTo(host);
    Patch* inner = Patch::AddTo(*outer);
    const auto passesAfterMovingTo = [&](const NQRect& bounds) {
        outer->MoveWindow(bounds);
        return outer->GetLayoutCount();
    };

    // An empty rectangle does not start the first pass, but once a pass has run, shrinking to
    // empty counts as a change and gives the third one. Unchanged bounds cause a pass only because
    // `inner` has asked for it.
    EXPECT_EQ(passesAfterMovingTo({5, 5, 5, 5}), 0) << "the first pass waits for a size";
    EXPECT_EQ(passesAfterMovingTo({0, 0, 9, 9}), 1);
    EXPECT_EQ(passesAfterMovingTo({0, 0, 9, 9}), 1);
    inner->SetNeedsLayout();
    EXPECT_EQ(passesAfterMovingTo({0, 0, 9, 9}), 2);
    EXPECT_EQ(passesAfterMovingTo({}), 3);
}

TEST_F(Layout, AFixedSizeLayoutMeasuresWhatItHolds) {
    {
        NQControlsWndFixedSizeLayout layout(host, 200);
        host.PlaceTop(Add(0, 30), layout);
        host.PlaceTop(Add(0, 20), layout);
    }
    // The block has to end first, so that the layout object is gone when the size is read. The
    // height is 30 + 8 + 20, without a gap after the last control.
    EXPECT_EQ(host.GetIdealSize(), (NQSize{216, 58}));
}

TEST(PopupPlacement, FlipsAndStaysInsideTheWorkArea) {
    struct Case {
        NQRect anchor;
        NQSize size;
        int32_t percent;
        NQRect expected;
    };
    // In order: below the anchor; flipped above, as 900 + 300 passes 1000; pushed up to 300
    // because 700 fits on neither side; height cut to 50 percent of the area; right edges aligned,
    // 980 - 300 = 680; and cut to the whole area.
    for (const auto& [anchor, size, percent, expected] : {
             Case{{100, 100, 200, 120}, {150, 300}, 0, {100, 120, 250, 420}},
             Case{{100, 880, 200, 900}, {150, 300}, 0, {100, 580, 250, 880}},
             Case{{100, 380, 200, 400}, {150, 700}, 0, {100, 300, 250, 1000}},
             Case{{100, 100, 200, 120}, {150, 800}, 50, {100, 120, 250, 620}},
             Case{{900, 100, 980, 120}, {300, 50}, 0, {680, 120, 980, 170}},
             Case{{-50, 600, 10, 620}, {5000, 5000}, 0, {0, 0, 1000, 1000}},
         })
        EXPECT_EQ(NQPlacePopupIn({0, 0, 1000, 1000}, anchor, size, percent), expected);

    NQMonitor monitors;
    EXPECT_TRUE(monitors.GetWorkArea().Contains(monitors.PlacePopup({9000, 9000, 9010, 9010}, {200, 200})));
}
