#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "player/audio/rhythm.h"
#include "player/audio/track.h"

class SoundDevice;

// Plays a list of tracks in turn, for ever, and knows what is being heard. It belongs to one thread.
class Playback {
public:
    using Clock = std::function<double()>;  // In seconds.

    // Plays on the sound device, or by the system's clock where there is none. The list must not be empty.
    explicit Playback(std::vector<Track> tracks);
    // Plays silently, by the given clock.
    Playback(std::vector<Track> tracks, Clock clock);
    ~Playback();

    // Catches up with the time. Everything below stays as it is until the next call.
    void Advance();

    [[nodiscard]] const std::vector<Track>& Tracks() const { return m_tracks; }
    [[nodiscard]] int Index() const { return static_cast<int>(m_changeCount % m_tracks.size()); }
    [[nodiscard]] const Track& Current() const { return m_tracks[Index()]; }
    // How many tracks have ended.
    [[nodiscard]] int ChangeCount() const { return m_changeCount; }
    [[nodiscard]] int64_t Frame() const { return m_frame; }
    [[nodiscard]] double Time() const { return m_time; }
    [[nodiscard]] const RhythmDetector& Rhythm() const { return m_rhythm; }

private:
    void StartCurrent();
    [[nodiscard]] int64_t FindFrame() const;

    const std::vector<Track> m_tracks;
    const Clock m_clock;
    bool m_wantsDevice = false;
    std::unique_ptr<SoundDevice> m_device;

    int m_changeCount = 0;
    double m_time = 0;
    double m_startTime = 0;
    int64_t m_frame = 0;
    RhythmDetector m_rhythm;
};
