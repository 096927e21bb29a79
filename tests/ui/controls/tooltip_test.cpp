// When tooltips show, and when they keep away.

#include "runtime/app/settings.h"
#include "ui/controls/basic/button.h"
#include "ui/controls/controls_fixture.h"

namespace {

class Tooltip : public ControlsTest {
protected:
    Tooltip() {
        button = host.AddButton(L"Randomize");
        button->SetTooltipText(L"Picks another preset");
        host.layout = [this](CLayoutHelper& helper) { host.PlaceTop(button, helper); };
        OpenHost();
    }
    ~Tooltip() override { OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).DeleteValue(kSetting); }

    [[nodiscard]] static bool IsShowing() {
        const HWND tooltip = ::FindWindowW(L"Talvex Tooltip Class", nullptr);
        return tooltip && ::IsWindowVisible(tooltip);
    }
    void HoverOverButton() {
        MoveMouseTo({0, 0});
        ASSERT_TRUE(PumpUntil([] { return !IsShowing(); }));
        const POINT middle = Middle(*button);
        MoveMouseTo({middle.x - 1, middle.y});
        MoveMouseTo(middle);
    }

    static constexpr wchar_t kSetting[] = L"View - Tool Tips";
    NQTypedWndPtr<NQButton> button;
};

}  // namespace

TEST_F(Tooltip, FollowsTheUsersSetting) {
    for (const auto& [value, shows] :
         std::initializer_list<std::pair<int32_t, bool>>{{1, true}, {0, false}, {2, true}, {3, false}}) {
        OpenSettingsKey(kPropertiesKey, NQCreate::IfMissing).SetInt(kSetting, value);
        HoverOverButton();
        if (shows)
            EXPECT_TRUE(PumpUntil(IsShowing)) << value;
        else
            EXPECT_FALSE(PumpUntil(IsShowing, std::chrono::milliseconds(1500))) << value;
    }
}

TEST_F(Tooltip, StaysWithinItsHoverRectangleAndGoesBeyondIt) {
    HoverOverButton();
    ASSERT_TRUE(PumpUntil(IsShowing));
    const POINT armed = Middle(*button);
    MoveMouseTo({armed.x + 59, armed.y});
    PumpFor(std::chrono::milliseconds(150));
    EXPECT_TRUE(IsShowing()) << "59 pixels to the right is still inside";
    MoveMouseTo({armed.x + 61, armed.y});
    EXPECT_TRUE(PumpUntil([] { return !IsShowing(); }));
}

TEST_F(Tooltip, StaysWhereItShowedWhileTheCursorMovesUntilItsTextChanges) {
    HoverOverButton();
    ASSERT_TRUE(PumpUntil(IsShowing));
    const HWND tooltip = ::FindWindowW(L"Talvex Tooltip Class", nullptr);
    const NQRect shown = NQWndPtr(tooltip)->GetWindowRect();
    const POINT armed = Middle(*button);
    MoveMouseTo({armed.x + 10, armed.y + 3});
    PumpFor(std::chrono::milliseconds(150));
    ASSERT_TRUE(IsShowing());
    EXPECT_EQ(shown, NQWndPtr(tooltip)->GetWindowRect());

    button->SetTooltipText(L"Picks another preset, and another, and another");
    ASSERT_TRUE(IsShowing());
    EXPECT_GT(NQWndPtr(::FindWindowW(L"Talvex Tooltip Class", nullptr))->GetWindowRect().Width(), shown.Width());
}
