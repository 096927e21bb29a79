/*
 * Renders a whole song into 16-bit stereo samples. RenderSong makes a temporary Studio, whose
 * Record walks the arrangement bar by bar and step by step and adds notes at their start frames
 * into three buses: drums, bass and keys. Kicks also lower a gain curve, which MixDown applies to
 * the bass and keys but not to the drums. The echo runs over the finished keys bus, so it has to
 * come after the last note and before the mixdown.
 */
#include "player/music/song.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "player/music/instruments.h"

namespace {

constexpr int kOctave = 12;
constexpr int kStepsPerBeat = 4;

enum Parts : uint32_t {
    kKick = 1 << 0,
    kClap = 1 << 1,
    kHiHat = 1 << 2,
    kBass = 1 << 3,
    kArpeggio = 1 << 4,
    kMelody = 1 << 5,
    kCrash = 1 << 6,
    kRiser = 1 << 7,
    kGroove = kKick | kClap | kHiHat | kBass | kArpeggio,
};

struct Section {
    int bars;
    uint32_t parts;  // The pad always plays.
};

// The beat is there from the first moment, since that is what a visualization is first seen with.
constexpr Section kArrangement[] = {
    {4, kGroove & ~kClap},
    {4, kGroove | kMelody | kCrash},
    {2, kArpeggio | kMelody | kHiHat},
    {2, kArpeggio | kMelody | kHiHat | kKick | kRiser},
    {8, kGroove | kMelody | kCrash},
};

constexpr float kTailSeconds = 1.2f;  // For the last echoes.

struct Placement {
    float gain;
    float pan = 0;  // From -1, left, to 1.
};

using Bus = std::vector<std::array<float, kAudioChannels>>;

void Mix(Bus& bus, size_t frame, const Note& note, Placement placement) {
    const float left = placement.gain * std::min(1.0f, 1 - placement.pan);
    const float right = placement.gain * std::min(1.0f, 1 + placement.pan);
    for (const float sample : std::span(note).first(std::min(note.size(), bus.size() - frame))) {
        bus[frame][0] += left * sample;
        bus[frame++][1] += right * sample;
    }
}

// Each echo comes from the other side.
void AddEcho(Bus& bus, size_t delay) {
    constexpr float kFeedback = 0.38f;
    // Going forward in place lets echoes feed later echoes: a sound on the left returns at 0.38 on
    // the right, then at about 0.14 on the left, and so on.
    for (size_t frame = delay; frame < bus.size(); ++frame) {
        bus[frame][0] += kFeedback * bus[frame - delay][1];
        bus[frame][1] += kFeedback * bus[frame - delay][0];
    }
}

class Studio {
public:
    explicit Studio(const Song& song)
        : m_song(song), m_stepSeconds(60.0f / static_cast<float>(song.beatsPerMinute * kStepsPerBeat)) {
        int bars = 0;
        for (const Section& section : kArrangement)
            bars += section.bars;
        // At 120 beats per minute a step lasts 0.125 s, so the 20 bars take 40 s and the buses
        // hold 41.2 s.
        const size_t frames = FrameOf(bars, 0) + static_cast<size_t>(kTailSeconds * kMusicSampleRate);
        m_drums.resize(frames);
        m_bass.resize(frames);
        m_keys.resize(frames);
        m_ducking.assign(frames, 1.0f);
    }

    // Meant to run once for each Studio: the buses add up, so a second call would lay the song
    // over itself.
    Sound Record() {
        int bar = 0;
        for (const Section& section : kArrangement) {
            MarkSection(bar, section);
            // `bar` runs on across sections, and the chords with it: the section that starts at
            // bar 8 plays chords 0 and 1, and the next one 2 and 3.
            for (const int end = bar + section.bars; bar < end; ++bar)
                PlayBar(bar, section.parts);
        }
        AddEcho(m_keys, FrameOf(0, 3));
        return MixDown();
    }

private:
    [[nodiscard]] float SecondsOf(int bars, int steps) const {
        return static_cast<float>(bars * Song::kStepsPerBar + steps) * m_stepSeconds;
    }
    // Counts from the start of the song each time, so that rounding down does not add up from step
    // to step.
    [[nodiscard]] size_t FrameOf(int bar, int step) const {
        return static_cast<size_t>(SecondsOf(bar, step) * kMusicSampleRate);
    }

    void MarkSection(int bar, const Section& section) {
        if (section.parts & kCrash)
            Mix(m_drums, FrameOf(bar, 0), Cymbal(2.0f), {0.25f, -0.2f});
        // The riser lasts as long as its section and so ends where the next one begins.
        if (section.parts & kRiser)
            Mix(m_drums, FrameOf(bar, 0), Riser(SecondsOf(section.bars, 0)), {0.22f});
    }

    void PlayBar(int bar, uint32_t parts) {
        for (const int pitch : m_song.chords[bar % Song::kChordCount])
            PlayPad(FrameOf(bar, 0), pitch);
        for (int step = 0; step < Song::kStepsPerBar; ++step) {
            PlayDrums(FrameOf(bar, step), step, parts);
            PlayNotes(FrameOf(bar, step), bar % Song::kChordCount, step, parts);
        }
    }

    void PlayPad(size_t frame, int pitch) {
        // Two steps longer than the bar, so that each chord overlaps the next.
        const float seconds = SecondsOf(1, 2);
        // The sides differ in detune, but the cache key is the pitch alone, so each side needs its
        // own map.
        Mix(m_keys, frame, Rendered(m_leftPads, pitch, Pad, seconds, 0.07f), {0.075f, -1});
        Mix(m_keys, frame, Rendered(m_rightPads, pitch, Pad, seconds, 0.11f), {0.075f, 1});
    }

