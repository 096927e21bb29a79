#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/text.h"
#include "player/audio/sound.h"

constexpr wchar_t kFieldFilename[] = L"Filename";
constexpr wchar_t kFieldFolder[] = L"Filename (path)";
constexpr wchar_t kFieldArtist[] = L"Artist";
constexpr wchar_t kFieldAlbum[] = L"Album";
constexpr wchar_t kFieldName[] = L"Name";
constexpr wchar_t kFieldFileType[] = L"File Type";
constexpr wchar_t kFieldFileSize[] = L"File Size";
constexpr wchar_t kFieldBitrate[] = L"Bitrate";
constexpr wchar_t kFieldDuration[] = L"Duration";
constexpr wchar_t kFieldTrackNumber[] = L"Track #";
constexpr wchar_t kFieldGenre[] = L"Genre";
constexpr wchar_t kFieldYear[] = L"Date (year)";
constexpr wchar_t kFieldComment[] = L"Comment";
constexpr wchar_t kFieldNotes[] = L"Notes";
constexpr wchar_t kFieldLyrics[] = L"Lyrics";

struct Track {
    using Fields = std::map<std::wstring, std::wstring, LessIgnoringCase>;

    Sound sound;
    Fields fields;
    std::wstring coverFile;  // Empty when there is none.

    [[nodiscard]] int Seconds() const { return static_cast<int>(sound.FrameCount() / sound.GetFormat().sampleRate); }
    [[nodiscard]] int KilobitsPerSecond() const;

    // One of `fields`, or the duration or the bitrate. Empty for any other name.
    [[nodiscard]] std::wstring Field(std::wstring_view name) const;
    // Replaces each "[Artist]" and the like by that field. Brackets around anything but a field's name stay.
    [[nodiscard]] std::wstring ExpandFields(std::wstring_view text) const;
};
