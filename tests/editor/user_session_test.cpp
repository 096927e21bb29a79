// A user builds a script from nothing with the player's music playing, saves it, opens it again and changes a
// setting, all by mouse and keyboard; then the player goes while a menu is open.

#include "editor/editor_fixture.h"
#include "editor/settings_dialog.h"
#include "player/audio/playback.h"
#include "player/music/demo_tracks.h"
#include "player/plugin/host_factory.h"

namespace {

constexpr uint32_t kGreen = 0x00FF00;

class UserSession : public EditorTest {
protected:
    UserSession() { m_factory = &m_hostFactory; }

    void Click(int32_t toolbarItem) { ClickAt(ToolbarItemCenter(toolbarItem)); }

    static HWND ShownMenu() {
        const HWND menu = ::FindWindowW(L"Talvex Menu Class", nullptr);
        return ::IsWindowVisible(menu) ? menu : nullptr;
    }

    Playback m_playback{MakeDemoTracks(InstallationFolder().wstring() + L"\\")};
    HostFactory m_hostFactory{m_playback, nullptr};
};

// Ticks "Show FPS" in the settings dialog and presses OK, from inside its modal loop.
void CALLBACK ChangeASetting(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND window = ::FindWindowW(nullptr, L"Visualization Settings");
    auto* dialog = dynamic_cast<CVisSettingsDlg*>(NQWndPtr(window).Get());
    if (!dialog || !::IsWindowVisible(window))
        return;
    ::KillTimer(nullptr, timer);
    Capture::OfWindow(window).Save(L"settings_dialog_over_editor");
    dialog->GetShowFpsBox()->SetChecked(true);
    dialog->PostMessage(NQOkCancelPopupWnd::kMessageOK);
}

TEST_F(UserSession, BuildsSavesReopensAndSetsUpAScript) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(kCommandNew);
    EXPECT_TRUE(LayerTexts().empty());
    EXPECT_TRUE(Shows(0));

    Click(kMenuInsert);
    ASSERT_TRUE(PumpUntil([] { return ShownMenu() != nullptr; }));
    RECT menu{};
    ::GetWindowRect(ShownMenu(), &menu);
    Capture::OfScreen(Editor().GetWindowRect().Union(menu)).Save(L"insert_menu");
    TapKey(VK_DOWN);
    TapKey(VK_DOWN);
    TapKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return LayerTexts().size() == 1; }));
    EXPECT_EQ(LayerTexts()[0], L"Flush");

    ClickAt(Layers().ClientToScreenRect(Layers().GetItemViewRect(*LayerItem(0))).Center());
    ASSERT_TRUE(PumpUntil([&] { return Properties().IsVisible(); }));
    ASSERT_TRUE(ClickValue(L"Color"));
    Capture::OfWindow(Editor().GetHwnd()).Save(L"cell_editor");
    TypeIntoCell(L"0x00FF00");
    EXPECT_TRUE(Shows(kGreen, kGreen));

    const std::filesystem::path saved = m_scripts / L"Green.wzv";
    m_tools.QueueFileAnswer(saved);
    Click(kCommandSave);
    EXPECT_TRUE(PumpUntil([&] { return !Editor().IsModified() && std::filesystem::exists(saved); }));

    Click(kCommandNew);
    EXPECT_TRUE(Shows(0));
    m_tools.QueueFileAnswer(saved);
    Click(kCommandOpen);
    EXPECT_TRUE(PumpUntil([&] { return LayerTexts().size() == 1; }));
    EXPECT_TRUE(Shows(kGreen, kGreen));
    EXPECT_EQ(Settings().GetString(L"Current Script"), saved.c_str());

    ::SetTimer(nullptr, 0, 20, ChangeASetting);
    Click(kCommandOptions);
    EXPECT_TRUE(PumpUntil([&] { return Settings().GetInt(L"Show FPS") == 1; }));
    EXPECT_TRUE(m_host->GetShowFps());
}

}  // namespace
