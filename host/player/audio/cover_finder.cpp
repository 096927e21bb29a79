#include "player/audio/cover_finder.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPictureExtensions[] = {L".jpg", L".jpeg", L".png", L".gif", L".bmp"};
constexpr const wchar_t* kUsualCoverNames[] = {L"cover", L"folder", L"front"};  // The better first.

bool IsPicture(const fs::path& file) {
    return std::ranges::any_of(kPictureExtensions, [&](const wchar_t* extension) {
        return EqualIgnoringCase(extension, file.extension().native());
    });
}

void KeepFirst(fs::path& kept, const fs::path& candidate) {
    if (kept.empty() || candidate < kept)
        kept = candidate;
}

}  // namespace

CoverFinder::FolderPictures CoverFinder::ListPictures(const fs::path& folder) {
    FolderPictures pictures;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!IsPicture(entry->path()))
            continue;
        KeepFirst(pictures.firstByName[entry->path().stem()], entry->path());
        KeepFirst(pictures.first, entry->path());
    }
    return pictures;
}

std::wstring CoverFinder::FindCover(const fs::path& track) {
    const fs::path folder = track.parent_path();
    auto listed = m_folders.find(folder.native());
    if (listed == m_folders.end())
        listed = m_folders.emplace(folder.native(), ListPictures(folder)).first;

    const FolderPictures& pictures = listed->second;
    if (const auto named = pictures.firstByName.find(track.stem().native()); named != pictures.firstByName.end())
        return named->second;
    for (const wchar_t* name : kUsualCoverNames) {
        if (const auto usual = pictures.firstByName.find(name); usual != pictures.firstByName.end())
            return usual->second;
    }
    return pictures.first;
}
