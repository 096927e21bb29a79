/*
 * Runs the player as a separate process from its own copy of the installation and judges it by
 * captures of its window, its exit code and its files. An installation is copied into a temporary
 * folder, may be altered there, and must outlive the players started from it. A player is started
 * directly or through a Linux environment with a German locale, and is usable once its window has
 * been found. From then on the checks poll fresh pictures until one fits or patience runs out.
 * Closing asks the player to end by itself; destruction ends it by force if it still runs.
 */
#include "faults/running_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "player/app/player_window.h"
#include "support/child_process.h"
#include "support/colors.h"
#include "support/installation.h"
#include "support/moving_picture.h"
#include "support/player_window_search.h"
#include "support/pump.h"

namespace {

constexpr std::chrono::seconds kStartPatience{60};  // A checked build under a loaded Wine starts slowly.
constexpr wchar_t kLocaleOfTheComma[] = L"de_DE.UTF-8";

std::wstring ArgumentsWithSize(std::wstring_view arguments) {
    return L"--size " + std::to_wstring(kPlayerSize.cx) + L'x' + std::to_wstring(kPlayerSize.cy) + L' ' +
           std::wstring(arguments);
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH * 2] = L"";
    const DWORD length = ::GetEnvironmentVariableW(name, value, std::size(value));
    // The call returns 0 for an unset variable and the needed size for one that does not fit, so
    // unset, empty and too long all give an empty string.
    return length && length < std::size(value) ? value : L"";
}

}  // namespace

// Wine gives a program the locale of the Linux environment that starts it, so the program is started by a Linux one
// with another environment.
bool StartUnderTheComma(const fs::path& program, std::wstring_view arguments) {
    const std::wstring locales = Environment(L"NQ_LOCALES");
    // The variable holds a Linux path, which Wine shows below drive Z:.
    if (locales.empty() || !fs::exists(L"Z:" + locales + L"/" + kLocaleOfTheComma)) {
        ADD_FAILURE() << "scripts/wine found no locale sources to compile; scripts/setup installs them";
        return false;
    }
    const std::wstring loader = Environment(L"WINELOADER").empty() ? L"wine" : Environment(L"WINELOADER");
    // LOCPATH tells the C library where the compiled locales lie, and LC_ALL outranks the other
    // locale variables. The program is quoted because its folder may contain blanks.
    std::wstring commandLine = L"/usr/bin/env WINEDEBUG=-all WINEDLLOVERRIDES=" + Environment(L"WINEDLLOVERRIDES") +
                               L" LOCPATH=" + locales + L" LC_ALL=" + kLocaleOfTheComma + L' ' + loader + L" \"" +
                               program.wstring() + L"\" " + std::wstring(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, hence the modifiable string. Success means
    // only that the starter ran; callers must look for the program's window or file themselves.
    return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &started);
}

PlayerInstallation::PlayerInstallation(std::wstring_view name) {
    static int serial = 0;
    // The process id separates test programs that run at the same time, the serial number the
    // installations within one: process 1234 gets nq-faults-1234-1, then nq-faults-1234-2.
    m_parent = fs::temp_directory_path() /
               (L"nq-faults-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++serial));
    m_path = m_parent / name;
    fs::create_directories(m_path);
    CopyInstallation(m_path);
}

PlayerInstallation::~PlayerInstallation() {
    std::error_code ignored;
    // The overload with an error code does not throw for a file that cannot be deleted, which a
    // destructor must not do.
    fs::remove_all(m_parent, ignored);
}

bool PlayerInstallation::Remove(const wchar_t* module) const {
    const fs::path file = m_path / module;
    // Removing returns false both for a failure and for a file that is not there, so the second
    // test tells them apart. A file still in use is tried again; one that never existed counts as
    // removed.
    return PumpUntil([&] {
        std::error_code error;
        return fs::remove(file, error) || !fs::exists(file);
    });
}

void PlayerInstallation::WriteSettings(std::string_view json) const {
    WriteWholeFile(m_path / L"Data" / L"Settings.json", json);
}

std::string PlayerInstallation::ReadSettings() const {
    return ReadWholeFile(m_path / L"Data" / L"Settings.json");
}

// A failed start is reported as a test failure and leaves the process handle empty, on which
// closing returns nothing and the destructor does nothing.
RunningPlayer::RunningPlayer(const PlayerInstallation& installation, std::wstring_view arguments, Locale locale) {
    const fs::path player = installation / L"player.exe";
    if (locale == Locale::DecimalComma) {
        // The window tells which process it is.
        if (!StartUnderTheComma(player, ArgumentsWithSize(arguments)))
            return;
    } else {
        std::wstring commandLine = L'"' + player.wstring() + L"\" " + ArgumentsWithSize(arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                              &startup, &started)) {
            ADD_FAILURE() << "Cannot start " << player;
            return;
        }
        m_process.Reset(started.hProcess);
        const UniqueHandle thread{started.hThread};
        m_processId = started.dwProcessId;
    }
    EXPECT_TRUE(PumpUntil([&] { return (m_window = FindPlayerWindow(m_processId)) != nullptr; }, kStartPatience))
        << "The player's window did not show";
    if (m_window && !m_process) {
        ::GetWindowThreadProcessId(m_window, &m_processId);
        // Waiting needs SYNCHRONIZE, the destructor PROCESS_TERMINATE, and reading the exit code
        // the query right.
        m_process.Reset(
            ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, m_processId));
    }
}

