/*
 * Looks up a track's fields by name and fills them into templates. ExpandFields splits a text at
 * its brackets and passes the names it accepts to Field, which prefers an entry in the map and
 * otherwise works out duration or bitrate from the sound. Neither changes the track.
 */
#include "player/audio/track.h"

#include <algorithm>

namespace {

// Names that count as fields even when a track has no value for them, so "[Lyrics]" then expands
// to nothing instead of staying.
constexpr const wchar_t* kStandardFields[] = {
    kFieldFilename, kFieldFolder,   kFieldArtist,  kFieldAlbum,    kFieldName,
    kFieldFileType, kFieldFileSize, kFieldBitrate, kFieldDuration, kFieldTrackNumber,
    kFieldGenre,    kFieldYear,     kFieldComment, kFieldNotes,    kFieldLyrics,
};

// 3:07
std::wstring FormatDuration(int seconds) {
    return std::to_wstring(seconds / 60) + (seconds % 60 < 10 ? L":0" : L":") + std::to_wstring(seconds % 60);
}

bool IsStandardField(std::wstring_view name) {
    return std::ranges::any_of(kStandardFields, [&](const wchar_t* field) { return EqualIgnoringCase(field, name); });
}

}  // namespace

int Track::KilobitsPerSecond() const {
    const Sound::Format& format = sound.GetFormat();
    // 44100 Hz at 4 bytes a frame gives 1411.
    return static_cast<int>(int64_t{format.sampleRate} * format.BytesPerFrame() * 8 / 1000);
}

std::wstring Track::Field(std::wstring_view name) const {
    if (const auto field = fields.find(name); field != fields.end())
        return field->second;
    if (EqualIgnoringCase(name, kFieldDuration))
        return FormatDuration(Seconds());
    if (EqualIgnoringCase(name, kFieldBitrate))
        return std::to_wstring(KilobitsPerSecond());
    return {};
}

std::wstring Track::ExpandFields(std::wstring_view text) const {
    std::wstring expanded;
    while (!text.empty()) {
        const size_t close = text.front() == L'[' ? text.find(L']') : text.npos;
        const std::wstring_view name = close == text.npos ? L"" : text.substr(1, close - 1);
        if (close != text.npos && (IsStandardField(name) || fields.contains(name))) {
            expanded += Field(name);
            text.remove_prefix(close + 1);
        } else {
            // Up to the next bracket, where a field may begin.
            const size_t plain = std::min(text.find(L'[', 1), text.size());
            // The search starts at 1 so that a rejected bracket in front is copied and the loop
            // moves on. In "[x [Artist]" the name "x [Artist" is rejected, "[x " is copied, and
            // "[Artist]" expands next.
            expanded += text.substr(0, plain);
            text.remove_prefix(plain);
        }
    }
    return expanded;
}
