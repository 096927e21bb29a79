/*
 * Answers the 2D engine's queries from a snapshot that Update takes: audio first, then the frame
 * count, then the track. Level, beat and track text thus stay the same between updates, however
 * often they are asked for.
 */
#include "player/plugin/data_object.h"

#include "base/truncate.h"

namespace {

// The custom slots carry genre, comment and track number. A string that is not listed here comes
// back empty, except for the cover file.
constexpr std::pair<LegacyString, const wchar_t*> kStringFields[] = {
    {LegacyString::Artist, kFieldArtist},       {LegacyString::Album, kFieldAlbum},
    {LegacyString::Name, kFieldName},           {LegacyString::Year, kFieldYear},
    {LegacyString::Notes, kFieldNotes},         {LegacyString::Lyrics, kFieldLyrics},
    {LegacyString::Custom1, kFieldGenre},       {LegacyString::Custom2, kFieldComment},
    {LegacyString::Custom3, kFieldTrackNumber},
};

}  // namespace

DataObject::DataObject(Playback& playback, FrameCounter& frames)
    : m_playback(playback), m_frames(frames), m_audio(playback) {
    // Sets m_track, which is null until then, so that strings can be asked for before the first
    // Update.
    UpdateTrack();
}

int32_t DataObject::Update() {
    m_audio.Update();
    m_frames.CountFrame(m_playback.Time());
    UpdateTrack();
    return kReady;
}

void DataObject::UpdateTrack() {
    m_track = &m_playback.Current();
    const Sound::Format& format = m_playback.PlayingSound().GetFormat();
    m_trackInfo.playlistPosition = m_playback.Index() + 1;  // Shown as it is, so it counts from 1.
    m_trackInfo.playlistCount = static_cast<int32_t>(m_playback.Tracks().size());
    m_trackInfo.totalSeconds = m_track->Seconds();
    // Whole seconds, rounded down: frame 66150 at 44100 Hz gives 1.
    m_trackInfo.elapsedSeconds = static_cast<int32_t>(m_playback.Frame() / format.sampleRate);
    m_trackInfo.bitrate = m_track->KilobitsPerSecond();
    m_trackInfo.channels = format.channels;
    m_trackInfo.sampleRate = format.sampleRate;
}

int32_t DataObject::GetValue(LegacyValue which) {
    switch (which) {
    case LegacyValue::Level:
        return m_audio.Level();
    case LegacyValue::Beat:
        return m_audio.HadBeat();
    case LegacyValue::FrameRateTimes1000:
        // Adding a half before the truncation rounds to the nearest whole number.
        return TruncateToInt(m_frames.RecentRate() * kFrameRateScale + 0.5);
    case LegacyValue::TrackChanged:
        return m_audio.TrackChanged();
    }
    return 0;
}

BSTR DataObject::GetString(LegacyString which) {
    for (const auto& [string, field] : kStringFields) {
        if (string == which)
            return NewBstr(m_track->Field(field));
    }
    // The cover is a member of the track and not one of its fields, so the table cannot hold it.
    return NewBstr(which == LegacyString::CoverArtFile ? m_track->coverFile : std::wstring());
}
