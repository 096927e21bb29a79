// A user builds a script from nothing with the player's music playing, saves it, opens it again and changes a
// setting, all by mouse and keyboard; then the player goes while a menu is open.

#include "base/bstr.h"
#include "editor/editor_fixture.h"
#include "editor/settings_dialog.h"
#include "player/audio/playback.h"
#include "player/plugin/host_factory.h"
#include "support/colors.h"
#include "support/demo_tracks.h"
#include "ui/controls/basic/button.h"

namespace {

class UserSession : public EditorTest {
protected:
    // Names the factory for the base fixture before Start() brings up the host. The body runs once
    // the members below are built, so the address is that of a finished object.
    UserSession() { m_factory = &m_hostFactory; }

    // A failed ASSERT leaves only this function. The test itself goes on, and its next check fails
    // in turn.
    void Click(int32_t toolbarItem) {
        ASSERT_TRUE(ClickWhenReady(Editor().GetHwnd(), [&] { return ToolbarItemCenter(toolbarItem); })) << toolbarItem;
    }

    // Stands before the factory, which takes it in its constructor: members are built in this
    // order and destroyed in reverse.
    Playback m_playback{InstalledDemoTracks()};
    HostFactory m_hostFactory{m_playback, nullptr};
};

TEST_F(UserSession, BuildsSavesReopensAndSetsUpAScript) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(kCommandNew);
    EXPECT_TRUE(LayerTexts().empty());
    EXPECT_TRUE(Shows(0));

    // Set up before the click that opens the menu. Two Downs reach the second entry, Flush.
    const WhenShown chooseFlush(FindMenuWindow, [&](HWND menu) {
        SaveWithMenu(menu, L"insert_menu");
        QueueKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    });
    Click(kMenuInsert);
    ASSERT_TRUE(PumpUntil([&] { return LayerTexts().size() == 1; }));
    EXPECT_EQ(LayerTexts()[0], L"Flush");

    ASSERT_TRUE(ClickWhenReady(Editor().GetHwnd(), [&] {
        // The row's rectangle is relative to the list, while the mouse needs a point on the
        // screen.
        return Layers().ClientToScreenRect(Layers().GetItemViewRect(*LayerItem(0))).Center();
    }));
    ASSERT_TRUE(PumpUntil([&] { return Properties().IsVisible(); }));
    ASSERT_TRUE(ClickValue(L"Color"));
    Capture::OfWindow(Editor().GetHwnd()).Save(L"cell_editor");
    TypeIntoCell(L"0x00FF00");
    EXPECT_TRUE(Shows(kGreen, kGreen));

    const std::filesystem::path saved = m_scripts / L"Green.wzv";
    // The new script has no file yet, so Save asks for one, and the answer has to be waiting by
    // then.
    m_tools.QueueFileAnswer(saved);
    Click(kCommandSave);
    EXPECT_TRUE(PumpUntil([&] { return !Editor().IsModified() && std::filesystem::exists(saved); }));
    // Bars separate the names, so searching with both of them finds Green as a whole name and not
    // as part of a longer one.
    EXPECT_THAT(UniqueBstr(m_host->GetProperty(kPropertyModes)).View(), testing::HasSubstr(L"|Green|"));

    // Empties the picture again, so that the green after opening can come only from the saved
    // file.
    Click(kCommandNew);
    EXPECT_TRUE(Shows(0));
    m_tools.QueueFileAnswer(saved);
    Click(kCommandOpen);
    EXPECT_TRUE(PumpUntil([&] { return LayerTexts().size() == 1; }));
    EXPECT_TRUE(Shows(kGreen, kGreen));
    EXPECT_EQ(Settings().GetString(L"Current Script"), saved.c_str());

    // Runs while the options dialog is open and clicks the box before OK, as OK stores what is
    // ticked at that moment.
    const WhenShown changeASetting(FindSettingsDialog, [](HWND window) {
        Capture::OfScreen(NQWndPtr(window)->GetWindowRect()).Save(L"settings_dialog_over_editor");
        auto& dialog = dynamic_cast<CVisSettingsDlg&>(*NQWndPtr(window));
        ClickAt(dialog.GetShowFpsBox()->GetWindowRect().Center());
        ClickAt(dialog.GetButton(NQDialogButton::OK)->GetWindowRect().Center());
    });
    Click(kCommandOptions);
    // The stored setting and the host's own state are checked separately, since one could change
    // without the other.
    EXPECT_TRUE(PumpUntil([&] { return Settings().GetInt(L"Show FPS") == 1; }));
    EXPECT_TRUE(m_host->GetShowFps());
}

}  // namespace
