#pragma once

#include "nq/player.h"
#include "player/audio/playback.h"

// The audio as one reader sees it, frame by frame. Each reader has its own, so none takes a beat away from another, and
// none misses one however slowly it draws.
class AudioFeed {
public:
    explicit AudioFeed(Playback& playback);

    // Moves on to the present. The answers below stay as they are until the next call.
    void Update();

    [[nodiscard]] const LEGACY_VIS_DATA& Data() const { return m_data; }
    [[nodiscard]] int Level() const { return m_level; }
    // Since the update before.
    [[nodiscard]] bool HadBeat() const { return m_hadBeat; }
    [[nodiscard]] bool TrackChanged() const { return m_trackChanged; }
    [[nodiscard]] bool InLoudPassage() const { return m_loudPassage; }

private:
    void UpdateSpectrum(int channel, double elapsedSeconds);

    Playback& m_playback;
    double m_time;
    int64_t m_step;
    int64_t m_beatCount;
    int m_changeCount;

    LEGACY_VIS_DATA m_data{};
    int m_level = 0;
    bool m_hadBeat = false;
    bool m_trackChanged = false;
    bool m_loudPassage = false;
};
