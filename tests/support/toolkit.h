// What every test of the window toolkit stands on.
#pragma once

#include <functional>

#include "base/unique_handle.h"
#include "core/containers/owned_wnd_ptr.h"
#include "runtime/app/tools.h"
#include "support/application.h"
#include "support/capture.h"
#include "support/input.h"
#include "support/pump.h"
#include "ui/core/paint/controls_wnd.h"

// A top-level window that lays out whatever the test tells it to.
class TestHostWnd : public NQControlsWnd {
public:
    ~TestHostWnd() override { Destroy(); }

    // Shows the window without a frame and gives it the focus.
    void Open(const NQRect& screenRect = {100, 100, 500, 400}) {
        ASSERT_TRUE(
            Create(0, kPopupWindowClass, L"Test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, screenRect, nullptr));
        BringToForeground();
        RecalcLayout();
        PumpMessages();
    }

    void OnLayout(CLayoutHelper& helper) override {
        NQControlsWnd::OnLayout(helper);
        if (layout)
            layout(helper);
    }

    std::function<void(CLayoutHelper&)> layout;
};

// Messages go through the tools module's pump, as in the player, and the mouse starts out of the way.
class ToolkitTest : public testing::Test {
protected:
    ToolkitTest() { MoveMouseTo({0, 0}); }

private:
    ScopedMessagePump m_pump{[] { DispatchPendingMessages(); }};
};

[[nodiscard]] inline NQPoint CenterOf(const NQWnd& window) {
    return window.GetWindowRect().Center();
}

// What the window would paint now, whether or not it is covered.
[[nodiscard]] inline Capture PaintedPicture(NQWnd& window) {
    const NQRect client = window.GetClientRect();
    CGDIBuffer buffer;
    Capture picture;
    if (!buffer.Create(client.Width(), client.Height()))
        return picture;

    NQPaintRequest request{.rect = window.ClientToScreenRect(client), .image = buffer.GetSurface(), .destination = {}};
    const NQWndPtr host = window.GetHostWindow();
    request.rect = host->ScreenToClientRect(request.rect);
    EXPECT_TRUE(host->SendMessage(kMessagePaintBackground, reinterpret_cast<WPARAM>(&request)));

    picture.width = client.Width();
    picture.height = client.Height();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(buffer->GetPixel(x, y) & kCapturedBits);
    }
    return picture;
}
