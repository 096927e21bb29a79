/*
 * Replaces upper-case words in a text by the playing track's data. FillTrackFields first lets the
 * player expand the text, then goes through a table that pairs each word with a function for its
 * value, and fetches only the values whose words occur. A bit mask of the words found steers this,
 * and it is made again after each replacement, because a value can bring in new words.
 */
#include "vis2d/components/track_text.h"

#include <cwchar>
#include <iterator>
#include <string_view>

#include "core/convert/format.h"
#include "nq/player.h"
#include "runtime/app/dll_adapters.h"

namespace {

struct Placeholder {
    const wchar_t* word;
    NQString (*value)(ILegacyDataObject& data);
};

const LEGACY_TRACK_INFO& TrackOf(ILegacyDataObject& data) {
    // Static, so that the returned reference outlives the call. Callers can thus read fields
    // without asking whether a track is there.
    static constexpr LEGACY_TRACK_INFO kNoTrack{};
    const LEGACY_TRACK_INFO* track = data.GetTrackInfo();
    return track ? *track : kNoTrack;
}

template <LegacyString Field>
NQString Text(ILegacyDataObject& data) {
    return TakePlayerText(data.GetString(Field));
}

template <int32_t LEGACY_TRACK_INFO::*Field>
NQString Number(ILegacyDataObject& data) {
    return NQString(TrackOf(data).*Field);
}

template <int32_t LEGACY_TRACK_INFO::*Field>
NQString Duration(ILegacyDataObject& data) {
    return DurationToText(TrackOf(data).*Field);
}

NQString RemainingTime(ILegacyDataObject& data) {
    const LEGACY_TRACK_INFO& track = TrackOf(data);
    return DurationToText(track.totalSeconds - track.elapsedSeconds);
}

NQString Bitrate(ILegacyDataObject& data) {
    switch (const int32_t bitrate = TrackOf(data).bitrate) {
    case 0:
        return L"???";
    case LEGACY_TRACK_INFO::kAnalogCdBitrate:
        return L"Analog (CD)";
    case LEGACY_TRACK_INFO::kDigitalCdBitrate:
        return L"Digital (CD)";
    default:
        return NQString(bitrate);
    }
}

// The order has a meaning, as the table is gone through once. An artist named "NAME" is replaced
// by the title in turn, while a title that contains "ARTIST" stays as it is.
constexpr Placeholder kPlaceholders[] = {
    {L"ARTIST", Text<LegacyString::Artist>},
    {L"ALBUM", Text<LegacyString::Album>},
    {L"NAME", Text<LegacyString::Name>},
    {L"PN_POSITION", Number<&LEGACY_TRACK_INFO::playlistPosition>},
    {L"PN_TRACKS", Number<&LEGACY_TRACK_INFO::playlistCount>},
    {L"YEAR", Text<LegacyString::Year>},
    {L"SAMPLE_RATE", Number<&LEGACY_TRACK_INFO::sampleRate>},
    {L"CHANNELS", Number<&LEGACY_TRACK_INFO::channels>},
    {L"BITRATE", Bitrate},
    {L"ELAPSED_TIME", Duration<&LEGACY_TRACK_INFO::elapsedSeconds>},
    {L"REMAINING_TIME", RemainingTime},
    {L"TOTAL_TIME", Duration<&LEGACY_TRACK_INFO::totalSeconds>},
    {L"LYRICS", Text<LegacyString::Lyrics>},
    {L"NOTES", Text<LegacyString::Notes>},
    {L"CUSTOM_1", Text<LegacyString::Custom1>},
    {L"CUSTOM_2", Text<LegacyString::Custom2>},
    {L"CUSTOM_3", Text<LegacyString::Custom3>},
};

// Replaces the word from left to right, as NQString::Replace does, but only as long as the text stays short enough.
NQString ReplaceWithinLimit(const NQString& text, const wchar_t* word, const NQString& value) {
    const auto wordLength = static_cast<int32_t>(std::wcslen(word));
    // For "NAME - NAME" and the value "A", the first round adds "A" and sets rest to 4, the second
    // adds " - A" and sets it to 11. The search goes on in the source text and not in the result,
    // so a value that contains its own word cannot repeat without end.
    NQString replaced;
    int32_t rest = 0;
    for (int32_t found = text.Find(word); found >= 0 && replaced.GetLength() < kLongestTrackText;
         found = text.Find(word, rest)) {
        replaced += text.Mid(rest, found - rest) + value;
        rest = found + wordLength;
    }
    // If the limit ended the loop, the words left in this remainder do not show, because the cut
    // below removes all of it.
    replaced += text.Mid(rest);
    return replaced.Left(kLongestTrackText);
}

// Which placeholders the text holds, a bit for each in table order. One pass over a long text, where a search for each
// word would take seventeen.
uint32_t FindPlaceholders(std::wstring_view text) {
    // The mask has 32 bits, so a longer table needs a wider type here and in FillTrackFields.
    static_assert(std::size(kPlaceholders) <= 32);
    uint32_t found = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] < L'A' || text[at] > L'Z')  // Where every placeholder begins.
            continue;
        for (size_t index = 0; index < std::size(kPlaceholders); ++index) {
            // "ARTIST - NAME" sets bits 0 and 2, which gives 5. The first letter is compared
            // before the whole word to keep the pass cheap. A word also counts inside a longer
            // one, as in "NAMES".
            if (kPlaceholders[index].word[0] == text[at] && text.substr(at).starts_with(kPlaceholders[index].word))
                found |= 1u << index;
        }
    }
    return found;
}

}  // namespace

NQString DurationToText(int seconds) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, "1:02:05"; 65 seconds have no hour and
    // give "1:05".
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    return hours < 1 ? NQFormat(L"%d:%02d", minutes, seconds % 60)
                     : NQFormat(L"%d:%02d:%02d", hours, minutes, seconds % 60);
}

NQString FillTrackFields(const NQString& text, ILegacyDataObject& data) {
    NQString filled = TakePlayerText(data.ExpandText(text));
    // Scanned after the player's expansion, so words that this brings in are found too.
    uint32_t present = FindPlaceholders(filled.View());
    for (size_t index = 0; index < std::size(kPlaceholders); ++index) {
        if (!(present >> index & 1))
            continue;
        const auto& [word, value] = kPlaceholders[index];
        filled = ReplaceWithinLimit(filled, word, value(data));
        present = FindPlaceholders(filled.View());  // A value may hold a later placeholder's word.
    }
    return filled;
}
