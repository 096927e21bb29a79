#include "runtime/file/file_system.h"

#include <direct.h>

#include "core/convert/format.h"
#include "runtime/app/log.h"
#include "runtime/file/file.h"
#include "runtime/file/file_info.h"

namespace {

constexpr wchar_t kReplaceCategory[] = L"NQFileSystem::SafeReplaceFile";

// The folder and those of its parents that are missing too, outermost first.
NQStringArray ListMissingFolders(const NQString& folder, INQFileSystemService& service) {
    const NQPathParts parts = NQFilename(folder).SplitPath();
    NQStringArray missing;
    NQString rest = parts.folder;
    do {
        missing.InsertFirst(parts.drive + rest);
        rest.DeleteLeftRight(0, 1);
        rest = rest.Left(rest.ReverseFind(L'\\') + 1);
    } while (rest.GetLength() > 1 && !service.Exists(parts.drive + rest));
    return missing;
}

// An empty folder, or a link to any folder. One that is not there counts as removed.
bool RemoveFolder(const NQString& folder) {
    NQString path = NQFilename(folder).GetSystemPath();
    path.DeleteLeftRight(0, 1);
    if (::RemoveDirectoryW(path))
        return true;
    const DWORD error = ::GetLastError();

    // Only the prefix reaches a name that ends in a dot or a blank.
    if (!path.StartsWith(kLongPathPrefix) && ::RemoveDirectoryW(kLongPathPrefix + path))
        return true;
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool DeleteEntry(const NQFileInfo& entry) {
    if (!entry.IsFolder())
        return NQFileSystem::DeleteFile(entry.GetFilename());
    if (entry.HasAttribute(FILE_ATTRIBUTE_REPARSE_POINT))
        return RemoveFolder(entry.GetPath());
    return NQFileSystem::DeleteDirectoryTree(entry.GetPath());
}

// The target is set aside until the replacement stands in its place.
bool MoveIntoPlace(const wchar_t* target, const wchar_t* replacement) {
    if (NQFilename(replacement).GetFileSize() < 0)
        return false;
    if (!NQFileSystem::FileExists(target))
        return ::MoveFileW(replacement, target);

    NQString aside = target;
    MakeFileNameUnused(aside);
    if (!::MoveFileW(target, aside)) {
        NQLog(kReplaceCategory, L"Error renaming original file");
        return false;
    }
    if (!::MoveFileW(replacement, target)) {
        ::MoveFileW(aside, target);
        NQLog(kReplaceCategory, L"Error moving new file into place of original name");
        return false;
    }
    NQFileSystem::DeleteFile(aside);
    return true;
}

// A name beside the file, of this thread alone.
NQFilename DraftFor(const NQFilename& file) {
    return NQFilename::FromLiteralPath(
        NQFormat(L"%s.%u-%u.tmp", file.GetPath(), ::GetCurrentProcessId(), ::GetCurrentThreadId()));
}

bool IsReplaceable(const NQString& path) {
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes == INVALID_FILE_ATTRIBUTES ||
           !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

// Answers once the bytes are on the disk, not only in the system's cache.
bool WriteToDisk(const NQFilename& name, std::string_view bytes) {
    NQFile file(name, {.access = NQFile::kWrite, .creation = NQFile::Creation::CreateAlways});
    return file.Open() && file.Write(bytes.data(), std::ssize(bytes)) && ::FlushFileBuffers(file.GetHandle());
}

}  // namespace

bool NQFileSystem::MakeDirectoryTree(NQString folder) {
    INQFileSystemService* service = GetFileSystemService();
    if (folder.IsEmpty() || !service)
        return false;
    EnsureTrailingBackslash(folder);
    if (!IsLocalPath(folder) || service->Exists(folder))
        return true;

    if (service->CanCreate(folder)) {
        for (const NQString& missing : ListMissingFolders(folder, *service))
            ::_wmkdir(missing);
        if (service->Exists(folder))
            return true;
    }
    NQLog(L"NQFileSystem::MakeDirectoryTree", L"Failed! Path=%s", folder);
    return false;
}

bool NQFileSystem::DeleteDirectoryTree(NQString folder, const NQStringArray* typesToKeep) {
    EnsureTrailingBackslash(folder);
    if (folder.IsEmpty())
        return false;

    bool allDeleted = true;
    bool anyKept = false;
    NQDirectoryIterator entries(folder);
    for (NQFileInfo entry; entries.Next(entry);) {
        if (typesToKeep && !entry.IsFolder() &&
            typesToKeep->Find(entry.GetFilename().GetFileType(), NQCase::Ignore) >= 0)
            anyKept = true;
        else if (!DeleteEntry(entry))
            allDeleted = false;
    }
    return allDeleted && (anyKept || RemoveFolder(folder));
}

bool NQFileSystem::FileExists(const wchar_t* path, NQFileTest test) {
    return NQFilename(path).Exists(test);
}

bool NQFileSystem::DeleteFile(const NQFilename& file) {
    if (file.IsEmpty())
        return false;
    const NQString path = file.GetSystemPath();
    ::SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    if (::DeleteFileW(path))
        return true;

    const DWORD error = ::GetLastError();
    if (file.Exists())
        NQLog(L"NQFileSystem::DeleteFile", L"Error %d deleting existing file: %s", error, file.GetPath());
    return false;
}

bool NQFileSystem::SafeReplaceFile(const wchar_t* target, const wchar_t* replacement) {
    if (MoveIntoPlace(target, replacement))
        return true;
    DeleteFile(replacement);
    return false;
}

bool NQFileSystem::SaveFileSafely(const NQFilename& file, std::string_view bytes) {
    const NQString target = file.GetSystemPath();
    if (target.IsEmpty() || !IsReplaceable(target))
        return false;
    const NQFilename draft = DraftFor(file);
    // The rename is one step, so the file is either the old one or the new one whole.
    if (WriteToDisk(draft, bytes) &&
        ::MoveFileExW(draft.GetSystemPath(), target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    NQLog(L"NQFileSystem::SaveFileSafely", L"Error %d saving %s", ::GetLastError(), file.GetPath());
    DeleteFile(draft);
    return false;
}

bool FolderExists(NQString folder) {
    EnsureTrailingBackslash(folder);
    INQFileSystemService* service = GetFileSystemService();
    return service && service->Exists(folder);
}

void MakeFileNameUnused(NQString& path) {
    while (NQFileSystem::FileExists(path))
        IncrementFileNumber(path);
}
