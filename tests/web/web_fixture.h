#pragma once

#include <string>

#include "base/unique_handle.h"
#include "support/application.h"
#include "support/scripted_tools.h"

// A frame window for web views, with the real browser process behind them.
class WebTest : public testing::Test {
protected:
    WebTest();

    // Ends the browser process, if one runs, as a crash would.
    static void KillBrowser();
    [[nodiscard]] static std::wstring ReadBrowserCommandLine();
    static void ChooseEngine(const wchar_t* engine);

    // Waits until the screen has that colour (0xRRGGBB, give or take a picture's compression) at a point of the frame.
    [[nodiscard]] testing::AssertionResult AwaitColor(POINT point, uint32_t color) const;

    ScriptedTools m_tools;
    UniqueWindow m_frame;
};
