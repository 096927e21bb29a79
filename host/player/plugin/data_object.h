/*
 * Adapts the playback to the engine's legacy interface, with an audio feed of its own and a frame
 * counter that it shares with its creator. The pointers it returns lead into its own members: they
 * last as long as the object, and Update changes what they point to.
 */
#pragma once

#include "nq/player.h"
#include "player/plugin/audio_feed.h"
#include "player/plugin/frame_counter.h"

// The player as the 2D effect engine sees it.
class DataObject final : public ILegacyDataObject {
public:
    DataObject(Playback& playback, FrameCounter& frames);

    void DeletingDestructor(uint32_t flags) override { NQDestroyObject(this, flags); }
    int32_t Update() override;
    const LEGACY_VIS_DATA* GetVisData() override { return &m_audio.Data(); }
    int32_t GetValue(LegacyValue which) override;
    const LEGACY_TRACK_INFO* GetTrackInfo() override { return &m_trackInfo; }
    BSTR GetString(LegacyString which) override;
    BSTR ExpandText(const wchar_t* text) override { return NewBstr(m_track->ExpandFields(TextOf(text))); }

private:
    void UpdateTrack();

    Playback& m_playback;
    FrameCounter& m_frames;
    AudioFeed m_audio;
    const Track* m_track = nullptr;
    LEGACY_TRACK_INFO m_trackInfo{};
};
