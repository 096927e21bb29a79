/*
 * Checks which picture CoverFinder picks for a track, with folders of empty files, since the names
 * alone decide. A plain listing of the folder serves as a second opinion, and both are held
 * against a table of expected covers. The other tests pin down when a finder reads a folder, and
 * that paths beyond MAX_PATH are read in the right place.
 */
#include "player/audio/cover_finder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/scope_guard.h"
#include "support/installation.h"

namespace {

namespace fs = std::filesystem;

// The choice made by listing the whole folder for every track, which the shared listing must repeat.
std::wstring FindCoverByListing(const fs::path& file) {
    constexpr const wchar_t* kExtensions[] = {L".jpg", L".jpeg", L".png", L".gif", L".bmp"};
    // The position in this array is the rank: a picture named like the track comes before cover,
    // folder and front.
    const std::wstring preferredNames[] = {file.stem(), L"cover", L"folder", L"front"};
    // Gives the length of the array for a name that is not in it. A picture with another name thus
    // gets rank 4, behind the preferred ones, and an unknown extension fails the test against the
    // size.
    const auto indexIn = [](const auto& names, const fs::path& name) {
        return std::ranges::find_if(names, [&](const auto& other) { return EqualIgnoringCase(other, name.native()); }) -
               std::begin(names);
    };

    std::vector<std::pair<ptrdiff_t, fs::path>> pictures;
    std::error_code error;
    // An error, such as a folder that does not exist, ends the loop without throwing and leaves
    // the pictures found so far.
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end; entry.increment(error)) {
        if (indexIn(kExtensions, entry->path().extension()) < std::ssize(kExtensions))
            pictures.emplace_back(indexIn(preferredNames, entry->path().stem()), entry->path());
    }
    // Pairs compare by rank and then by path, where capitals come before small letters: Cover.gif
    // wins over cover.bmp because 'C' is 67 and 'c' is 99.
    return pictures.empty() ? fs::path() : std::ranges::min(pictures).second;
}

struct Folder {
    std::vector<const wchar_t*> files;
    // The tracks are names only; no file is written for them.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> tracksAndCovers;  // An empty cover for none.
};

TEST(CoverFinder, ChoosesWhatListingTheFolderForEachTrackWould) {
    const Folder folders[] = {
        {{L"song.jpg", L"cover.jpg", L"back.png"}, {{L"song.wav", L"song.jpg"}, {L"other.wav", L"cover.jpg"}}},
        {{L"cover.jpg", L"back.png"}, {{L"song.wav", L"cover.jpg"}}},
        {{L"front.jpg", L"folder.gif", L"cover.bmp", L"a.png"}, {{L"song.wav", L"cover.bmp"}}},
        {{L"front.jpg", L"folder.gif", L"a.png"}, {{L"song.wav", L"folder.gif"}}},
        {{L"front.jpeg", L"a.png"}, {{L"song.wav", L"front.jpeg"}, {L"a.wav", L"a.png"}}},
        {{L"b.gif", L"a.jpeg", L"c.bmp", L"notes.txt"}, {{L"song.wav", L"a.jpeg"}}},
        {{L"SONG.JPG", L"Cover.Png", L"FOLDER.jpeg"}, {{L"song.wav", L"SONG.JPG"}, {L"Other.WAV", L"Cover.Png"}}},
        {{L"cover.png", L"cover.jpg", L"cover.bmp", L"Cover.gif"}, {{L"song.wav", L"Cover.gif"}}},
        {{L"song.png", L"song.jpeg", L"song.JPG"}, {{L"song.wav", L"song.JPG"}}},
        {{L"cover.png", L"song.jpg"}, {{L"cover.wav", L"cover.png"}}},
        {{L".jpg", L"cover.jpg.txt", L"cover", L"song.tiff"}, {{L"song.wav", L""}}},
        {{}, {{L"song.wav", L""}}},
    };
    TemporaryFolder root;
    // One finder for all folders, so a listing kept for one must not answer for another.
    CoverFinder covers;
    for (size_t index = 0; index < std::size(folders); ++index) {
        const fs::path folder = root / std::to_wstring(index);
        fs::create_directories(folder);
        for (const wchar_t* file : folders[index].files)
            WriteWholeFile(folder / file, "");
        for (const auto& [track, cover] : folders[index].tracksAndCovers) {
            const std::wstring expected = *cover ? (folder / cover).native() : L"";
            EXPECT_EQ(covers.FindCover(folder / track), expected) << index << ' ' << track;
            EXPECT_EQ(FindCoverByListing(folder / track), expected) << index << ' ' << track;
        }
    }
}

TEST(CoverFinder, ListsAFolderAtItsFirstTrackOnly) {
    TemporaryFolder folder;
    WriteWholeFile(folder / L"back.png", "");
    CoverFinder covers;
    EXPECT_EQ(covers.FindCover(folder / L"a.wav"), (folder / L"back.png").native());
    WriteWholeFile(folder / L"cover.jpg", "");
    // cover.jpg would now rank first, but this finder keeps the listing it made for a.wav. A new
    // finder sees it.
    EXPECT_EQ(covers.FindCover(folder / L"b.wav"), (folder / L"back.png").native());
    EXPECT_EQ(CoverFinder().FindCover(folder / L"b.wav"), (folder / L"cover.jpg").native());
}

TEST(CoverFinder, ListsAFolderBeyondTheUsualLengthOfAPathAndOnlyThatFolder) {
    TemporaryFolder root;
    // 130 + 1 + 130 = 261 characters are beyond MAX_PATH, which is 260, even without the root,
    // while each name stays within the 255 a single one may have.
    const fs::path folder = root / std::wstring(130, L'a') / std::wstring(130, L'b');
    ASSERT_GT(folder.native().size(), MAX_PATH);
    WriteWholeFile(folder / L"T.jpg", "");
    // Guards run in reverse order: the current folder is restored first, then this one empties and
    // removes the long folder, and last the root goes.
    const ScopeGuard removeLongFolder([&] {  // Which the temporary folder's own removal cannot list.
        std::error_code ignored;
        fs::remove(folder / L"T.jpg", ignored);
        fs::remove(folder, ignored);
    });
    // A listing that goes wrong could take the pictures of the current folder instead.
    WriteWholeFile(root / L"cover.jpg", "");
    const fs::path started = fs::current_path();
    fs::current_path(root.Path());
    const ScopeGuard restore([&] { fs::current_path(started); });

    // The cover must come back with the prefix the track was given with.
    for (const std::wstring prefix : {L"", LR"(\\?\)"}) {
        CoverFinder covers;
        for (const wchar_t* track : {L"T.wav", L"other.wav"})
            EXPECT_EQ(covers.FindCover(prefix + (folder / track).native()), prefix + (folder / L"T.jpg").native())
                << prefix << track;
    }
}

}  // namespace