RunningPlayer::~RunningPlayer() {
    // Termination only begins with this call. Without the wait the process could still hold files
    // of the installation that is deleted next.
    if (m_process && ::TerminateProcess(m_process.Get(), EXIT_FAILURE))
        ::WaitForSingleObject(m_process.Get(), INFINITE);
}

bool RunningPlayer::IsLitAndMoving() const {
    // The leading colons choose the free function; without them the name would find this method.
    return ::IsLitAndMoving([this] { return Picture(); });
}

bool RunningPlayer::ShowsOnly(uint32_t color) const {
    return PumpUntil([&] {
        const Capture now = Picture();
        // An empty capture would otherwise pass, with 0 pixels of 0 in the colour.
        return !now.pixels.empty() && now.Count(color) == static_cast<int>(now.pixels.size());
    });
}

bool RunningPlayer::ShowsTrackPage() const {
    constexpr ptrdiff_t kLightShare = 2;   // More than one pixel in two is light ground,
    constexpr ptrdiff_t kDarkShare = 125;  // and more than one in 125 is in the large letters.
    return PumpUntil([&] {
        const Capture picture = Picture();
        const auto area = static_cast<ptrdiff_t>(picture.pixels.size());
        // In a picture of 640 by 360, 230400 pixels, more than 115200 must be light and more than
        // 1843 not bright. An empty capture fails, since 0 is not greater than 0.
        return std::ranges::count_if(picture.pixels, IsLight) > area / kLightShare &&
               std::ranges::count_if(picture.pixels, [](uint32_t pixel) { return !IsBright(pixel); }) >
                   area / kDarkShare;
    });
}

void RunningPlayer::SavePicture(std::wstring_view name) const {
    Picture().Save(name);
}

std::optional<DWORD> RunningPlayer::Close() {
    if (!m_process)
        return std::nullopt;
    ::PostMessageW(m_window, WM_CLOSE, 0, 0);
    DWORD status = 0;
    // Polls with a zero timeout so that this thread keeps pumping messages. If the player does not
    // end in time, the handle stays for the destructor to terminate it.
    if (!PumpUntil([&] { return ::WaitForSingleObject(m_process.Get(), 0) == WAIT_OBJECT_0; }) ||
        !::GetExitCodeProcess(m_process.Get(), &status))
        return std::nullopt;
    // With the handle gone, a second call returns nothing and the destructor has nothing to end.
    m_process.Reset();
    return status;
}

std::pair<std::optional<DWORD>, std::string> RunPlayerToTheEnd(const PlayerInstallation& installation,
                                                               std::wstring_view arguments) {
    ChildProcess player(installation / L"player.exe", ArgumentsWithSize(arguments));
    // For a player that ends by itself; its output is taken after the wait, when it has written
    // its last line.
    const std::optional<DWORD> status = player.Wait();
    return {status, player.Output()};
}

std::string SolidScript(uint32_t color) {
    char text[16];
    // Pads to six digits, so 0xFF becomes 0x0000FF; even eight digits would fit the buffer.
    std::snprintf(text, sizeof(text), "0x%06X", color);
    return std::string(R"(<WZV Version="1.0"><Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E">)") +
           "<Properties><Color>" + text + "</Color></Properties></Component></WZV>";
}
