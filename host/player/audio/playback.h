#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/audio/rhythm.h"
#include "player/audio/track.h"

class SoundDevice;

// Plays a list of tracks in turn, for ever, and knows what is being heard. Each track's sound is opened at its turn,
// as its file holds it then: a track that can no longer be opened is passed over, and one whose file is cut while it
// plays ends where its sound does. It belongs to one thread.
class Playback {
public:
    using Clock = std::function<double()>;                      // In seconds.
    using Reporter = std::function<void(const std::wstring&)>;  // Given a line that says why a track is passed over.

    // Plays on the sound device, or by the system's clock where there is none. The list must not be empty.
    explicit Playback(std::vector<Track> tracks, Reporter report = {});
    // Plays silently, by the given clock.
    Playback(std::vector<Track> tracks, Clock clock, Reporter report = {});
    ~Playback();

    // Catches up with the time. Everything below stays as it is until the next call.
    void Advance();

    // False once every track of the list has been passed over in a row; it is silent from then on.
    [[nodiscard]] bool CanPlay() const { return m_canPlay; }
    [[nodiscard]] const std::vector<Track>& Tracks() const { return m_tracks; }
    [[nodiscard]] int Index() const { return static_cast<int>(m_changeCount % m_tracks.size()); }
    [[nodiscard]] const Track& Current() const { return m_tracks[Index()]; }
    // The current track's sound as it was opened at its turn: what is heard, read on this thread.
    [[nodiscard]] const Sound& PlayingSound() const { return m_sound; }
    // How many tracks have ended or been passed over.
    [[nodiscard]] int ChangeCount() const { return m_changeCount; }
    [[nodiscard]] int64_t Frame() const { return m_frame; }
    [[nodiscard]] double Time() const { return m_time; }
    [[nodiscard]] const RhythmDetector& Rhythm() const { return m_rhythm; }

private:
    enum class Output { Silent, Device };

    Playback(std::vector<Track> tracks, Clock clock, Output output, Reporter report);
    // The current track, or else the first after it that can be opened.
    void StartCurrent();
    [[nodiscard]] int64_t FindFrame() const;

    std::vector<Track> m_tracks;
    const Clock m_clock;
    const Output m_output;
    const Reporter m_report;
    std::unique_ptr<SoundDevice> m_device;

    bool m_canPlay = true;
    Sound m_sound;
    int m_changeCount = 0;
    double m_time = 0;
    double m_startTime = 0;
    int64_t m_frame = 0;
    RhythmDetector m_rhythm;
};
