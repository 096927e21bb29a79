/*
 * Checks the player's menus and window against real Win32 menus and messages, without a user.
 * Describe turns a system menu into one line of text that can be compared, and FindCommand finds
 * the command that a click on an entry would send. The window tests load the installed modules
 * first, then build playback, factory and window on them; they send the messages that Windows
 * would send, or run a message loop of their own.
 */
#include "player/app/player_window.h"

#include <gmock/gmock.h>

#include <chrono>

#include "common/this_module.h"
#include "player/app/options.h"
#include "player/music/demo_tracks.h"
#include "player/plugin/host_factory.h"
#include "support/installation.h"

namespace {

// "a[b,*c],-,(d)": a sub-menu, a checked entry, a separator and a disabled entry.
std::wstring Describe(HMENU menu) {
    std::wstring description;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t buffer[MAX_PATH] = L"";
        ::GetMenuStringW(menu, i, buffer, MAX_PATH, MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        std::wstring text = buffer;
        // Asked first, because for a sub-menu GetMenuState puts the number of entries into the
        // high byte: eight entries would give 0x800, which is MF_SEPARATOR.
        if (const HMENU subMenu = ::GetSubMenu(menu, i))
            text += L'[' + Describe(subMenu) + L']';
        else if (state & MF_SEPARATOR)
            text = L"-";
        else if (state & MF_GRAYED)
            text = L'(' + text + L')';
        else if (state & MF_CHECKED)
            text = L'*' + text;
        description += i > 0 ? L',' + text : text;
    }
    return description;
}

// The command of the entry with that text, at any depth, or 0.
UINT FindCommand(HMENU menu, const std::wstring& text) {
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t buffer[MAX_PATH] = L"";
        ::GetMenuStringW(menu, i, buffer, MAX_PATH, MF_BYPOSITION);
        const HMENU subMenu = ::GetSubMenu(menu, i);
        // The text must match in full, with doubled ampersands and any shortcut after the tab. The
        // first match wins, and a disabled entry is found as well.
        if (const UINT command = subMenu ? FindCommand(subMenu, text) : buffer == text ? ::GetMenuItemID(menu, i) : 0)
            return command;
    }
    return 0;
}

// As a visualization's window that never keeps up with its frame rate: one that is invalid again as soon as it paints.
LRESULT CALLBACK PaintAgainAtOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // BeginPaint marks the window as valid, so the new invalidation has to come after it to last.
    PAINTSTRUCT paint;
    ::BeginPaint(window, &paint);
    ::EndPaint(window, &paint);
    ::InvalidateRect(window, nullptr, FALSE);
    return 0;
}

std::wstring TitleOf(HWND window) {
    wchar_t title[MAX_PATH] = L"";
    ::GetWindowTextW(window, title, MAX_PATH);
    return title;
}

TEST(PlayerMenu, BecomesASystemMenuThatHandsBackTheChoiceUnchanged) {
    PlayerMenu menu;
    menu.AddItemByPath(1, L"Z\\Inner\\b");
    // The path joins the sub-menu "Z" although the case differs. 70000 is more than the 16 bits
    // that WM_COMMAND has for a command, so the system menu cannot carry this id itself.
    menu.AddItemByPath(70000, L"z\\R&B", kMenuChecked);
    menu.AddItem(3, L"A", kMenuDisabled);
    // Sorts before the separators, the label and "First" are added, so these stay where they are
    // put.
    menu.Sort(true);
    menu.AddSeparator();
    // The second separator in a row does not appear in the menu.
    menu.AddSeparator();
    menu.AddLabel(L"Label");
    menu.InsertItem(0, 4, L"First", 0, 0, L"F1");

    const UniqueMenu system{::CreatePopupMenu()};
    std::vector<const PlayerMenu::Entry*> choices;
    menu.AppendTo(system.Get(), choices);
    EXPECT_EQ(Describe(system.Get()), L"First\tF1,(A),Z[Inner[b],*R&&B],-,(Label)");
    // A command is the position in `choices` plus one, which leaves 0 for no choice. Were the
    // entry not found, 0 - 1 would wrap round and at() would throw.
    const NQMenuInfo choice = choices.at(FindCommand(system.Get(), L"R&&B") - 1)->ToCommand();
    EXPECT_EQ(choice.id, 70000);
    EXPECT_STREQ(choice.text, L"R&B");
}

