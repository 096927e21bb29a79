/*
 * Checks what ends up as pixels, and when: clipping, backgrounds shown through child windows,
 * fades, soft edges, parts drawn without a skin, fonts, and the timing of the redraw thread.
 * Pictures are taken either by painting a window or from the screen, and the tests count pixels of
 * a colour in them. Painting to the screen is not immediate, so those checks pump messages until
 * the count is right.
 */
#include "core/xml/property_map.h"
#include "support/fixed_clock.h"
#include "support/heap/checked_heap.h"
#include "ui/core/native/redraw_thread.h"
#include "ui/core/paint/animation_helper.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/core/paint/soft_edges.h"
#include "ui/core/recording_windows.h"

using namespace std::chrono_literals;

class Painting : public OpenWindowTest {
protected:
    // Waits for an exact pixel count, so a count of 0 waits for the colour to disappear.
    [[nodiscard]] bool ScreenShows(uint32_t color, int pixels) {
        return PumpUntil([&] { return Capture::OfClientArea(host.GetHwnd()).Count(color) == pixels; });
    }
};

TEST_F(Painting, NestedControlsAreClippedByEveryAncestor) {
    Patch* outer = Patch::AddTo(host, {10, 20, 110, 120}, kRed);
    Patch* inner = Patch::AddTo(*outer, {80, 70, 300, 300}, kGreen);
    Patch::AddTo(*inner, {-50, -50, 5, 5}, kBlue);

    const Capture picture = PaintedPicture(host);

    // In `outer`, `inner` starts at 80, 70 and is cut to 20 by 30 by the 100 by 100 parent. The
    // blue patch keeps only the 5 by 5 corner inside `inner`, which lies at 10 + 80, 20 + 70 in
    // the host, the point sampled below.
    EXPECT_EQ(picture.Count(kBlue), 5 * 5);
    EXPECT_EQ(picture.Count(kGreen), 20 * 30 - 5 * 5);
    EXPECT_EQ(picture.Count(kRed), 100 * 100 - 20 * 30);
    EXPECT_EQ(picture.At(90, 90), kBlue);
}

TEST_F(Painting, AHiddenControlLeavesTheScreen) {
    Patch* patch = Patch::AddTo(host, {10, 10, 60, 60}, kRed);
    ASSERT_TRUE(ScreenShows(kRed, 50 * 50));
    patch->Hide();
    EXPECT_TRUE(ScreenShows(kRed, 0));
    patch->Show(SW_SHOWNORMAL);
    EXPECT_FALSE(patch->IsVisible());
}

TEST_F(Painting, AChildWindowShowsWhatItsParentHasBeneathIt) {
    Patch::AddTo(host, {0, 0, 100, 100}, kRed);
    TestHostWnd child;
    child.CreateChild(&host);
    child.MoveWindow({80, 70, 180, 170});

    // The child paints nothing red itself. Its overlap with the host's patch is 80 to 100 by 70 to
    // 100, and the full red square on screen shows that the two windows join without a seam.
    EXPECT_EQ(PaintedPicture(child).Count(kRed), 20 * 30);
    EXPECT_TRUE(ScreenShows(kRed, 100 * 100));
    EXPECT_EQ(host.SendMessage(kMessagePrint, 0), 0);
}

TEST_F(Painting, AFadeGoesFromTheOldLookToTheNew) {
    FixedClock clock;
    Patch* patch = Patch::AddTo(host, {10, 10, 60, 60}, kRed);
    patch->PaintToBuffer(400);
    // `PaintToBuffer` has to come before the change, as it keeps the look that the fade starts
    // from.
    patch->SetColor(kBlue);
    EXPECT_EQ(PaintedPicture(*patch).At(0, 0), kRed);

    clock.Advance(100ms);
    const uint32_t halfway = PaintedPicture(*patch).At(49, 49);
    // The colours are evenly mixed after 100 of the 400 ms, so the blend does not run evenly with
    // time.
    EXPECT_NEAR(halfway >> 16, 127, 2);
    EXPECT_NEAR(halfway & 0xFF, 128, 2);

    clock.Advance(300ms);
    EXPECT_TRUE(ScreenShows(kBlue, 50 * 50));
    PumpFor(100ms);
    // Nothing is left to stop: a finished fade must not leave its timer running.
    EXPECT_FALSE(host.KillTimer(kTimerFade));
}

