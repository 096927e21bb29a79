// A German listener's installation: a folder with blanks and letters outside ASCII, some of them outside the ANSI code
// page too, under a locale that writes numbers with a decimal comma.

#include <gmock/gmock.h>

#include "faults/running_player.h"
#include "support/colors.h"
#include "support/installation.h"
#include "support/pump.h"

namespace {

using testing::HasSubstr;

// The folder mixes two kinds of letters: the dash, ü, ß and ó exist in code page 1252, but U+0141
// and U+017A do not, so a path that passes through ANSI text on its way would lose them.
constexpr wchar_t kFolderName[] = L"Mein Spieler \u2013 M\u00FCsik & Spa\u00DF in \u0141\u00F3d\u017A";
constexpr uint32_t kLowQualityCommand = 1012;

// A flush over the upper half: numbers with a decimal point, as scripts store them everywhere.
constexpr char kUpperHalf[] = R"(<WZV Version="1.0"><Component GUID="36267E6D-70E1-435e-9E2A-428EEA2D3C7E">)"
                              "<Properties><Color>0xFF0000</Color><Rectangle>0;0;1;0.5</Rectangle></Properties>"
                              "</Component></WZV>";

// Polls, because the script's first frame comes some time after the window. A reader that stopped
// at the decimal point would take 0.5 as 0 and leave the upper half without its height.
bool ShowsUpperHalfRed(const RunningPlayer& player) {
    return PumpUntil([&] {
        const Capture picture = player.Picture();
        // The width test comes first, so an empty capture is not indexed.
        return picture.width > 20 && picture.At(10, 10) == kRed && picture.At(10, picture.height - 10) == 0;
    });
}

std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // Passing -1 makes the size include the terminating zero: for "ab" it is 3, the string gets 2
    // characters, and the second call's zero lands on the string's own terminator.
    std::string bytes(size - 1, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

class CommaLocale : public testing::Test {
protected:
    // Players are locals of the test bodies, so their processes have ended before this folder is
    // removed.
    PlayerInstallation m_installation{kFolderName};
};

TEST_F(CommaLocale, IsWhatAProgramStartedSoFinds) {
    const fs::path answer = m_installation / L"locale.txt";
    ASSERT_TRUE(StartUnderTheComma(m_installation / L"locale_probe.exe", L'"' + answer.wstring() + L'"'));
    // Nothing waits for the probe to exit, so its file may be missing or incomplete at first.
    EXPECT_TRUE(PumpUntil([&] { return ReadWholeFile(answer) == "German_Germany.1252|,|1252"; }))
        << ReadWholeFile(answer);
}

TEST_F(CommaLocale, ScriptsReadTheirNumbersAndTheChoiceSurvivesARestart) {
    WriteWholeFile(m_installation.Scripts() / L"Halb und halb.wzv", kUpperHalf);
    {
        RunningPlayer player(m_installation,
                             L"--vis 2d --mode \"Halb und halb\" --command " + std::to_wstring(kLowQualityCommand),
                             Locale::DecimalComma);
        ASSERT_TRUE(player.IsShown());
        EXPECT_TRUE(ShowsUpperHalfRed(player));
        player.SavePicture(L"faults-comma-locale-2d");
        EXPECT_EQ(player.Close(), 0u);
    }
    // Read only after the player has ended.
    const std::string settings = m_installation.ReadSettings();
    std::string script = Utf8((m_installation.Scripts() / L"Halb und halb.wzv").wstring());
    // The settings are JSON, where C:\a stands as C:\\a. The step of 2 passes the inserted
    // backslash and the original; a step of 1 would find the original again and never finish.
    for (size_t at = 0; (at = script.find('\\', at)) != std::string::npos; at += 2)
        script.insert(at, 1, '\\');
    EXPECT_THAT(settings, HasSubstr("\"Current Script\": \"" + script + "\""));
    EXPECT_THAT(settings, HasSubstr("\"Display Quality\": 2"));

    // Started without a mode, so the red half must come from the stored choice.
    RunningPlayer player(m_installation, L"--vis 2d", Locale::DecimalComma);
    EXPECT_TRUE(ShowsUpperHalfRed(player));
    EXPECT_EQ(player.Close(), 0u);
}

TEST_F(CommaLocale, EveryVisualizationShows) {
    {
        RunningPlayer player(m_installation, L"--vis 2d --mode Silk", Locale::DecimalComma);
        EXPECT_TRUE(player.IsLitAndMoving());
        EXPECT_EQ(player.Close(), 0u);
    }
    {
        RunningPlayer player(m_installation, L"--vis 3d --mode Tunnel", Locale::DecimalComma);
        EXPECT_TRUE(player.IsLitAndMoving());
        player.SavePicture(L"faults-comma-locale-3d");
        EXPECT_EQ(player.Close(), 0u);
    }
    RunningPlayer player(m_installation, L"--vis info", Locale::DecimalComma);
    EXPECT_TRUE(player.ShowsTrackPage());
    player.SavePicture(L"faults-comma-locale-info");
    EXPECT_EQ(player.Close(), 0u);
}

}  // namespace
