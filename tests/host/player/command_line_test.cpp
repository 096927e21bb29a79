/*
 * Starts player.exe as a child process in an installation of the test's own and judges it from
 * outside, by its exit status, its output and the files it leaves. The fixture's Run serves runs
 * that end by themselves and waits for the end before it reads the output. The last test needs a
 * player that is still running, so it starts one directly, waits for its window and then cuts the
 * track files beneath it.
 */
#include <gmock/gmock.h>

#include "common/programs.h"
#include "host/player/wav_bytes.h"
#include "support/capture.h"
#include "support/child_process.h"
#include "support/player_window_search.h"
#include "support/pump.h"

namespace {

using testing::HasSubstr;

class CommandLine : public testing::Test {
protected:
    // The output of a run that must end with that status.
    std::string Run(const std::wstring& arguments, DWORD expectedStatus = EXIT_SUCCESS) {
        ChildProcess player(m_installation / L"player.exe", arguments);
        // EXPECT rather than ASSERT, which a function that returns a value cannot use: after a
        // wrong status the output is still handed back and checked.
        EXPECT_EQ(player.Wait(), expectedStatus) << arguments << ": " << player.Output();
        return player.Output();
    }

    std::wstring Quoted(const wchar_t* name) const { return L'"' + (m_installation / name).native() + L'"'; }

    // GoogleTest builds a new fixture for each test, so a file removed or a visualization
    // remembered in one test does not reach the next.
    TemporaryInstallation m_installation;
};

TEST_F(CommandLine, AMistakeGivesOneLineAndAFailure) {
    WriteWholeFile(m_installation / L"good.wav", WavBytes(FormatFields(1, 1, 8), std::string(8000, 'x')));
    // Kept to 45 bytes, the file ends before the four samples that WavBytes was given.
    WriteWholeFile(m_installation / L"cut.wav", WavBytes(FormatFields(1, 1, 8), "xxxx").substr(0, 45));
    const std::wstring track = L' ' + Quoted(L"good.wav");
    // Status 2 is for arguments that cannot be understood, 1 for those that fail when they are put
    // to use. Where the mistake is not the track itself, a good track is added so that the run
    // gets as far as the mistake.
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
        // A single line break means that no help text or second message follows.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }

    // Left to the end, as the cases above expect other messages than this one. The help must come
    // even without the library.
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

    // With no good file left the same two messages end in a failure, in the order of the
    // arguments.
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
    // No --vis here: Tunnel is listed because the run before chose 3d and that choice was kept.
    // The line breaks on both sides ask for a whole line.
    EXPECT_THAT(Run(L"--list-modes"), HasSubstr("\nTunnel\n"));
}

// Cuts the file as a program of the system beneath Wine does: one that no share mode keeps from it.
void CutFromLinux(const std::filesystem::path& file, uintmax_t size) {
    ASSERT_TRUE(StartUnixScript(LR"sh(truncate -s "$2" "$1")sh", {ToUnixPath(file), std::to_wstring(size)}));
    // The script may still be at work when it has been started. Waiting for the new size keeps two
    // cuts in the order of their calls.
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::file_size(file) == size; }));
}

// Other programs may change the files while they are in the list: a tagger, an encoder, a copy still on its way.
TEST_F(CommandLine, PlaysOnPastTracksThatAreCutWhileItRuns) {
    constexpr int kBytesPerSecond = 8000 * 2 * 2;
    constexpr int kSeconds = 30;  // Longer than the runs, so that the list never comes round again.
    const std::string sound = WavBytes(FormatFields(1, 2, 16), std::string(kBytesPerSecond * kSeconds, '\x10'));
    // The samples take 32000 * 30 = 960000 bytes, so the subtraction leaves the length of the
    // header; 16000 bytes more are half a second.
    const auto halfASecond = sound.size() - kBytesPerSecond * kSeconds + kBytesPerSecond / 2;
    const auto lineOf = [&](const wchar_t* name, const char* reason) {
        return "player: \"" + ToUtf8((m_installation / name).native()) + "\" " + reason + ".\n";
    };
    // Once the list is loaded and the first track plays.
    const auto start = [&](const std::vector<const wchar_t*>& names, const std::wstring& options) {
        std::wstring arguments = options;
        for (const wchar_t* name : names) {
            WriteWholeFile(m_installation / name, sound);
            arguments += L' ' + Quoted(name);
        }
        auto player = std::make_unique<ChildProcess>(m_installation / L"player.exe", arguments);
        // A file cut before this point could be refused while the list is loaded, which is not
        // what is tested here.
        EXPECT_TRUE(PumpUntil([&] { return FindPlayerWindow(player->Id()) != nullptr; }, std::chrono::minutes(1)));
        return player;
    };

    // The first track ends at its cut, and the second, cut before its turn, is passed over.
    const auto three = start({L"1.wav", L"2.wav", L"3.wav"}, L"--seconds 8");
    // Before the cut of 1.wav, which brings the turn of 2.wav after half a second. Five bytes are
    // too few for a WAV header.
    CutFromLinux(m_installation / L"2.wav", 5);
    CutFromLinux(m_installation / L"1.wav", halfASecond);
    ASSERT_EQ(three->Wait(), EXIT_SUCCESS) << three->Output();
    // The statistics follow the line of 2.wav directly, so neither the cut of 1.wav nor the
    // playing of 3.wav is reported.
    EXPECT_TRUE(three->Output().starts_with(lineOf(L"2.wav", "is not a WAV file") + "longest time between frames: "))
        << three->Output();
    EXPECT_THAT(three->Output(), testing::EndsWith(" frames per second\n"));

    // Only when no track can be played does it end by itself.
    const auto twice = start({L"4.wav", L"4.wav"}, L"");
    CutFromLinux(m_installation / L"4.wav", halfASecond);
    ASSERT_EQ(twice->Wait(), EXIT_FAILURE) << twice->Output();
    EXPECT_EQ(twice->Output(),
              lineOf(L"4.wav", "is damaged or cut short") + lineOf(L"4.wav", "is damaged or cut short"));
}

}  // namespace