// Every frame of an animation comes this way, and wrappers are made for a foreign parent at every turn.
TEST_F(Painting, AFrameAllocatesNothingAndNeitherDoesAWrapper) {
    Patch* outer = Patch::AddTo(host, {10, 10, 200, 200}, kRed);
    Patch::AddTo(*outer, {10, 10, 100, 100}, kGreen);
    // The first frame may allocate what later ones reuse, so it is drawn before counting starts.
    host.Redraw(NQWhen::Now);
    size_t before = CountHeapAllocations();
    for (int frame = 0; frame < 3; ++frame)
        host.Redraw(NQWhen::Now);
    EXPECT_EQ(CountHeapAllocations(), before);

    const UniqueWindow foreign = CreateForeignWindow();
    before = CountHeapAllocations();
    { const NQBasicWnd wrapper(foreign.Get()); }
    EXPECT_EQ(CountHeapAllocations(), before);
}

TEST_F(Painting, ATopLevelWindowHasNoParentToShowAndFallsBackOnlyWhenAsked) {
    struct Backed : TestHostWnd {
        bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint&) override {
            buffer->FillRect(area, NQSwapRedBlue(kRed));
            for (int pass = 0; pass < 2; ++pass)  // The second one comes from the cache.
                painted |= DrawParentBackground(buffer, {0, 0, 50, 50}, fallBack);
            return true;
        }
        bool fallBack = false;
        bool painted = false;
    } window;
    window.Open({100, 100, 300, 300});
    CGDIBuffer dialog;
    ASSERT_TRUE(dialog.Create(50, 50));
    // Reference picture for the fallback: the pixel compared below is taken from here and not from
    // a fixed colour.
    NQDrawDialogBackground(dialog, {0, 0, 50, 50});

    EXPECT_EQ(PaintedPicture(window).Count(kRed), 200 * 200);
    window.fallBack = true;
    const Capture fallenBack = PaintedPicture(window);
    EXPECT_EQ(fallenBack.Count(kRed), 200 * 200 - 50 * 50);
    EXPECT_EQ(fallenBack.At(25, 25), dialog->GetPixel(25, 25) & kColorMask);
    // Even when the fallback has been drawn, the call returns false, because no parent's
    // background was shown.
    EXPECT_FALSE(window.painted);
}

TEST_F(Painting, AnIdleWindowLetsGoOfItsBufferAndPaintsAgain) {
    Patch::AddTo(host, {0, 0, 10, 10}, kRed);
    host.Redraw(NQWhen::Now);
    ASSERT_TRUE(host.GetDrawBuffer().GetSurface());

    // No redraw is requested while waiting, so the buffer has to be released through idleness
    // alone. The next paint must then create it again.
    EXPECT_TRUE(PumpUntil([&] { return !host.GetDrawBuffer().GetSurface(); }));
    EXPECT_EQ(PaintedPicture(host).Count(kRed), 100);
}

TEST_F(Painting, SoftEdgesFadeContentIntoTheBackground) {
    CGDIBuffer buffer;
    ASSERT_TRUE(buffer.Create(20, 50));
    // With this origin the area's row 0 is row 10 of the bitmap. After the origin is reset, the
    // samples have to add that 10 themselves.
    buffer->SetOrigin({0, 10});
    buffer->Fill(kColorBlack);
    const NQRect area{0, 0, 20, 40};
    NQSoftEdges edges;

    // The second rectangle starts 4 below the top of the area, and no edge is kept for it.
    edges.Draw(buffer.GetSurface(), area, {0, 4, 20, 40}, NQSoftEdges::kTop);
    EXPECT_EQ(edges.GetCount(), 0);
    // The order matters: the edges are taken from the black background before the white content
    // covers it, and `DrawBack` then blends them over the content. Row 4 is fully white again, so
    // the fade ends within four rows.
    edges.Draw(buffer.GetSurface(), area, area, NQSoftEdges::kTop | NQSoftEdges::kBottom);
    buffer->FillRect(area, kColorWhite);
    edges.DrawBack(*buffer.GetSurface());

    buffer->SetOrigin({});
    const auto brightness = [&](int y) { return buffer->GetPixel(5, 10 + y) & 0xFF; };
    EXPECT_LT(brightness(0), brightness(3));
    EXPECT_LT(brightness(39), brightness(36));
    EXPECT_EQ(brightness(4), 255u);
}

TEST_F(Painting, APartThatTheSkinLacksIsDrawnInFlatColours) {
    CGDIBuffer buffer;
    ASSERT_TRUE(buffer.Create(4, 4));
    const NQPartColors colors{.background = 0x000000, .selection = 0x0000FF, .marked = 0x00FF00, .disabled = 0x808080};
    // The part colours have red in the low byte and the pixels have it in the high one, so the
    // selection 0x0000FF reads back as `kRed`. Disabled wins over highlighted, and marked with
    // highlighted gives about half the selection colour. The empty state leaves the white
    // untouched and still returns true.
    for (const auto& [state, expected] : std::initializer_list<std::pair<NQPartState, uint32_t>>{
             {{}, 0xFFFFFF},
             {{.fillFirst = true}, 0x000000},
             {{.marked = true}, kGreen},
             {{.highlighted = true, .marked = true}, 0x7D0000},
             {{.highlighted = true, .pressed = true}, kRed},
             {{.highlighted = true, .disabled = true}, 0x808080},
         }) {
        buffer->Fill(kColorWhite);
        EXPECT_TRUE(NQDrawSkinPart(buffer.GetSurface(), {0, 0, 4, 4}, {L"List", L"No Such Part"}, state, colors));
        EXPECT_EQ(buffer->GetPixel(1, 1) & kColorMask, expected);
    }
}