TEST(PlayerWindow, ItsMenusSwitchVisualizationModeAndOptions) {
    // The positions of the menus in the window's menu bar.
    enum { kVisualizationMenu, kModeMenu, kOptionsMenu };
    // Written before the modules are loaded; the mode menu must offer it below.
    WriteWholeFile(InstallationFolder() / L"Visualizations\\Vis Kelmor\\Added Here.wzv", "");
    InstalledModules modules;
    std::wstring error;
    ASSERT_TRUE(modules.Load(error)) << error;
    Playback playback(MakeDemoTracks(ThisModuleFolder()), [] { return 0.0; });
    HostFactory factory(playback, &modules.Images());
    PlayerWindow window(modules, playback, factory, SIZE{200, 100});
    // Windows sends this message when a menu is about to open. The window gets the chance to bring
    // the entries up to date before they are read.
    const auto open = [&](int position) {
        const HMENU popup = ::GetSubMenu(::GetMenu(window.Handle()), position);
        ::SendMessageW(window.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), position);
        return popup;
    };
    // Opens the menu anew for each look, so the check mark seen at the end comes from the state
    // after the command. A failed ASSERT leaves just this lambda.
    const auto chooseAndSeeItChecked = [&](int position, const std::wstring& text) {
        ASSERT_EQ(Describe(open(position)).find(L'*' + text), text.npos);
        ::SendMessageW(window.Handle(), WM_COMMAND, FindCommand(open(position), text), 0);
        EXPECT_NE(Describe(open(position)).find(L'*' + text), text.npos) << Describe(open(position));
    };

    ASSERT_TRUE(window.Show(kDefaultVisualization));
    // The failed call must leave the visualization before it in place, as the check mark in the
    // next line shows.
    EXPECT_FALSE(window.Show(L"Unheard Of"));
    EXPECT_EQ(Describe(open(kVisualizationMenu)), L"3D Visualizations,Track Info,*Visualizations");
    chooseAndSeeItChecked(kOptionsMenu, L"Low Quality");
    chooseAndSeeItChecked(kModeMenu, L"Added Here");

    const HWND firstChild = ::GetWindow(window.Handle(), GW_CHILD);
    chooseAndSeeItChecked(kVisualizationMenu, L"3D Visualizations");
    // The old visualization's window is destroyed, not merely hidden.
    EXPECT_FALSE(::IsWindow(firstChild));
    EXPECT_EQ(GetLastVisualization(modules.Tools()), L"3D Visualizations");
    RECT child{};
    ::GetClientRect(::GetWindow(window.Handle(), GW_CHILD), &child);
    // The new one fills the whole size given to the player window.
    EXPECT_EQ(std::pair(child.right, child.bottom), std::pair(200L, 100L));
}

TEST(PlayerWindow, NamesTheNextTrackWithinASecondWhilePaintsAreAlwaysWaiting) {
    constexpr auto kPatience = std::chrono::seconds(1);
    InstalledModules modules;
    std::wstring error;
    ASSERT_TRUE(modules.Load(error)) << error;
    // Stays at 0 until the test moves it, so the title names the first track up to then.
    double now = 0;
    Playback playback(MakeDemoTracks(ThisModuleFolder()), [&] { return now; });
    HostFactory factory(playback, &modules.Images());
    PlayerWindow window(modules, playback, factory, SIZE{200, 100});
    const std::wstring first = playback.Tracks()[0].Field(kFieldName), second = playback.Tracks()[1].Field(kFieldName);
    ASSERT_THAT(TitleOf(window.Handle()), testing::HasSubstr(first));

    WNDCLASSW painterClass{};
    painterClass.lpfnWndProc = PaintAgainAtOnce;
    painterClass.hInstance = ThisModule();
    painterClass.lpszClassName = L"Painter";
    ::RegisterClassW(&painterClass);
    // Declared after the player window, its parent, and so destroyed before it.
    const UniqueWindow painter{::CreateWindowW(L"Painter", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, window.Handle(),
                                               nullptr, ThisModule(), nullptr)};
    // One second into the second track.
    now = playback.Tracks()[0].Seconds() + 1.0;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // With a paint always waiting, GetMessageW does not block and the deadline is looked at after
    // every message. Windows hands out timer messages after paints, so a title that waited for a
    // timer alone would not change here.
    for (MSG message; TitleOf(window.Handle()).find(second) == std::wstring::npos &&
                      std::chrono::steady_clock::now() < deadline && ::GetMessageW(&message, nullptr, 0, 0);)
        ::DispatchMessageW(&message);
    EXPECT_THAT(TitleOf(window.Handle()), testing::HasSubstr(second));
}

}  // namespace
