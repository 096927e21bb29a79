/*
 * Drives the player's host objects with made-up sound and a clock that the tests set by hand, so
 * that no result depends on real time. A Stage ties the clock, the playback and the factory
 * together; a test sets its time, calls Update on the host or on a data object and then reads the
 * values. Watch and HeldImpacts do this for a whole track, frame by frame, and sum up its beats
 * and impacts. The last test feeds times to a FrameCounter directly.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "common/this_module.h"
#include "player/audio/spectrum.h"
#include "player/music/demo_tracks.h"
#include "player/plugin/data_object.h"
#include "player/plugin/host_factory.h"
#include "player/plugin/installed_modules.h"

namespace {

using testing::IsEmpty;

constexpr double kTurn = 2 * std::numbers::pi;

// `left` gives the left channel by the time; the right one is silent.
Track MakeTrack(double seconds, int sampleRate, const std::function<double(double)>& left) {
    // The samples of the two channels alternate and start at zero, so filling every other one
    // leaves the right channel silent. A part of a frame at the end is dropped.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * sampleRate) * kAudioChannels);
    // `left` must stay within -1 and 1, or the product does not fit into 16 bits.
    for (size_t frame = 0; frame < samples.size() / kAudioChannels; ++frame)
        samples[frame * kAudioChannels] =
            static_cast<int16_t>(left(static_cast<double>(frame) / sampleRate) * INT16_MAX);
    return {Sound(std::move(samples), sampleRate), {}, {}};
}

const std::vector<Track>& DemoTracks() {
    // Made at the first call and then shared by the tests of this program.
    static const std::vector<Track> tracks = MakeDemoTracks(ThisModuleFolder());
    return tracks;
}

// A player whose clock the test moves, with one visualization's host object.
struct Stage {
    // The clock holds a pointer to this object, so a Stage must stay where it was built and not be
    // copied or moved.
    explicit Stage(std::vector<Track> tracks, INQImageApp* images = nullptr)
        : playback(std::move(tracks), [this] { return time; }), factory(playback, images) {}

    std::wstring Value(const wchar_t* name) const { return TakeText(host->GetValue(name)); }

    NQOwned<ILegacyDataObject> NewDataObject() const {
        // The host gives the object's address as hexadecimal text. The pointer made from it is
        // owned by the caller.
        const uintptr_t address = std::stoull(Value(kHostLegacyDataObject), nullptr, 16);
        return NQOwned<ILegacyDataObject>(reinterpret_cast<ILegacyDataObject*>(address));
    }

    // Declared before the playback, whose clock reads it: members are set up in this order and
    // destroyed in reverse, the host first.
    double time = 0;
    Playback playback;
    HostFactory factory;
    NQOwned<INQVisualizationHost> host{factory.CreateHost(nullptr)};
};

struct Counts {
    int beats = 0;
    // Counts frames, not impacts: one that lasts three frames adds three.
    int impactFrames = 0;
};

Counts Watch(const Track& track, int framesPerSecond) {
    Stage stage({track});
    const auto data = stage.NewDataObject();
    Counts counts;
    // Starts one frame in and stops before the track's end, so the list does not come round: 10
    // seconds at 5 frames per second give frames 1 to 49.
    for (int frame = 1; frame < track.Seconds() * framesPerSecond; ++frame) {
        stage.time = static_cast<double>(frame) / framesPerSecond;
        data->Update();
        counts.beats += data->GetValue(LegacyValue::Beat);
        counts.impactFrames += data->GetValue(LegacyValue::Level) > ILegacyDataObject::kImpactLevel;
    }
    return counts;
}

TEST(HostObjects, AToneShowsInItsBinAndChannelAtAnySampleRate) {
    constexpr int kBin = 99;
    // Bin n stands for n + 1 steps of kSpectrumTopHz / kSpectrumBins, so a tone of 100 steps must
    // peak in bin 99.
    constexpr double kHertz = (kBin + 1) * kSpectrumTopHz / kSpectrumBins;
    for (const int sampleRate : {22050, 44100, 96000}) {
        Stage stage({MakeTrack(1, sampleRate, [](double time) { return 0.05 * std::sin(kTurn * kHertz * time); })});
        // The middle of the track, with sound on both sides of the moment.
        stage.time = 0.5;
        stage.host->Update();
        const std::span spectrum(stage.host->GetSpectrum(), kAudioChannels * kSpectrumBins);
        // The search covers both channels, the left one's bins first, so 99 also means the left
        // channel.
        EXPECT_EQ(std::ranges::max_element(spectrum) - spectrum.begin(), kBin) << sampleRate;
        EXPECT_GT(spectrum[kBin], 200);
        EXPECT_THAT(spectrum.last(kSpectrumBins), testing::Each(0));
        const std::span waveform(stage.host->GetWaveform(), kAudioChannels * kWaveformSamples);
        // A peak of 0.05 on the scale of a signed byte: 0.05 * 128 = 6.4, kept as 6.
        EXPECT_EQ(std::ranges::max(waveform.first(kWaveformSamples)), 6);
        EXPECT_THAT(waveform.last(kWaveformSamples), testing::Each(0));
    }
}

TEST(HostObjects, EachBeatCountsOnceAtAnyVolumeAndFrameRate) {
    for (const double volume : {0.1, 1.0}) {
        // A 60 Hz stroke every half second that dies away with a time constant of 0.08 seconds: 20
        // strokes in 10 seconds.
        const Track drum = MakeTrack(10, 8000, [=](double time) {
            return volume * std::sin(kTurn * 60 * time) * std::exp(-std::fmod(time, 0.5) / 0.08);
        });
        // At 5 frames per second a stroke can fall between two frames and must not be lost; at 240
        // it spans many and must not count again.
        for (const int framesPerSecond : {5, 60, 240})
            EXPECT_EQ(Watch(drum, framesPerSecond).beats, 20) << volume << " at " << framesPerSecond;
        // The same number at a tenth of the volume, so the level is measured against the loudness
        // of the music itself.
        EXPECT_EQ(Watch(drum, 5).impactFrames, 5);
    }
}

TEST(HostObjects, SilenceAndASteadyToneHaveNoBeat) {
    EXPECT_EQ(Watch(MakeTrack(20, 8000, [](double) { return 0.0; }), 10).beats, 0);
    // The tone may count once, where it sets in.
    EXPECT_LE(Watch(MakeTrack(60, 8000, [](double time) { return std::sin(kTurn * 41 * time); }), 10).beats, 1);
}

TEST(HostObjects, TheBuiltInMusicHasBeatsAndOnlyMomentsOfImpact) {
    for (const Track& track : DemoTracks()) {
        const Counts counts = Watch(track, 30);
        SCOPED_TRACE(ToUtf8(track.Field(kFieldName)));
        EXPECT_THAT(counts.beats, testing::AllOf(testing::Ge(48), testing::Le(110)));
        // At 30 frames per second, no more impact frames than seconds means at most one frame in
        // thirty.
        EXPECT_THAT(counts.impactFrames, testing::AllOf(testing::Ge(10), testing::Le(track.Seconds())));
    }
}

TEST(HostObjects, AnImpactBetweenTwoFramesReachesOnlyTheNextOne) {
    // About three periods of a 64 Hz tone, as 400 / 2π is 63.7 and the burst lasts 0.05 seconds.
    Stage stage({MakeTrack(2, 8000, [](double time) { return time > 0.5 && time < 0.55 ? std::sin(400 * time) : 0; })});
    const auto impactOfFrameAt = [&](double time) {
        stage.time = time;
        stage.host->Update();
        return std::stoi(stage.Value(kHostImpact));
    };
    EXPECT_EQ(impactOfFrameAt(0.45), 0);
    // The burst is just over at 0.55, so the frame must take in the sound since the frame before
    // and not the moment alone.
    EXPECT_GT(impactOfFrameAt(0.55), ILegacyDataObject::kImpactLevel);
    EXPECT_EQ(impactOfFrameAt(0.57), 0);
}

// The lengths of the runs of frames in which "Impact" is more than the scenes take for an impact, leaving out those of
// the frame or two that a beat gives.
std::vector<int> HeldImpacts(const Track& track) {
    constexpr int kFramesPerSecond = 30;
    constexpr int kSceneImpact = 75;
    constexpr int kLongestBeatFrames = 2;
    Stage stage({track});
    // The last element is the run still open, so there is always one to lengthen. Two frames above
    // the limit, two below and one above give {2}, {2, 0}, {2, 0} and {2, 1}.
    std::vector<int> runs = {0};
    for (int frame = 1; frame < track.Seconds() * kFramesPerSecond; ++frame) {
        stage.time = static_cast<double>(frame) / kFramesPerSecond;
        stage.host->Update();
        if (std::stoi(stage.Value(kHostImpact)) > kSceneImpact)
            ++runs.back();
        else if (runs.back() > 0)
            runs.push_back(0);
    }
    // Also drops the empty run that may be left open at the end.
    std::erase_if(runs, [](int run) { return run <= kLongestBeatFrames; });
    return runs;
}

TEST(HostObjects, ALoudPassageAfterALullHoldsTheImpactForSomeSeconds) {
    const auto bass = [](double time) { return std::sin(kTurn * 60 * time); };
    // Exactly one run, of 60 to 240 frames, which is 2 to 8 seconds at the 30 frames per second of
    // HeldImpacts.
    const auto someSeconds = testing::ElementsAre(testing::AllOf(testing::Ge(60), testing::Le(240)));
    const struct {
        const char* what;
        Track track;
        testing::Matcher<std::vector<int>> held;
    } cases[] = {
        {"a lone beat", MakeTrack(8, 8000, [&](double time) { return time > 3 && time < 3.05 ? bass(time) : 0; }),
         IsEmpty()},
        {"a steady tone", MakeTrack(20, 8000, [&](double time) { return 0.5 * bass(time); }), IsEmpty()},
        {"a lull", MakeTrack(16, 8000, [&](double time) { return (time < 6 || time > 8 ? 0.5 : 0.05) * bass(time); }),
         someSeconds},
    };
    for (const auto& [what, track, held] : cases)
        EXPECT_THAT(HeldImpacts(track), held) << what;
    for (const Track& track : DemoTracks())
        EXPECT_THAT(HeldImpacts(track), someSeconds) << ToUtf8(track.Field(kFieldName));
}

TEST(HostObjects, EveryReaderFollowsTheTracksRoundThePlaylist) {
    // Declared before the stage and so destroyed after it, as the stage uses its images.
    InstalledModules modules;
    std::wstring error;
    ASSERT_TRUE(modules.Load(error)) << error;
    const std::vector<Track>& tracks = DemoTracks();
    Stage stage(tracks, &modules.Images());
    const auto data = stage.NewDataObject();
    EXPECT_EQ(Split(stage.Value(kHostPlaylistImages), L'|').size(), tracks.size());

    // Runs up to the number of tracks, so the last change leads from the last track back to index
    // 0 while the counter goes on rising.
    for (int change = 1; change <= std::ssize(tracks); ++change) {
        const int index = change % static_cast<int>(tracks.size());
        // The extra second adds up: the first change lands one second into its track, the second
        // two seconds into the next.
        stage.time += stage.playback.Current().Seconds() + 1;
        stage.host->Update();
        EXPECT_EQ(stage.Value(kHostFileChangeCounter), std::to_wstring(change));
        EXPECT_EQ(stage.Value(L"playing now position"), std::to_wstring(index));
        ASSERT_NE(stage.host->GetImage(), nullptr);
        EXPECT_TRUE(stage.host->GetImage()->IsValid());

        // The host's Update has moved the playback on, but a data object keeps its old text until
        // its own Update.
        EXPECT_NE(TakeText(data->GetString(LegacyString::Name)), tracks[index].Field(kFieldName));
        data->Update();
        EXPECT_EQ(TakeText(data->GetString(LegacyString::Name)), tracks[index].Field(kFieldName));
        EXPECT_EQ(TakeText(data->GetString(LegacyString::CoverArtFile)), tracks[index].coverFile);
        EXPECT_EQ(data->GetTrackInfo()->playlistPosition, index + 1);
        EXPECT_NE(data->GetValue(LegacyValue::TrackChanged), 0);
        // The change is reported for one Update and gone at the next.
        data->Update();
        EXPECT_EQ(data->GetValue(LegacyValue::TrackChanged), 0);
    }
}

TEST(HostObjects, TheFrameRateIsThatOfTheUpdates) {
    Stage stage({DemoTracks().front()});
    const auto data = stage.NewDataObject();
    for (int frame = 0; frame < 10; ++frame, stage.time += 0.04)
        data->Update();
    EXPECT_EQ(data->GetValue(LegacyValue::FrameRateTimes1000), 25000);
    EXPECT_NEAR(stage.factory.Frames().AverageRate(), 25, 1e-6);
    // The updates end at 0.36 seconds, within the first second that the settled rate leaves out.
    EXPECT_EQ(stage.factory.Frames().SettledRate(), 0);
}

// A first frame that took half a second, as that of a new Direct3D device does, and then 60 a second.
TEST(HostObjects, TheSettledFrameRateLeavesOutTheFirstSecond) {
    FrameCounter frames;
    frames.CountFrame(0);
    // 1/64 is exact in binary, so the times carry no rounding error. The 160 intervals up to 2.984
    // seconds average 53.6 a second, below the 54 asked for, while those after the first second
    // give 64.
    for (double time = 0.5; time < 3; time += 1.0 / 64)
        frames.CountFrame(time);
    EXPECT_NEAR(frames.SettledRate(), 64, 1e-6);
    EXPECT_LT(frames.AverageRate(), 54);
    EXPECT_NEAR(frames.LongestInterval(), 0.5, 1e-6);
    EXPECT_NEAR(frames.LongestSettledInterval(), 1.0 / 64, 1e-6);
}

}  // namespace
