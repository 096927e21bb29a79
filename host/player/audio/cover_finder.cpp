/*
 * Picks a cover picture from a track's own folder: first one named like the track, then one with a
 * usual cover name, then the first of all. A folder's listing is kept in m_folders and serves its
 * other tracks, so pictures added later go unnoticed while it is kept.
 */
#include "player/audio/cover_finder.h"

#include <algorithm>

#include "base/unique_handle.h"
#include "runtime/file/path.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPictureExtensions[] = {L".jpg", L".jpeg", L".png", L".gif", L".bmp"};
constexpr const wchar_t* kUsualCoverNames[] = {L"cover", L"folder", L"front"};  // The better first.

bool IsPicture(const fs::path& file) {
    return std::ranges::any_of(kPictureExtensions, [&](const wchar_t* extension) {
        return EqualIgnoringCase(extension, file.extension().native());
    });
}

// Makes the result independent of the order in which the system lists files: of cover.png and
// cover.jpg, cover.jpg is kept.
void KeepFirst(fs::path& kept, const fs::path& candidate) {
    if (kept.empty() || candidate < kept)
        kept = candidate;
}

}  // namespace

// Not with std::filesystem::directory_iterator: in this build it cannot open a folder whose path has MAX_PATH
// characters or more, with or without the long-path prefix, and then lists the current folder in its place.
CoverFinder::FolderPictures CoverFinder::ListPictures(const fs::path& folder) {
    FolderPictures pictures;
    NQString pattern((folder / L"*").c_str());
    AddLongPathPrefix(pattern);
    WIN32_FIND_DATAW entry{};
    const UniqueFindHandle search{
        ::FindFirstFileExW(pattern, FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0)};
    // A folder that cannot be opened gives no entries, and that empty result is kept like any
    // other.
    for (bool found = static_cast<bool>(search); found; found = ::FindNextFileW(search.Get(), &entry)) {
        const fs::path file = folder / entry.cFileName;
        // This also drops the entries "." and "..", which have no extension.
        if (!IsPicture(file))
            continue;
        KeepFirst(pictures.firstByName[file.stem()], file);
        KeepFirst(pictures.first, file);
    }
    return pictures;
}

std::wstring CoverFinder::FindCover(const fs::path& track) {
    const fs::path folder = track.parent_path();
    auto listed = m_folders.find(folder.native());
    if (listed == m_folders.end())
        listed = m_folders.emplace(folder.native(), ListPictures(folder)).first;

    const FolderPictures& pictures = listed->second;
    // For song.flac, song.jpg wins over cover.jpg.
    if (const auto named = pictures.firstByName.find(track.stem().native()); named != pictures.firstByName.end())
        return named->second;
    for (const wchar_t* name : kUsualCoverNames) {
        if (const auto usual = pictures.firstByName.find(name); usual != pictures.firstByName.end())
            return usual->second;
    }
    // Empty when the folder has no picture.
    return pictures.first;
}
