#include "player/audio/wav_file.h"

#include <gmock/gmock.h>

#include "host/player/wav_bytes.h"
#include "support/installation.h"

namespace {

using namespace std::string_literals;

class WavFile : public testing::Test {
protected:
    std::optional<Track> Load(const std::string& bytes, const std::wstring& name = L"a.wav") {
        WriteWholeFile(m_folder / name, bytes);
        CoverFinder covers;
        return LoadWavTrack(m_folder / name, covers, m_error);
    }

    const std::string m_mono16 = FormatFields(1, 1, 16);
    TemporaryFolder m_folder;
    std::wstring m_error;
};

TEST_F(WavFile, ReadsEveryPcmEncoding) {
    const std::string extensible = FormatFields(0xFFFE, 2, 24) + std::string(8, '\0') + "\1" + std::string(15, '\0');
    const std::pair<std::string, std::string> cases[] = {
        {FormatFields(1, 2, 8), "\xC0\x00"s},
        {FormatFields(1, 2, 16), "\0\x40\0\x80"s},
        {extensible, "\0\0\x40\0\0\x80"s},
        {FormatFields(1, 2, 32), RawBytes(1 << 30, INT32_MIN)},
        {FormatFields(3, 2, 32), RawBytes(0.5f, -7.0f)},
    };
    for (const auto& [format, samples] : cases) {
        const auto track = Load(WavBytes(format, samples));
        ASSERT_TRUE(track) << m_error;
        EXPECT_EQ(track->sound.FrameCount(), 1);
        EXPECT_EQ(track->sound.Sample(0, 0), 0.5f);
        EXPECT_EQ(track->sound.Sample(0, 1), -1.0f);
        EXPECT_EQ(track->sound.Sample(1, 0), 0.0f);
    }
}

TEST_F(WavFile, TakesFieldsFromTagsAndThenFromNames) {
    const std::string tags =
        Chunk("INAM", "Caf\xC3\xA9\0"s) + Chunk("IGNR", "Caf\xE9\0"s) + Chunk("ICRD", "1999-05-01");
    const auto track = Load(WavBytes(m_mono16, std::string(8000 * 2 * 65, '\0'), Chunk("LIST", "INFO" + tags)),
                            L"Live\\03 - The Band - Intro - Reprise.wav");
    ASSERT_TRUE(track) << m_error;
    EXPECT_EQ(track->ExpandFields(L"[name]|[Genre]|[Date (year)]|[Track #]|[Artist]|[Album]|[Duration]|[Bitrate]"),
              L"Caf\u00E9|Caf\u00E9|1999|03|The Band|Live|1:05|128");
    EXPECT_EQ(track->ExpandFields(L"[[Album]] [Lyrics][no field] ["), L"[Live] [no field] [");
    EXPECT_EQ(track->Field(kFieldFolder), (m_folder / L"Live\\").native());

    EXPECT_EQ(Load(WavBytes(m_mono16, "xx"), L"1999.wav")->ExpandFields(L"[Track #]|[Artist]|[Name]"), L"||1999");

    // A byte-order mark is no part of the text, and one of UTF-16 says how to read the rest.
    const std::string utf8 = "\xEF\xBB\xBF", utf16LittleEndian = "\xFF\xFE", utf16BigEndian = "\xFE\xFF";
    const std::pair<std::string, const wchar_t*> marked[] = {
        {utf8 + "Caf\xC3\xA9\0"s, L"Caf\u00E9"},
        {utf8 + "Caf\xE9", L"Caf\u00E9"},
        {utf16LittleEndian + "C\0a\0f\0\xE9\0\0\0x\0"s, L"Caf\u00E9"},
        {utf16BigEndian + "\0C\0a\0f\0\xE9"s, L"Caf\u00E9"},
        {utf16LittleEndian + "=\xD8\0\xDE!"s, L"\U0001F600"},  // Two units for one character, then an odd byte.
        {utf8, L""},
        {utf16BigEndian, L""},
    };
    for (const auto& [comment, expected] : marked) {
        const auto track = Load(WavBytes(m_mono16, "xx", Chunk("LIST", "INFO" + Chunk("ICMT", comment))));
        ASSERT_TRUE(track) << m_error;
        EXPECT_EQ(track->Field(kFieldComment), expected) << testing::PrintToString(comment);
    }

    // A sound longer than what is read at first, which is passed over to reach the tags.
    const std::string longSound(64 * 1024, '\0');
    const std::string tagsAfterTheSound =
        Chunk("RIFF", "WAVE" + Chunk("fmt ", m_mono16) + Chunk("data", longSound) + Chunk("LIST", "INFO" + tags));
    EXPECT_EQ(Load(tagsAfterTheSound)->ExpandFields(L"[Name]|[Genre]"), L"Caf\u00E9|Caf\u00E9");
}

TEST_F(WavFile, ReadsTheSoundAsTheFileHoldsItNow) {
    // Samples of three bytes in three channels: frames lie across the blocks read, and samples across none.
    constexpr int kFrames = 40000;
    constexpr int kChannels = 3;
    constexpr int kSampleBytes = 3;
    const auto valueOf = [](int64_t sample) { return static_cast<int32_t>(sample * 2654435761 % 0x1000000); };
    std::string samples;
    for (int64_t sample = 0; sample < kFrames * kChannels; ++sample)
        samples += RawBytes(valueOf(sample)).substr(0, kSampleBytes);
    const auto track = Load(WavBytes(FormatFields(1, kChannels, 8 * kSampleBytes), samples));
    ASSERT_TRUE(track) << m_error;
    const Sound& sound = track->sound;
    for (int64_t frame = 0; frame < kFrames; ++frame) {
        for (int channel : {0, 1}) {
            const auto expected = static_cast<float>(valueOf(frame * kChannels + channel) << 8) * 0x1p-31f;
            ASSERT_EQ(sound.Sample(frame, channel), expected) << frame;
        }
    }

    // A copy reads afresh, and ends where the file now does; whole frames only.
    constexpr int kFramesLeft = 10000;
    constexpr int kPartOfAFrame = kSampleBytes + 1;
    std::filesystem::resize_file(m_folder / L"a.wav",
                                 kWavHeaderBytes + kFramesLeft * kChannels * kSampleBytes + kPartOfAFrame);
    const Sound copy = sound;
    EXPECT_TRUE(copy.Reaches(kFramesLeft - 1));
    EXPECT_FALSE(copy.Reaches(kFramesLeft));
    EXPECT_EQ(copy.FrameCount(), kFramesLeft);
    EXPECT_EQ(copy.Sample(kFramesLeft, 0), 0);
    EXPECT_EQ(sound.FrameCount(), kFrames);
}

TEST_F(WavFile, PrefersTheMostSpecificPictureInItsFolder) {
    EXPECT_EQ(Load(WavBytes(m_mono16, "xx"), L"song.wav")->coverFile, L"");
    for (const wchar_t* better : {L"back.png", L"Folder.JPG", L"cover.gif", L"song.bmp"}) {
        WriteWholeFile(m_folder / better, "");
        EXPECT_EQ(Load(WavBytes(m_mono16, "xx"), L"song.wav")->coverFile, (m_folder / better).native());
    }
}

TEST_F(WavFile, SaysWhyAFileCannotBePlayed) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"ID3", L"not a WAV file"},
        {WavBytes(FormatFields(0x55, 2, 16), "xxxx"), L"not in a PCM format"},
        {WavBytes(FormatFields(1, 0, 16), "xxxx"), L"not in a PCM format"},
        {WavBytes("short", "xxxx"), L"not in a PCM format"},
        {WavBytes(m_mono16, ""), L"holds no sound"},
    };
    for (const auto& [bytes, reason] : cases) {
        EXPECT_FALSE(Load(bytes));
        EXPECT_NE(m_error.find(reason), m_error.npos) << m_error;
    }
    const std::string whole = WavBytes(m_mono16, "xxxx");
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(Load(whole.substr(0, length))) << length;
}