TEST(FontDescriptor, SurvivesAPropertyMapAndKeepsWhatTheMapLacks) {
    NQFontDescriptor saved;
    saved.height = 21.5;
    saved.typeName = L"Arial";
    NQPropertyMap map;
    saved.Serialize(false, map);
    // Any number other than 0 should count as italic, so 2 is used instead of 1.
    map.SetInt(L"Italic", 2);
    // This entry holds no usable weight, so `loaded` must keep the bold one it was given
    // beforehand.
    map.SetString(L"Weight", {}, true);

    NQFontDescriptor loaded;
    loaded.weight = NQFontSpec::kBoldWeight;
    loaded.Serialize(true, map);
    const NQFontDescriptor made = NQFontDescriptor::Of(loaded.CreateFont().Get());

    EXPECT_EQ(loaded.height, 21.5);
    EXPECT_TRUE(made.italic);
    EXPECT_EQ(made.typeName, L"Arial");
    EXPECT_EQ(made.weight, NQFontSpec::kBoldWeight);
}

TEST(RedrawThread, RestsForWhatIsLeftOfAFrameButNeverUnderFiveMilliseconds) {
    // In whole milliseconds a frame at 60 a second lasts 1000 / 60 = 16. After 10 there are 6
    // left; after 12 the remaining 4 are raised to 5. A negative rate is treated as one frame a
    // second.
    EXPECT_EQ(NQRedrawThread::GetRestMs(60, 10), 6);
    EXPECT_EQ(NQRedrawThread::GetRestMs(60, 12), 5);
    EXPECT_EQ(NQRedrawThread::GetRestMs(60, 1000), 5);
    EXPECT_EQ(NQRedrawThread::GetRestMs(-3, 0), 1000);
}

// At 60 frames a second the interval is 16,666,666 ns and a quarter of it is made up.
TEST(RedrawThread, KeepsToItsScheduleUnlessAFrameHasOverrun) {
    constexpr uint64_t kStart = 1'000'000'000;
    constexpr uint64_t kScheduled = kStart + 16'666'666;
    // A marker for the table: such a case expects the schedule to start again from its own `now`.
    constexpr uint64_t kRestarted = 0;
    struct Case {
        const char* name;
        uint64_t now;
        uint64_t next;
    };
    for (const auto& [name, now, next] : {
             Case{"on time", kScheduled, kScheduled},
             Case{"a rest that ended late", kScheduled + 900'000, kScheduled},
             Case{"a rest that ended early", kScheduled - 1'000'000, kScheduled},
             Case{"as late as is made up", kScheduled + 4'166'666, kScheduled},
             Case{"a frame that overran", kScheduled + 4'200'000, kRestarted},
             Case{"a paint that never came", kStart + 1'005'000'000, kRestarted},
             Case{"a clock that stands still", kStart, kRestarted},
         }) {
        EXPECT_EQ(NQRedrawThread::GetNextFrameStart(kStart, 60, now), next == kRestarted ? now : next) << name;
    }
    // A rate of 0 also means one frame a second. Being 100 ms late is within the quarter of 250
    // ms, so the schedule is kept.
    EXPECT_EQ(NQRedrawThread::GetNextFrameStart(kStart, 0, kStart + 1'100'000'000), kStart + 1'000'000'000);
}

TEST_F(Painting, TheRedrawThreadWaitsForEachFrame) {
    struct Animation : NQControlWnd {
        bool Draw(CGDIBuffer&, const NQRect&, const NQPoint&) override {
            // The first 19 frames are acknowledged and the 20th is not, after which the thread has
            // to wait for an answer that does not come.
            if (++frames < 20)
                thread.SignalPaintDone();
            return true;
        }
        int frames = 0;
        NQRedrawThread thread;
    } animation;
    animation.Create(&host);
    host.AddControl(&animation, NQOwnership::Borrowed);
    animation.MoveWindow({0, 0, 50, 50});

    animation.thread.Start(60, &animation);
    ASSERT_TRUE(PumpUntil([&] { return animation.frames >= 20; }, 10s));
    const NQTimer unanswered;
    PumpFor(300ms);

    // An unanswered thread may paint about once a second. The time really elapsed is used because
    // pumping can take longer than the 300 ms asked for.
    EXPECT_LE(animation.frames, 21 + NQTimer(unanswered).ElapsedMilliseconds() / 1000);
}
