/*
 * Plays lists of real WAV files that are cut, replaced or removed meanwhile, and checks which
 * track plays and what is reported. The fixture supplies the clock and collects the reported
 * lines, and time passes when MoveTo sets the clock and lets the playback catch up. The order of
 * changes and moves therefore decides what the playback finds at each track's turn.
 */
#include "player/audio/playback.h"

#include <gmock/gmock.h>

#include "host/player/wav_bytes.h"
#include "player/audio/wav_file.h"
#include "support/installation.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kFramesPerSecond = 8000;  // Of FormatFields.
constexpr int kStereo16BytesPerSecond = kFramesPerSecond * 2 * 2;

// Files of the list change on disk while it plays, by the test's clock.
class PlaybackOfFiles : public testing::Test {
protected:
    void Write(const wchar_t* name, double seconds) const {
        const auto bytes = static_cast<size_t>(seconds * kStereo16BytesPerSecond);
        WriteWholeFile(m_folder / name, WavBytes(FormatFields(1, 2, 16), std::string(bytes, '\x10')));
    }

    void Cut(const wchar_t* name, double secondsLeft) const {
        // The header stays as written and still promises the full length, so a file cut this way
        // counts as damaged when it is opened anew.
        std::filesystem::resize_file(m_folder / name,
                                     kWavHeaderBytes + static_cast<uintmax_t>(secondsLeft * kStereo16BytesPerSecond));
    }

    Playback Play(std::initializer_list<const wchar_t*> names) {
        std::vector<std::wstring> files;
        for (const wchar_t* name : names)
            files.push_back(m_folder / name);
        LoadedTracks loaded = LoadWavTracks(files);
        // The files must be whole at this point; the tests spoil them afterwards.
        EXPECT_THAT(loaded.errors, testing::IsEmpty());
        // Both functions refer to the fixture, which outlives the playback of a test.
        return Playback(
            std::move(loaded.tracks), [this] { return m_time; },
            [this](const std::wstring& line) { m_lines.push_back(line); });
    }

    void MoveTo(Playback& playback, double time) {
        m_time = time;
        playback.Advance();
    }

    TemporaryFolder m_folder;
    double m_time = 0;
    std::vector<std::wstring> m_lines;
};

TEST_F(PlaybackOfFiles, PlaysEachTrackAsItsFileIsAtItsTurn) {
    for (const wchar_t* name : {L"1.wav", L"2.wav", L"3.wav"})
        Write(name, 3);
    Playback playback = Play({L"1.wav", L"2.wav", L"3.wav"});

    MoveTo(playback, 0.5);
    Cut(L"1.wav", 1.5);
    std::filesystem::resize_file(m_folder / L"2.wav", 5);
    WriteWholeFile(m_folder / L"3.wav", WavBytes(FormatFields(1, 1, 8), std::string(kFramesPerSecond / 4, '\x90')));
    // The files of the second and third track are spoiled already, but nothing is reported before
    // their turn.
    MoveTo(playback, 1.4);
    EXPECT_EQ(playback.Index(), 0);
    EXPECT_TRUE(m_lines.empty());

    // The first ends where its sound now does, the second can no longer be played and the third has become another.
    MoveTo(playback, 1.6);
    // The first ended at 1.5, so the third has played for 0.1 seconds.
    EXPECT_EQ(playback.Index(), 2);
    EXPECT_THAT(m_lines, ElementsAre(L'"' + (m_folder / L"2.wav").native() + L"\" is not a WAV file."));
    EXPECT_EQ(playback.PlayingSound().GetFormat().channels, 1);
    EXPECT_EQ(playback.PlayingSound().FrameCount(), kFramesPerSecond / 4);
    // 8-bit samples have their zero at 128: (0x90 - 128) / 128 = 16 / 128 = 0.125.
    EXPECT_EQ(playback.PlayingSound().Sample(0, 1), 0.125f);
    EXPECT_EQ(playback.Current().Field(kFieldDuration), L"0:00");
    // The duration follows the new sound, but the file size is still that of the file as it was
    // loaded.
    EXPECT_EQ(playback.Current().Field(kFieldFileSize), std::to_wstring(kWavHeaderBytes + 3 * kStereo16BytesPerSecond));

    // In the next round the first is passed over too, as its file would be at the start.
    MoveTo(playback, 1.9);
    EXPECT_EQ(playback.Index(), 2);
    EXPECT_THAT(m_lines,
                ElementsAre(HasSubstr(L"2.wav\" is not a WAV file"), HasSubstr(L"1.wav\" is damaged or cut short"),
                            HasSubstr(L"2.wav\" is not a WAV file")));
    // Tracks passed over count too: 2 and 3 in the first round, then 1, 2 and 3.
    EXPECT_EQ(playback.ChangeCount(), 5);
    EXPECT_TRUE(playback.CanPlay());
}

TEST_F(PlaybackOfFiles, FallsSilentOnlyWhenNoTrackCanBePlayed) {
    Write(L"1.wav", 2);
    Write(L"2.wav", 2);
    Playback playback = Play({L"1.wav", L"2.wav"});
    std::filesystem::remove(m_folder / L"2.wav");
    MoveTo(playback, 2.5);
    EXPECT_EQ(playback.Index(), 0);
    EXPECT_TRUE(playback.CanPlay());

    Cut(L"1.wav", 0.5);
    // The first began again at 2 and ends at its cut at 2.5. A full round then finds 2.wav missing
    // and 1.wav damaged, which makes three lines in all.
    MoveTo(playback, 5);
    EXPECT_FALSE(playback.CanPlay());
    EXPECT_THAT(m_lines, ElementsAre(HasSubstr(L"2.wav\" cannot be opened"), HasSubstr(L"2.wav\" cannot be opened"),
                                     HasSubstr(L"1.wav\" is damaged or cut short")));
    EXPECT_EQ(playback.PlayingSound().FrameCount(), 0);
    // The clock runs on, but the list is not tried again and no line is added.
    MoveTo(playback, 6);
    EXPECT_EQ(playback.Time(), 6);
    EXPECT_EQ(m_lines.size(), 3);
}

}  // namespace
