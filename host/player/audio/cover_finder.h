#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "common/text.h"

// Chooses each track's cover among the pictures of its folder: the picture named like the track, else one with a
// usual name for a cover, else the first there is; among pictures of one name, the first by path. A folder is listed
// once, at its first track, and serves every track of it after that; a picture added to it later is not seen.
class CoverFinder {
public:
    // `track` is an absolute path. Empty when its folder holds no picture.
    [[nodiscard]] std::wstring FindCover(const std::filesystem::path& track);

private:
    struct FolderPictures {
        std::map<std::wstring, std::filesystem::path, LessIgnoringCase> firstByName;  // By the name without extension.
        std::filesystem::path first;
    };

    [[nodiscard]] static FolderPictures ListPictures(const std::filesystem::path& folder);

    std::map<std::wstring, FolderPictures> m_folders;  // By the folder's path as the tracks spell it.
};
