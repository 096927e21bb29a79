/*
 * Synthesises drums and pitched notes as arrays of samples. Each instrument hands Render a voice,
 * a mutable lambda that owns its oscillators, noise and filters, and Render calls it once per
 * sample in order of time. That order matters, because each call moves the state of those parts on
 * by one sample. The state starts afresh with each note, so equal arguments give equal notes.
 */
#include "player/music/instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr float kSampleSeconds = 1.0f / kMusicSampleRate;

// Equal temperament from the MIDI pitch of concert A.
float Frequency(float pitch) {
    constexpr float kConcertAHz = 440, kConcertAPitch = 69, kPitchesPerOctave = 12;
    // Pitch 57 lies 12 below concert A and gives 220 Hz. Fractions are allowed, which Pad uses for
    // its detuning.
    return kConcertAHz * std::exp2((pitch - kConcertAPitch) / kPitchesPerOctave);
}

// Falls from 1, by a factor of e in each `seconds`.
float Decay(float time, float seconds) {
    return std::exp(-time / seconds);
}

// Rises from 0 to 1 in `seconds`.
float Ramp(float time, float seconds) {
    return std::clamp(time / seconds, 0.0f, 1.0f);
}

// Keeps a running phase instead of computing it from the time, so a gliding frequency causes no
// jump. Sine and Saw both advance that phase, so a voice needs one oscillator for each tone and
// one call per sample.
class Oscillator {
public:
    float Sine(float frequency, float extraTurns = 0) {
        return std::sin(2 * std::numbers::pi_v<float> * (Turn(frequency) + extraTurns));
    }

    // The jump is rounded off over two samples, or high notes would be full of aliases.
    float Saw(float frequency) {
        const float phase = Turn(frequency);
        const float step = frequency * kSampleSeconds;
        // The corrections are zero except within one step of the jump. With a step of 0.01 and a
        // phase of 0.005, afterJump is 0.5 and the result is -0.74 instead of -0.99. The frequency
        // must be above zero, as the step is a divisor.
        const float afterJump = std::max(0.0f, 1 - phase / step);
        const float beforeJump = std::max(0.0f, 1 - (1 - phase) / step);
        return 2 * phase - 1 + afterJump * afterJump - beforeJump * beforeJump;
    }

private:
    float Turn(float frequency) {
        m_phase += frequency * kSampleSeconds;
        // Takes off one turn at most, so the frequency must stay below the sample rate. A small
        // phase also keeps its precision as a float.
        m_phase -= m_phase >= 1 ? 1.0f : 0.0f;
        return m_phase;
    }

    float m_phase = 0;
};

// The same noise every time.
class Noise {
public:
    float operator()() { return static_cast<float>(m_random()) * 2 / std::minstd_rand::max() - 1; }

private:
    std::minstd_rand m_random;
};

// A two-pole state-variable filter, in the form that stays stable while its cutoff moves.
class Filter {
public:
    struct Bands {
        float low, band, high;
    };

    explicit Filter(float resonance) : m_damping(1 / resonance) {}

    Bands operator()(float input, float cutoffHz) {
        const float gain = std::numbers::pi_v<float> * cutoffHz * kSampleSeconds;
        // Solves for the high band first, since the low and middle bands of the same sample depend
        // on it; this avoids feeding back a value that is one sample late.
        const float high = (input - (m_damping + gain) * m_band - m_low) / (1 + gain * (m_damping + gain));
        const float band = m_band + gain * high;
        const float low = m_low + gain * band;
        // The state moves on by twice the half step that gave the output, as trapezoidal
        // integration requires.
        m_band = band + gain * high;
        m_low = low + gain * band;
        return {low, band, high};
    }

private:
    float m_damping;
    float m_band = 0;
    float m_low = 0;
};

// Calls `voice` with the time of each sample, and fades both ends so that the note does not click.
template <typename Voice>
Note Render(float seconds, Voice voice) {
    constexpr float kFadeInSeconds = 0.001f;
    constexpr float kFadeOutSeconds = 0.015f;
    Note note(static_cast<size_t>(seconds * kMusicSampleRate));
    for (size_t i = 0; i < note.size(); ++i) {
        const float time = static_cast<float>(i) * kSampleSeconds;
        note[i] = voice(time) * Ramp(time, kFadeInSeconds) * Ramp(seconds - time, kFadeOutSeconds);
    }
    return note;
}

}  // namespace