TEST_F(WavFile, PassesOverAFileThatCannotBePlayed) {
    const std::string hiddenSamples = RawBytes(uint32_t{0x7FFFFFF0}) + "INFO";  // A chunk that runs past the end.
    WriteWholeFile(m_folder / L"Track 1.wav", WavBytes(m_mono16, "xx"));
    WriteWholeFile(m_folder / L"hidden.wav", WavBytes(m_mono16, "xx", "LIST" + hiddenSamples));
    WriteWholeFile(m_folder / L"Track 2.wav", WavBytes(m_mono16, "xx"));
    const std::wstring good1 = m_folder / L"Track 1.wav", hidden = m_folder / L"hidden.wav",
                       good2 = m_folder / L"Track 2.wav", missing = m_folder / L"missing.wav";

    const LoadedTracks mixed = LoadWavTracks(std::vector{good1, hidden, good2});
    ASSERT_EQ(mixed.tracks.size(), 2);
    EXPECT_EQ(mixed.tracks[0].Field(kFieldName), L"Track 1");
    EXPECT_EQ(mixed.tracks[1].Field(kFieldName), L"Track 2");
    EXPECT_THAT(mixed.errors, testing::ElementsAre(L'"' + hidden + L"\" is damaged or cut short."));

    const LoadedTracks none = LoadWavTracks(std::vector{hidden, missing});
    EXPECT_TRUE(none.tracks.empty());
    EXPECT_THAT(none.errors,
                testing::ElementsAre(testing::HasSubstr(L"is damaged"), testing::HasSubstr(L"cannot be opened")));
}

}  // namespace
