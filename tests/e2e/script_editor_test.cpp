// The script editor of the real DLL, opened through the player's menu command.

#include <gtest/gtest.h>

#include "player/audio/playback.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"
#include "support/capture.h"
#include "support/demo_tracks.h"
#include "support/input.h"
#include "support/installation.h"
#include "support/pump.h"

namespace {

// The menu id handed straight to the visualization in OpenEditor, without going through a menu.
constexpr uint32_t kEditorCommand = 1002;

// A top-level window of this process whose title begins with the text.
HWND FindShownWindow(const wchar_t* className, std::wstring_view titleStart) {
    // EnumWindows takes a plain function pointer, so the lambda cannot capture anything. The
    // search and its result travel through the LPARAM instead.
    struct Search {
        const wchar_t* className;
        std::wstring_view titleStart;
        HWND found = nullptr;
    } search{className, titleStart};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) {
            auto& search = *reinterpret_cast<Search*>(parameter);
            wchar_t title[256] = {};
            wchar_t name[256] = {};
            ::GetWindowTextW(window, title, 256);
            ::GetClassNameW(window, name, 256);
            if (::IsWindowVisible(window) && std::wstring_view(name) == search.className &&
                std::wstring_view(title).starts_with(search.titleStart))
                search.found = window;
            // Returning FALSE ends the enumeration at the first match; without one, found stays
            // null.
            return search.found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindEditor() {
    return FindShownWindow(L"Talvex Popup Class", L"Vis Kelmor - ");
}

class ScriptEditor : public testing::Test {
protected:
    ScriptEditor() {
        std::wstring error;
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // load is only recorded here.
        EXPECT_TRUE(m_modules.Load(error)) << testing::PrintToString(error);
        m_factory.emplace(m_playback, &m_modules.Images());
        m_visualization = m_modules.CreateVisualization(L"Visualizations", &*m_factory);
        m_window = m_visualization->Create(m_parent.Get(), 0);
        ::MoveWindow(m_window, 0, 0, 640, 360, TRUE);
    }

    ~ScriptEditor() override { m_visualization.reset(); }

    // True once the command is accepted and the editor is visible. Messages are pumped meanwhile,
    // because the windows belong to this thread.
    bool OpenEditor() {
        NQMenuInfo command;
        command.id = kEditorCommand;
        return m_visualization->OnMenuCommand(&command) && PumpUntil([] { return FindEditor() != nullptr; });
    }

    Playback m_playback{InstalledDemoTracks()};
    InstalledModules m_modules;
    // Filled only after the modules are loaded, because it needs their images. The members are
    // destroyed in reverse order, so the visualization goes before the parent window, factory,
    // modules and playback.
    std::optional<HostFactory> m_factory;
    UniqueWindow m_parent{::CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 30, 640, 360,
                                          nullptr, nullptr, nullptr, nullptr)};
    NQOwned<INQVisualization> m_visualization;
    HWND m_window = nullptr;
};

TEST_F(ScriptEditor, TheMenuCommandOpensItOverTheRunningPicture) {
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(::GetWindow(FindEditor(), GW_OWNER), m_parent.Get());
    EXPECT_TRUE(PumpUntil([] { return Capture::OfWindow(FindEditor()).CountColors() > 20; }));
    // Checked after the editor has drawn itself, so the picture must still be there underneath.
    // More than 20 colors rules out a blank window.
    EXPECT_TRUE(PumpUntil([&] { return Capture::OfWindow(m_window).CountColors() > 20; }));

    // The same editor, brought forward again.
    const HWND first = FindEditor();
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(FindEditor(), first);
}

// The player may end the visualization while one of the editor's menus runs its loop.
TEST_F(ScriptEditor, GoesWithTheVisualizationWhileItsMenuIsOpen) {
    ASSERT_TRUE(OpenEditor());
    // The toolbar's first item, File, lies at the top left inside the margin.
    const POINT file = ClientToScreenPoint(FindEditor(), {20, 20});
    // A timer procedure is a plain function and cannot capture this. A static local needs no
    // capture, so the pointer reaches the visualization that way.
    static NQOwned<INQVisualization>* visualization = &m_visualization;
    const TIMERPROC endVisualization = [](HWND, UINT, UINT_PTR timer, DWORD) {
        // Ticks every 20 ms, but does nothing until the menu is visible. The timer is removed
        // before the reset, so that it cannot fire again while the visualization is being
        // destroyed.
        if (::IsWindowVisible(::FindWindowW(L"Talvex Menu Class", nullptr))) {
            ::KillTimer(nullptr, timer);
            visualization->reset();
        }
    };
    ::SetTimer(nullptr, 0, 20, endVisualization);
    ClickAt(file);
    EXPECT_TRUE(PumpUntil([&] { return !m_visualization; }));
    // Lets messages still in the queue run before the windows are looked for.
    PumpMessages();
    EXPECT_FALSE(FindEditor());
    EXPECT_FALSE(::FindWindowW(L"Talvex Menu Class", nullptr));
}

}  // namespace