// In the voices below, times are in seconds and frequencies in hertz.

Note Kick() {
    return Render(0.34f, [body = Oscillator(), noise = Noise()](float time) mutable {
        // The pitch drops from 178 Hz towards 48 Hz and is near 96 Hz after 28 ms.
        const float thump = body.Sine(48 + 130 * Decay(time, 0.028f)) * Decay(time, 0.11f);
        // tanh flattens the peaks of the thump and holds it below 0.95; the burst of noise adds
        // the click of the beater.
        return std::tanh(1.8f * thump) + 0.2f * noise() * Decay(time, 0.003f);
    });
}

Note Clap() {
    return Render(0.3f, [noise = Noise(), filter = Filter(0.9f), body = Oscillator()](float time) mutable {
        // Three quick slaps, then the room.
        const float hands = time < 0.03f ? Decay(std::fmod(time, 0.01f), 0.004f) : Decay(time - 0.03f, 0.06f);
        return 2 * filter(noise(), 1900).band * hands + 0.4f * body.Sine(190) * Decay(time, 0.04f);
    });
}

Note Cymbal(float seconds) {
    return Render(seconds, [=, noise = Noise(), filter = Filter(1.1f)](float time) mutable {
        // The decay scales with the length, so a cymbal of any length has fallen to e^-4, about
        // 0.02, at its end.
        return filter(noise(), 6500).high * Decay(time, seconds / 4);
    });
}

Note Riser(float seconds) {
    return Render(seconds, [=, noise = Noise(), filter = Filter(2.5f)](float time) mutable {
        // Squared, so most of the rise comes late: halfway through, the swell is 0.25 and the
        // cutoff 2400 Hz.
        const float swell = time * time / (seconds * seconds);
        return filter(noise(), 400 + 8000 * swell).band * swell;
    });
}

Note Bass(int pitch, float seconds) {
    const float frequency = Frequency(static_cast<float>(pitch));
    return Render(seconds, [=, saw = Oscillator(), sub = Oscillator(), filter = Filter(1.6f)](float time) mutable {
        const float growl = filter(saw.Saw(frequency), 220 + 1300 * Decay(time, 0.07f)).low;
        // The sine is subtracted because a saw rising from -1 holds its fundamental as a negative
        // sine; added, it would work against it.
        return (0.65f * growl - 0.45f * sub.Sine(frequency)) * Ramp(time, 0.008f);
    });
}

Note Pluck(int pitch) {
    const float frequency = Frequency(static_cast<float>(pitch));
    return Render(0.4f, [=, first = Oscillator(), second = Oscillator(), filter = Filter(1.8f)](float time) mutable {
        const float strings = (first.Saw(frequency * 0.997f) + second.Saw(frequency * 1.003f)) / 2;
        // The cutoff falls towards the note's own frequency but not below it, so the fundamental
        // remains while the overtones fade.
        return filter(strings, frequency + 6000 * Decay(time, 0.05f)).low * Decay(time, 0.11f);
    });
}

Note Bell(int pitch) {
    const float frequency = Frequency(static_cast<float>(pitch));
    return Render(1.1f, [=, carrier = Oscillator(), modulator = Oscillator()](float time) mutable {
        // Shifts the carrier's phase by up to 0.3 turns. It dies away faster than the note, so the
        // bell starts bright and ends close to a pure sine.
        const float strike = 0.3f * modulator.Sine(3 * frequency) * Decay(time, 0.12f);
        return carrier.Sine(frequency, strike) * Decay(time, 0.28f);
    });
}

Note Pad(int pitch, float seconds, float detune) {
    const float lower = Frequency(static_cast<float>(pitch) - detune);
    const float upper = Frequency(static_cast<float>(pitch) + detune);
    return Render(seconds, [=, first = Oscillator(), second = Oscillator(), filter = Filter(0.8f)](float time) mutable {
        // Notes shorter than 0.6 seconds do not reach full level: one of 0.4 seconds peaks at
        // about 0.44.
        const float swell = Ramp(time, 0.3f) * Ramp(seconds - time, 0.3f);
        return filter((first.Saw(lower) + second.Saw(upper)) / 2, 700 + 1500 * time / seconds).low * swell;
    });
}
