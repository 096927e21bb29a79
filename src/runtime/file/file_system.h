// Operations on files and folders, for any thread. They log their failures and never ask the user.
#pragma once

#include <string_view>

#include "runtime/file/filename.h"

class NQFileSystem {
public:
    NQFileSystem() = delete;

    // Whether the folder exists afterwards. For an address or a relative path nothing is made and the answer is true.
    static bool MakeDirectoryTree(NQString folder);
    // Whether everything went that was meant to. Files of the kept types stay, on the top level only, and then the
    // folder does too. A link to a folder is removed, not entered.
    static bool DeleteDirectoryTree(NQString folder, const NQStringArray* typesToKeep = nullptr);

    [[nodiscard]] static bool FileExists(const wchar_t* path, NQFileTest test = NQFileTest::ThroughService);
    // Also a read-only file.
    static bool DeleteFile(const NQFilename& file);
    // Moves `replacement` into the place of `target`. A failure leaves the target as it was and deletes the
    // replacement.
    static bool SafeReplaceFile(const wchar_t* target, const wchar_t* replacement);
    // Writes a file that the user keeps: the bytes go to a new file beside it and reach the disk before that file
    // takes the old one's place, so that neither a failure nor a power loss leaves a file half written or empty. A
    // failure leaves the old file as it was and no other behind. A read-only file is not replaced.
    static bool SaveFileSafely(const NQFilename& file, std::string_view bytes);
};

[[nodiscard]] bool FolderExists(NQString folder);
// Raises the number in the name for as long as a file has that path.
void MakeFileNameUnused(NQString& path);