    void PlayDrums(size_t frame, int step, uint32_t parts) {
        if ((parts & kKick) && m_song.kick[step] == 'x') {
            Mix(m_drums, frame, m_kick, {0.85f});
            Duck(frame);
        }
        if ((parts & kClap) && m_song.clap[step] == 'x')
            Mix(m_drums, frame, m_clap, {0.42f, -0.1f});
        if ((parts & kHiHat) && m_song.hiHat[step] != '.')
            Mix(m_drums, frame, m_song.hiHat[step] == 'o' ? m_openHat : m_closedHat, {step % 2 ? 0.11f : 0.18f, 0.3f});
    }

    void PlayNotes(size_t frame, int chordIndex, int step, uint32_t parts) {
        const Song::Chord& chord = m_song.chords[chordIndex];
        // With four notes in a chord, "5" splits into octave 1 and note 1; for the bass, two
        // octaves down, that gives chord[1] - 12. Callers must rule out a rest first, since "."
        // would give a negative index.
        const auto pitchAt = [&](std::string_view pattern, int octaves) {
            const std::div_t note = std::div(pattern[step] - '0', static_cast<int>(chord.size()));
            return chord[note.rem] + (note.quot + octaves) * kOctave;
        };
        if ((parts & kBass) && m_song.bass[step] != '.')
            Mix(m_bass, frame, Rendered(m_bassNotes, pitchAt(m_song.bass, -2), Bass, 1.1f * m_stepSeconds), {0.36f});
        if ((parts & kArpeggio) && m_song.arpeggio[step] != '.')
            Mix(m_keys, frame, Rendered(m_plucks, pitchAt(m_song.arpeggio, 0), Pluck), {0.2f, step % 2 ? 0.5f : -0.5f});
        if (const std::string_view melody = m_song.melody[chordIndex]; (parts & kMelody) && melody[step] != '.')
            Mix(m_keys, frame, Rendered(m_bells, pitchAt(melody, 1), Bell), {0.17f, 0.2f});
    }

    // An instrument plays each of its few pitches many times.
    template <typename Instrument, typename... Arguments>
    static const Note& Rendered(std::map<int, Note>& notes, int pitch, Instrument instrument, Arguments... arguments) {
        // A new entry is empty, which marks the pitch as not yet rendered. The key leaves out the
        // other arguments, so one map must serve one instrument with fixed arguments.
        Note& note = notes[pitch];
        if (note.empty())
            note = instrument(pitch, arguments...);
        return note;
    }

    // The other instruments make room for each kick and swell back after it.
    void Duck(size_t frame) {
        constexpr float kDepth = 0.65f;
        constexpr float kAttackFrames = 0.004f * kMusicSampleRate;
        const size_t length = FrameOf(0, 2);
        for (size_t i = 0; i < length; ++i) {
            // The dip rises over 4 ms, then falls in a line until two steps have passed. At 120
            // beats per minute the gain drops to about 0.36 and is back after 0.25 s.
            const float dip = std::min(static_cast<float>(i) / kAttackFrames, 1 - static_cast<float>(i) / length);
            // Where kicks overlap the lower gain wins, so dips do not multiply. The index has no
            // check of its own: a kick on the last step reaches one step into the tail, which must
            // be that long.
            m_ducking[frame + i] = std::min(m_ducking[frame + i], 1 - kDepth * dip);
        }
    }

    [[nodiscard]] Sound MixDown() const {
        constexpr float kCeiling = 0.92f * INT16_MAX;
        constexpr float kFadeOutFrames = kTailSeconds * kMusicSampleRate;
        std::vector<int16_t> samples;
        samples.reserve(m_drums.size() * kAudioChannels);
        for (size_t frame = 0; frame < m_drums.size(); ++frame) {
            // The fade spans the tail alone, so the bars themselves keep their full level.
            const float gain = kCeiling * std::min(1.0f, static_cast<float>(m_drums.size() - frame) / kFadeOutFrames);
            for (int channel = 0; channel < kAudioChannels; ++channel) {
                const float sum =
                    m_drums[frame][channel] + m_ducking[frame] * (m_bass[frame][channel] + m_keys[frame][channel]);
                // SoftClip stays within 1 and the gain below INT16_MAX, so the cast cannot
                // overflow.
                samples.push_back(static_cast<int16_t>(gain * SoftClip(sum)));
            }
        }
        return Sound(std::move(samples), kMusicSampleRate);
    }

    // A cubic that is straight around 0 and levels off at 1.
    static float SoftClip(float sample) {
        // At 1.5 the cubic takes off 4/27 * 3.375 = 0.5, which leaves 1 with a slope of 0, so the
        // clamp joins on without a corner.
        const float x = std::clamp(sample, -1.5f, 1.5f);
        return x - 4.0f / 27 * x * x * x;
    }

    const Song& m_song;
    const float m_stepSeconds;
    const Note m_kick = Kick();
    const Note m_clap = Clap();
    const Note m_closedHat = Cymbal(0.06f);
    const Note m_openHat = Cymbal(0.25f);
    std::map<int, Note> m_bassNotes, m_plucks, m_bells, m_leftPads, m_rightPads;
    Bus m_drums, m_bass, m_keys;
    std::vector<float> m_ducking;
};

}  // namespace

Sound RenderSong(const Song& song) {
    return Studio(song).Record();
}
