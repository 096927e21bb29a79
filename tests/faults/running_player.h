// The player as a listener starts it: player.exe in an installation of its own, in a process of its own, looked at
// only through its window on the screen and what it leaves in its folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/unique_handle.h"
#include "support/capture.h"
#include "support/installation.h"

namespace fs = std::filesystem;

inline constexpr SIZE kPlayerSize{480, 270};

// A copy of the installation that is deleted in the end. `name` is the folder's, inside a temporary one.
class PlayerInstallation {
public:
    explicit PlayerInstallation(std::wstring_view name = L"Player");
    PlayerInstallation(const PlayerInstallation&) = delete;
    PlayerInstallation& operator=(const PlayerInstallation&) = delete;
    ~PlayerInstallation();

    [[nodiscard]] const fs::path& Path() const { return m_path; }
    [[nodiscard]] fs::path operator/(const fs::path& name) const { return m_path / name; }
    [[nodiscard]] fs::path Scripts() const { return ScriptsFolder(m_path); }

    // Takes one of the product's modules away. Its files are links to the built ones, which Wine keeps from being
    // deleted while any process runs them, such as the browser of an earlier test that is still on its way out.
    [[nodiscard]] bool Remove(const wchar_t* module) const;

    // Data\Settings.json, which the player reads when it starts: a JSON object of keys, each an object of values.
    void WriteSettings(std::string_view json) const;
    [[nodiscard]] std::string ReadSettings() const;

private:
    fs::path m_parent;
    fs::path m_path;
};

enum class Locale { AsTheTests, DecimalComma };

class RunningPlayer {
public:
    // Waits until its window shows. The size is that of the visualization.
    RunningPlayer(const PlayerInstallation& installation, std::wstring_view arguments,
                  Locale locale = Locale::AsTheTests);
    RunningPlayer(const RunningPlayer&) = delete;
    RunningPlayer& operator=(const RunningPlayer&) = delete;
    // Ends it, if it still runs.
    ~RunningPlayer();

    [[nodiscard]] bool IsShown() const { return m_window != nullptr; }
    [[nodiscard]] HWND Window() const { return m_window; }
    [[nodiscard]] DWORD ProcessId() const { return m_processId; }
    [[nodiscard]] Capture Picture() const { return Capture::OfClientArea(m_window); }

    // Frames keep coming: four in a row differ from the one before, with more than a few bright pixels in each.
    [[nodiscard]] bool IsLitAndMoving() const;
    [[nodiscard]] bool ShowsOnly(uint32_t color) const;
    // The track page "Simple": the track's name in large dark letters on a light ground, where the waiting text has a
    // few small ones.
    [[nodiscard]] bool ShowsTrackPage() const;
    // Keeps this picture for a person to look at.
    void SavePicture(std::wstring_view name) const;

    // Closes the window as the user does, and answers the exit status; nothing when it does not end.
    [[nodiscard]] std::optional<DWORD> Close();

private:
    UniqueHandle m_process;
    DWORD m_processId = 0;
    HWND m_window = nullptr;
};

// Starts the player, which cannot go on, and answers its exit status and what it wrote.
[[nodiscard]] std::pair<std::optional<DWORD>, std::string> RunPlayerToTheEnd(const PlayerInstallation& installation,
                                                                             std::wstring_view arguments);

// Starts a program under the locale with the decimal comma. Such a start hands back no process.
bool StartUnderTheComma(const fs::path& program, std::wstring_view arguments);

// A script of one flush that fills the picture with the colour, 0xRRGGBB.
[[nodiscard]] std::string SolidScript(uint32_t color);
