// What the tests of the controls share: a window to host them, a record of their callbacks, and a way to act while a
// modal loop runs.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "support/scripted_tools.h"
#include "support/toolkit.h"
#include "support/watchdog.h"
#include "ui/core/window/callback_wnd.h"

// Runs `step` from inside whatever message loop dispatches next, as a user acting while a menu or a dialog runs. The
// step may pump in turn, and the loop goes on once it returns.
void RunSoon(std::function<void()> step);
// Runs `step` like RunSoon, once `condition` holds, without waiting in between: the loop that makes it true may only
// start later.
void RunWhen(std::function<bool()> condition, std::function<void()> step);

// The callback codes that a control fired, in order.
class CallbackLog {
public:
    void Listen(NQCallbackWnd& control, std::initializer_list<uint32_t> codes) {
        for (const uint32_t code : codes)
            control.AddCallback(this, code, [this, code] { codes_.push_back(code); });
    }
    [[nodiscard]] std::vector<uint32_t> Take() { return std::exchange(codes_, {}); }
    [[nodiscard]] auto Count(uint32_t code) const { return std::ranges::count(codes_, code); }

private:
    std::vector<uint32_t> codes_;
};

class ControlsTest : public ToolkitTest {
protected:
    // Every modal loop here ends in well under a second.
    ControlsTest() { SetTestTimeLimit(std::chrono::seconds(30)); }

    // Opens the host at the given scale, with the layout that the test has set by then.
    void OpenHost(double scale = 1.0, const NQRect& screenRect = {100, 100, 560, 530}) {
        tools.SetScaleFactor(scale);
        host.Open(screenRect);
        ASSERT_TRUE(PumpUntil([&] { return host.GetLayoutCount() > 0; }));
    }
    // The screen point at the middle of a hosted control.
    [[nodiscard]] static POINT Middle(const NQWnd& control) {
        const NQPoint center = CenterOf(control);
        return {center.x, center.y};
    }

    ScriptedTools tools;
    TestHostWnd host;
};
