// Pictures of the controls for a person to look at, and the few facts about them that a machine can check.

#include "ui/controls/gallery.h"

using Look = ControlsTest;

TEST_F(Look, EveryControlDrawsAtBothScales) {
    for (const double scale : {1.0, 1.5}) {
        TestHostWnd window;
        Gallery gallery(window);
        tools.SetScaleFactor(scale);
        window.Open({100, 100, 100 + static_cast<int32_t>(460 * scale), 100 + static_cast<int32_t>(360 * scale)});
        ASSERT_TRUE(PumpUntil([&] { return window.GetLayoutCount() > 0; }));
        PumpMessages();

        const Capture picture = Capture::OfWindow(window.GetHwnd());
        picture.Save(scale == 1.0 ? L"controls_scale_1" : L"controls_scale_1_5");
        EXPECT_GT(picture.CountColors(), 20) << scale;
    }
}
