#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "player/audio/playback.h"
#include "player/plugin/installed_modules.h"
#include "player/plugin/menu.h"

// The player's window: a menu bar over one visualization. Closing it only posts WM_QUIT; the destructor ends the
// visualization and then the window.
class PlayerWindow {
public:
    static constexpr wchar_t kClassName[] = L"Talvex Player Class";

    // `size` is the visualization's.
    PlayerWindow(const InstalledModules& modules, Playback& playback, INQVisualizationHostFactory& hostFactory,
                 std::optional<SIZE> size);
    PlayerWindow(const PlayerWindow&) = delete;
    PlayerWindow& operator=(const PlayerWindow&) = delete;
    ~PlayerWindow();

    [[nodiscard]] HWND Handle() const { return m_window.Get(); }

    // Replaces the visualization by the one of that display name. False, and no change, when there is none.
    bool Show(const std::wstring& name);
    // These need a visualization. False when it does not know the mode or the command.
    bool SetMode(const std::wstring& mode);
    bool SendCommand(uint32_t id);

private:
    // In the order of the menu bar.
    enum class Menu { Visualization, Mode, Options };

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK PostTick(void* window, BOOLEAN);
    [[nodiscard]] std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void FitVisualization() const;
    void OnTick();

    void FillMenu(HMENU popup);
    [[nodiscard]] PlayerMenu DescribeMenu(Menu menu);
    void OnMenuChoice(size_t command);

    const InstalledModules& m_modules;
    Playback& m_playback;
    INQVisualizationHostFactory& m_hostFactory;
    UniqueWindow m_window;
    UniqueQueueTimer m_tickTimer;
    std::atomic<bool> m_isTickPosted = false;
    int m_titledChange = -1;

    NQOwned<INQVisualization> m_visualization;
    std::wstring m_visualizationName;
    HWND m_child = nullptr;  // The visualization's own.

    // The menu that was opened last.
    Menu m_openMenu = Menu::Visualization;
    PlayerMenu m_menuEntries;
    std::vector<const PlayerMenu::Entry*> m_choices;
    std::vector<std::wstring> m_modes;
};

// The display name of the visualization that was shown last, in this run or an earlier one; empty when none ever was.
[[nodiscard]] std::wstring GetLastVisualization(INQTools& tools);
