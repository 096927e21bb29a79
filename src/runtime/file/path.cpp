#include "runtime/file/path.h"

#include "runtime/app/folders.h"
#include "runtime/file/filename.h"

namespace {

constexpr int32_t kMaxWritablePathLength = 252;
constexpr std::wstring_view kForbiddenInNames = L":/*?\"<>|";

bool StripPrefix(NQString& text, const wchar_t* prefix) {
    if (!text.StartsWith(prefix, NQCase::Ignore))
        return false;
    text.DeleteLeftRight(static_cast<int32_t>(std::wcslen(prefix)), 0);
    return true;
}

void ConvertFileUrl(NQString& text, NQPathStyle to) {
    if (!StripFileURLPrefix(text))
        return;
    if (to == NQPathStyle::Backslash) {
        text.DeleteLeftRight(static_cast<int32_t>(std::wcsspn(text, L"/")), 0);
        text.ReplaceChar(L'/', L'\\');
    }
    if (to == NQPathStyle::Backslash || to == NQPathStyle::Slash)
        text.URLDecode();
}

// Windows ignores these blanks and dots. A ".." goes too, one dot in each pass.
void TrimAroundBackslashes(NQString& path) {
    for (int32_t replaced = 1; replaced > 0;) {
        replaced = 0;
        for (const wchar_t* padded : {L" \\", L".\\", L"\\ "})
            replaced += path.Replace(padded, L"\\");
    }
}

// The pair that begins a network path stays.
void CollapseBackslashes(NQString& path) {
    for (int32_t at = path.Find(LR"(\\)", 1); at >= 0; at = path.Find(LR"(\\)", at)) {
        const int32_t range[] = {at, at + 1};
        path.DeleteRanges(range, 1);
    }
}

void ReplaceForbiddenCharacters(NQString& path) {
    const bool hasDrive = path.GetAt(1) == L':';
    for (int32_t i = 0; i < path.GetLength(); ++i) {
        if (path[i] < L' ')
            path.SetAt(i, L' ');
        else if (kForbiddenInNames.find(path[i]) != std::wstring_view::npos && !(hasDrive && i == 1))
            path.SetAt(i, L'_');
    }
    if (hasDrive && path.GetAt(2) != L'\\')
        path.InsertChar(2, L'\\');
}

}  // namespace

void ConvertSeparators(NQString& text, NQPathStyle from, NQPathStyle to) {
    using enum NQPathStyle;
    if (from == Detect)
        from = text.Find(L'/') >= 0 ? Slash : Backslash;
    if (to == Native)
        to = Backslash;
    if (from == to || from == Native)
        return;

    if (from == FileUrl)
        ConvertFileUrl(text, to);
    else if (to == Backslash)
        text.ReplaceChar(L'/', L'\\');
    else if (to == Slash)
        text.ReplaceChar(L'\\', L'/');
}

bool StripFileURLPrefix(NQString& text) {
    if (!StripPrefix(text, L"file://"))
        return false;
    if (text.StartsWith(L"localhost/", NQCase::Ignore))
        StripPrefix(text, L"localhost");
    return true;
}

bool ReplaceInstallDrive(NQString& text) {
    constexpr wchar_t kPlaceholder[] = L"(Install Drive):";
    if (!text.StartsWith(kPlaceholder, NQCase::Ignore))
        return false;
    text.Replace(kPlaceholder, GetDriveOfPath(GetInstallationFolder()), NQCase::Ignore);
    return true;
}

bool IsUrl(const NQString& text) {
    return text.Find(L"://") >= 0;
}

bool IsLocalPath(const wchar_t* path) {
    NQString rest = path;
    StripPrefix(rest, kLongPathPrefix);
    if (rest.StartsWith(LR"(\\)"))
        return std::iswalnum(rest.GetAt(2));
    return NQStringGlobals::Get().IsLetter(rest.GetAt(0)) && rest.GetAt(1) == L':' && rest.GetAt(2) == L'\\';
}

NQString GetLongPath(const wchar_t* path) {
    wchar_t buffer[kPathBufferLength];
    const DWORD length = ::GetLongPathNameW(path, buffer, kPathBufferLength);
    return length > 0 && length < kPathBufferLength ? NQString(buffer) : NQString();
}

NQString GetFullPath(const wchar_t* path) {
    if (!path || !*path)
        path = L".";
    const DWORD room = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (room == 0)
        return {};
    NQString full;
    const DWORD length = ::GetFullPathNameW(path, room, full.GetBuffer(static_cast<int32_t>(room)), nullptr);
    full.ReleaseBuffer(length < room ? static_cast<int32_t>(length) : 0);
    return full;
}

void NormalizeFolderPath(NQString& folder) {
    if (folder.IsEmpty())
        return;
    if (const NQString longForm = GetLongPath(folder); !longForm.IsEmpty())
        folder = longForm;
    EnsureTrailingBackslash(folder);
}

void AddLongPathPrefix(NQString& path) {
    if (path.GetLength() < MAX_PATH || path.StartsWith(kLongPathPrefix))
        return;
    // Behind the prefix Windows resolves nothing, so a relative path would name no file.
    if (!IsLocalPath(path) && !IsUrl(path))
        path = GetFullPath(path);
    if (path.StartsWith(LR"(\\)"))
        path = NQString(kLongPathPrefix) + L"UNC" + path.Mid(1);
    else
        path.Insert(0, kLongPathPrefix);
}

void MakeValidPath(NQString& path) {
    path.Trim();
    const bool hadPrefix = StripPrefix(path, kLongPathPrefix);
    TrimAroundBackslashes(path);
    CollapseBackslashes(path);
    ReplaceForbiddenCharacters(path);
    if (path.GetLength() > kMaxWritablePathLength)
        ShortenFileName(path, path.GetLength() - kMaxWritablePathLength);
    if (hadPrefix)
        path.Insert(0, kLongPathPrefix);
}

bool ShortenFileName(NQString& path, int32_t excess) {
    constexpr int32_t kShortestName = 2;
    const int32_t nameStart = path.ReverseFind(L'\\') + 1;
    const int32_t dot = path.ReverseFind(L'.');
    const int32_t nameEnd = dot >= nameStart ? dot : path.GetLength();
    if (nameEnd - nameStart - excess < kShortestName)
        return false;
    path = path.Left(nameEnd - std::max(excess, 0)) + path.Mid(nameEnd);
    return true;
}
