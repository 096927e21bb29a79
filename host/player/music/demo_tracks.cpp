/*
 * Supplies a built-in playlist from a table of songs written as data. MakeDemoTracks walks the
 * table twice: first it starts a rendering task for each row, then it collects the sounds in the
 * same order and joins them with the row's texts and the path of its cover. A sound is matched to
 * its row by position alone, so both walks must keep the table's order.
 */
#include "player/music/demo_tracks.h"

#include <future>

#include "player/music/song.h"

namespace {

// Joined by plain concatenation, hence the backslash at its end. With the folder "C:\Player\" the
// first cover is "C:\Player\Data\Demo Covers\Low Tide.jpg".
constexpr wchar_t kCoverFolder[] = L"Data\\Demo Covers\\";

struct DemoTrack {
    const wchar_t* name;
    const wchar_t* artist;
    const wchar_t* album;  // Also the name of its cover.
    const wchar_t* genre;
    const wchar_t* year;
    const wchar_t* notes;
    Song song;
};

// The order of the rows is the order of play and gives the track numbers. Each pattern is 16
// characters long, and each chord lists four MIDI pitches from low to high: 57, 60, 64, 67 are A,
// C, E and G. A changed album title needs its picture renamed as well.
constexpr DemoTrack kDemoTracks[] = {
    {.name = L"Harbour Lights",
     .artist = L"The Quiet Oscillators",
     .album = L"Low Tide",
     .genre = L"House",
     .year = L"2021",
     .notes = L"Four on the floor in A minor, with a bass that answers between the beats.",
     .song = {.beatsPerMinute = 122,
              .chords = {{{57, 60, 64, 67}, {53, 57, 60, 64}, {60, 62, 64, 67}, {55, 59, 62, 64}}},
              .kick = "x...x...x...x...",
              .clap = "....x.......x...",
              .hiHat = ".xo..xo..xo..xox",
              .bass = "..0...0...0..40.",
              .arpeggio = "0.24.25.0.24.65.",
              .melody = {"2..3..4...3.2...", "3..2..1.....2...", "2..3..4...3.2.1.", "2.....1...0....."}}},
    {.name = L"Thin Air",
     .artist = L"Marlo Venn",
     .album = L"Above the Treeline",
     .genre = L"Downtempo",
     .year = L"2018",
     .notes = L"A slow, broken beat under seventh chords in D.",
     .song = {.beatsPerMinute = 96,
              .chords = {{{62, 66, 69, 73}, {59, 62, 66, 69}, {55, 59, 62, 66}, {57, 61, 64, 66}}},
              .kick = "x.....x...x.....",
              .clap = "....x.......x...",
              .hiHat = "x.x.x.xxx.x.x.o.",
              .bass = "0..0..0...0..2..",
              .arpeggio = "0.1.2.3.4.3.2.1.",
              .melody = {"2.....1.0.......", "1...2...3.....2.", "3.....2.1...2...", "2...1...0......."}}},
    {.name = L"Escape Velocity",
     .artist = L"Parallax Choir",
     .album = L"Outer Orbits",
     .genre = L"Trance",
     .year = L"2024",
     .notes = L"A rolling bass and a restless arpeggio in F sharp minor.",
     .song = {.beatsPerMinute = 136,
              .chords = {{{54, 57, 61, 64}, {62, 64, 66, 69}, {57, 61, 64, 66}, {52, 56, 59, 61}}},
              .kick = "x...x...x...x...",
              .clap = "....x.......x..x",
              .hiHat = "xxoxxxoxxxoxxxox",
              .bass = ".00..00..00..04.",
              .arpeggio = "0246024602460564",
              .melody = {"4..4..5.6...5.4.", "3..3..2.3...4...", "4..4..3.2...3.4.", "5..4..2.....4.5."}}},
    {.name = L"Paper Lanterns",
     .artist = L"Ione & the Night Market",
     .album = L"Small Hours",
     .genre = L"Electro",
     .year = L"2015",
     .notes = L"Bells and an octave bass in C minor.",
     .song = {.beatsPerMinute = 112,
              .chords = {{{60, 63, 67, 70}, {56, 60, 63, 67}, {53, 56, 60, 63}, {55, 58, 62, 65}}},
              .kick = "x...x...x...x...",
              .clap = "....x.......x...",
              .hiHat = "x.oxx.x.x.oxx.xx",
              .bass = "0.4.0.4.0.4.0.42",
              .arpeggio = "..2..3..4..3..21",
              .melody = {"2.1.0...1.2.3...", "3...2.....1.2...", "3.2.1...2.3.4...", "2.....3...2.1..."}}},
};

}  // namespace

std::vector<Track> MakeDemoTracks(const std::wstring& installationFolder) {
    std::vector<std::future<Sound>> sounds;
    // The async policy starts each song on a thread of its own; a deferred task would render only
    // when asked for, one after another. std::async copies its arguments, so std::cref passes the
    // song by reference instead, which is sound because the table is static and outlives the
    // threads.
    for (const DemoTrack& demo : kDemoTracks)
        sounds.push_back(std::async(std::launch::async, RenderSong, std::cref(demo.song)));

    std::vector<Track> tracks;
    for (const DemoTrack& demo : kDemoTracks) {
        // Duration and bitrate are left out on purpose of the map, so Track::Field works them out
        // from the rendered sound. The track number is the count of finished tracks plus one, so
        // the first row gets "1".
        const Track::Fields fields = {
            {kFieldName, demo.name},          {kFieldArtist, demo.artist},
            {kFieldAlbum, demo.album},        {kFieldGenre, demo.genre},
            {kFieldYear, demo.year},          {kFieldNotes, demo.notes},
            {kFieldFileType, L"synthesised"}, {kFieldTrackNumber, std::to_wstring(tracks.size() + 1)},
        };
        // Before the push, tracks.size() is the index of the current row. get() waits for that
        // song, rethrows what its thread threw, and may be called only once for each future.
        tracks.push_back(
            {sounds[tracks.size()].get(), fields, installationFolder + kCoverFolder + demo.album + L".jpg"});
    }
    return tracks;
}
