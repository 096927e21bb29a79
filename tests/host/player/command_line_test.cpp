#include <gmock/gmock.h>

#include "host/player/wav_bytes.h"
#include "support/capture.h"
#include "support/child_process.h"

namespace {

using testing::HasSubstr;

class CommandLine : public testing::Test {
protected:
    // The output of a run that must end with that status.
    std::string Run(const std::wstring& arguments, DWORD expectedStatus = EXIT_SUCCESS) {
        ChildProcess player(m_installation / L"player.exe", arguments);
        EXPECT_EQ(player.Wait(), expectedStatus) << arguments << ": " << player.Output();
        return player.Output();
    }

    std::wstring Quoted(const wchar_t* name) const { return L'"' + (m_installation / name).native() + L'"'; }

    TemporaryInstallation m_installation;
};

TEST_F(CommandLine, AMistakeGivesOneLineAndAFailure) {
    WriteWholeFile(m_installation / L"good.wav", WavBytes(FormatFields(1, 1, 8), std::string(8000, 'x')));
    WriteWholeFile(m_installation / L"cut.wav", WavBytes(FormatFields(1, 1, 8), "xxxx").substr(0, 45));
    const std::wstring track = L' ' + Quoted(L"good.wav");
    const std::tuple<std::wstring, DWORD, std::string> cases[] = {
        {L"--loud", 2, "Unknown option --loud"},
        {L"--vis 4d", 2, "--vis needs 2d|3d|info, not \"4d\""},
        {L"--size 10x0", 2, "--size needs WxH"},
        {L"--seconds 1s", 2, "--seconds needs N"},
        {L"--mode", 2, "--mode needs NAME."},
        {L"--mode Nonsense" + track, 1, "no mode \"Nonsense\""},
        {L"--command 7" + track, 1, "no menu command 7"},
        {L"--seconds 0.1 --screenshot Q:\\shot.png" + track, 1, "cannot be written"},
        {L"missing.wav", 1, "\"missing.wav\" cannot be opened"},
        {Quoted(L"cut.wav"), 1, "cut.wav\" is damaged"},
    };
    for (const auto& [arguments, status, message] : cases) {
        const std::string output = Run(arguments, status);
        EXPECT_THAT(output, HasSubstr(message));
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }

    std::filesystem::remove(m_installation / L"NQVis.dll");
    EXPECT_THAT(Run(L"", 1), HasSubstr("NQVis.dll\" is missing"));
    EXPECT_THAT(Run(L"--help"), HasSubstr("--screenshot FILE.png"));
}

TEST_F(CommandLine, PlaysTheFilesThatCanBePlayedAndNamesTheOthers) {
    WriteWholeFile(m_installation / L"good.wav", WavBytes(FormatFields(1, 1, 8), std::string(8000, 'x')));
    WriteWholeFile(m_installation / L"cut.wav", WavBytes(FormatFields(1, 1, 8), "xxxx").substr(0, 45));
    const std::string output = Run(L"--seconds 0.5 " + Quoted(L"good.wav") + L' ' + Quoted(L"cut.wav") +
                                   L" missing.wav " + Quoted(L"good.wav"));
    EXPECT_THAT(output, HasSubstr("cut.wav\" is damaged or cut short.\n"));
    EXPECT_THAT(output, HasSubstr("\"missing.wav\" cannot be opened.\n"));
    EXPECT_THAT(output, testing::EndsWith(" frames per second\n"));

    const std::string failure = Run(Quoted(L"cut.wav") + L" missing.wav", 1);
    EXPECT_TRUE(failure.starts_with("player: ")) << failure;
    EXPECT_THAT(failure,
                testing::EndsWith("cut.wav\" is damaged or cut short.\nplayer: \"missing.wav\" cannot be opened.\n"));
}

TEST_F(CommandLine, RunsSavesThePictureAndRemembersTheVisualization) {
    EXPECT_THAT(Run(L"--list-modes"), HasSubstr("Cycle All\n"));
    EXPECT_THAT(Run(L"--vis 3d --mode tunnel --size 320x200 --seconds 0.5 --screenshot " + Quoted(L"shot.png")),
                testing::EndsWith(" frames per second\n"));
    const Capture shot = Capture::OfFile(m_installation / L"shot.png");
    EXPECT_EQ(std::pair(shot.width, shot.height), std::pair(320, 200));
    EXPECT_THAT(Run(L"--list-modes"), HasSubstr("\nTunnel\n"));
}

}  // namespace
