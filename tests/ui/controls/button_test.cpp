// How a push button fades between its looks, where a skin with a hit mask lets it be clicked, and how one answers
// hovering.

#include "ui/controls/basic/button.h"
#include "ui/controls/controls_fixture.h"

namespace {

// Records each fade that a control asks for, with the look that the control had when the picture was taken.
class FadeRecordingHost : public TestHostWnd {
public:
    struct Fade {
        int32_t milliseconds;
        NQRect rect;
        NQVisualState pictured;
    };

    bool PaintToBuffer(int32_t milliseconds, const NQRect& area) override {
        fades.push_back({milliseconds, area, watched ? watched->GetVisualState() : NQVisualState::Disabled});
        return TestHostWnd::PaintToBuffer(milliseconds, area);
    }

    NQTypedWndPtr<NQButton> watched;
    std::vector<Fade> fades;
};

class Button : public ControlsTest {
protected:
    Button() {
        window.watched = window.AddButton(L"Apply");
        window.layout = [this](CLayoutHelper& helper) { window.PlaceTop(window.watched, helper); };
        window.Open();
        EXPECT_TRUE(PumpUntil([&] { return window.GetLayoutCount() > 0; }));
        window.fades.clear();
    }

    FadeRecordingHost window;
};

}  // namespace

// The picture that fades out is the old look, taken before the new one is drawn: 150 ms into any other look, 250 ms
// back to the normal one.
TEST_F(Button, EachChangeOfLookFadesFromAPictureOfTheOldOne) {
    NQButton& button = *window.watched;
    const NQRect place = window.ScreenToClientRect(button.GetWindowRect());
    const auto hover = [&] {
        MoveMouseTo(Middle(button));
        ASSERT_TRUE(PumpUntil([&] { return button.GetVisualState() == NQVisualState::Hot; }));
    };
    hover();
    MoveMouseTo({0, 0});
    ASSERT_TRUE(PumpUntil([&] { return button.GetVisualState() == NQVisualState::Normal; }));
    hover();
    PressMouse();
    ASSERT_EQ(button.GetVisualState(), NQVisualState::Pressed);
    ReleaseMouse();
    ASSERT_EQ(button.GetVisualState(), NQVisualState::Hot);
    button.Enable(false);
    button.UpdateHotState(button.GetClientRect().Center());
    ASSERT_EQ(button.GetVisualState(), NQVisualState::Disabled);

    std::vector<std::pair<int32_t, NQVisualState>> seen;
    for (const auto& [milliseconds, rect, pictured] : window.fades) {
        EXPECT_EQ(rect, place);
        seen.emplace_back(milliseconds, pictured);
    }
    using enum NQVisualState;
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, NQVisualState>>{
                        {150, Normal}, {250, Hot}, {150, Normal}, {150, Hot}, {150, Pressed}, {150, Hot}}));
}

// With a fifth frame in its skin part, a button takes clicks only where that frame is opaque enough. The check box
// part has eight frames, and its fifth is a small box in the middle.
TEST_F(Button, AFifthFrameIsAHitMask) {
    NQButton& button = *window.watched;
    const NQRect client = button.GetClientRect();
    const NQPoint middle = client.Center();
    const NQPoint corner = client.TopLeft() + NQPoint(1, 1);
    EXPECT_TRUE(button.HitTestClient(middle, NQHitPurpose::Press));
    EXPECT_TRUE(button.HitTestClient(corner, NQHitPurpose::Press)) << "four frames: the rectangle decides";

    button.SetSkinElement(L"CheckBox");
    EXPECT_TRUE(button.HitTestClient(middle, NQHitPurpose::Press));
    EXPECT_FALSE(button.HitTestClient(corner, NQHitPurpose::Press));
    EXPECT_FALSE(button.HitTestClient({middle.x - client.Width() / 2 + 2, middle.y}, NQHitPurpose::Press));
}

// Such a button opens something as soon as the mouse rests on it; a click only makes that happen at once.
TEST_F(Button, OneThatActivatesOnHoverAnswersARestAndAClickWithItsHover) {
    NQButton& button = *window.watched;
    button.SetActivateOnHover(true);
    CallbackLog log;
    log.Listen(button, {NQButton::kClicked, NQButton::kHovered});

    // Off the middle: the toolkit does not hover again where the last press was, and other tests press there.
    const POINT rest{Middle(button).x - 2, Middle(button).y};
    MoveMouseTo(rest);
    ASSERT_TRUE(PumpUntil([&] { return log.Count(NQButton::kHovered) == 1; }));
    ClickAt(rest);
    ASSERT_TRUE(PumpUntil([&] { return log.Count(NQButton::kHovered) == 2; }));
    PumpMessages();
    EXPECT_EQ(log.Take(), (std::vector<uint32_t>{NQButton::kHovered, NQButton::kHovered}));
}
