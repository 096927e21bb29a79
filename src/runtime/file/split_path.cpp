#include "runtime/file/filename.h"

namespace {

constexpr std::wstring_view kSchemeEnd = L"://";
constexpr std::wstring_view kDevicePrefix = L"/dev/";
constexpr int32_t kLetterDriveLength = 2;    // "C:"
constexpr int32_t kNetworkPrefixLength = 2;  // The two separators in front of the server's name.
// A name needs one character behind the drive's own separator: in "\\server" and "C:x" there is none.
constexpr int32_t kDeviceRootLength = 6;  // "/dev/" and a letter
constexpr int32_t kOtherRootLength = 3;   // "C:\" or two separators and a letter
constexpr int32_t kShortestUrlExtension = 3;
constexpr int32_t kLongestUrlExtension = 4;

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// Of the separators before `end`; -1 without one.
int32_t FindLastSeparator(const NQString& text, int32_t end) {
    return static_cast<int32_t>(text.View().substr(0, end).find_last_of(L"\\/"));
}

// Only three or four characters count as an extension, since many an address ends in something else with a dot.
NQPathParts SplitUrl(NQString url) {
    if (const int32_t query = url.ReverseFind(L'?'); query >= 0)
        url = url.Left(query);

    const int32_t scheme = url.Find(kSchemeEnd.data());
    const int32_t folderStart = scheme >= 0 ? scheme + static_cast<int32_t>(kSchemeEnd.size()) : 0;
    const int32_t lastSeparator = FindLastSeparator(url, url.GetLength());
    const int32_t nameStart = lastSeparator >= folderStart ? lastSeparator + 1 : url.GetLength();
    NQPathParts parts{url.Left(folderStart), url.Mid(folderStart, nameStart - folderStart), url.Mid(nameStart), {}};

    const int32_t dot = parts.name.ReverseFind(L'.');
    const int32_t extensionLength = parts.name.GetLength() - dot - 1;
    if (dot >= 0 && extensionLength >= kShortestUrlExtension && extensionLength <= kLongestUrlExtension) {
        parts.extension = parts.name.Mid(dot + 1);
        parts.name = parts.name.Left(dot);
    }
    return parts;
}

// The dot at which the extension of the last segment begins, or the length. ".profile" and ".." in a folder have none.
int32_t FindExtension(const NQString& path, int32_t nameStart) {
    const int32_t dot = path.ReverseFind(L'.');
    const bool beginsName = nameStart > 0 && (dot == nameStart || (dot == nameStart + 1 && path[nameStart] == L'.'));
    return dot < nameStart || beginsName ? path.GetLength() : dot;
}

enum class Drive { None, Letter, Network, Device };

Drive ClassifyDrive(const NQString& path) {
    if (path.StartsWith(kDevicePrefix.data(), NQCase::Ignore))
        return Drive::Device;
    if (IsSeparator(path.GetAt(0)) && IsSeparator(path.GetAt(1)))
        return Drive::Network;
    return path.GetAt(1) == L':' ? Drive::Letter : Drive::None;
}

int32_t MeasureDrive(const NQString& path, Drive drive) {
    if (drive == Drive::None)
        return 0;
    if (drive == Drive::Letter)
        return kLetterDriveLength;
    const int32_t end = drive == Drive::Network ? path.Find(L'\\', kNetworkPrefixLength)
                                                : path.Find(L'/', static_cast<int32_t>(kDevicePrefix.size()));
    return end >= 0 ? end : path.GetLength();
}

NQPathParts SplitLocalPath(const NQString& path) {
    const Drive drive = ClassifyDrive(path);
    const int32_t driveLength = MeasureDrive(path, drive);
    const int32_t nameStart = FindLastSeparator(path, path.GetLength()) + 1;
    const int32_t nameEnd = FindExtension(path, nameStart);

    const int32_t rootLength = drive == Drive::None ? 0 : drive == Drive::Device ? kDeviceRootLength : kOtherRootLength;
    const int32_t folderEnd = nameStart >= rootLength ? nameStart : nameEnd;

    NQPathParts parts{path.Left(driveLength), path.Mid(driveLength, folderEnd - driveLength),
                      path.Mid(folderEnd, nameEnd - folderEnd), path.Mid(nameEnd + 1)};
    if (drive == Drive::Letter)
        parts.drive.MakeUpper();
    if (drive != Drive::None && parts.folder.IsEmpty())
        parts.folder = L"\\";
    return parts;
}

}  // namespace

NQPathParts NQFilename::SplitPath() const {
    NQString path = m_path;
    ConvertSeparators(path, NQPathStyle::FileUrl, NQPathStyle::Native);
    ReplaceInstallDrive(path);
    if (IsUrl(m_path))
        return SplitUrl(path);

    NQPathParts parts = SplitLocalPath(path);
    if (m_lowerCaseExtension)
        parts.extension.MakeLower();
    return parts;
}

NQString NQFilename::GetFolder() const {
    const NQPathParts parts = SplitPath();
    return parts.drive + parts.folder;
}

NQString NQFilename::GetFolderName() const {
    const NQString folder = SplitPath().folder;
    const int32_t end = std::max(folder.GetLength() - 1, 0);
    const int32_t separator = FindLastSeparator(folder, end);
    return separator >= 0 ? folder.Mid(separator + 1, end - separator - 1) : NQString();
}

NQString NQFilename::GetName() const {
    const NQPathParts parts = SplitPath();
    return parts.extension.IsEmpty() ? parts.name : parts.name + L"." + parts.extension;
}

NQString NQFilename::GetFileType() const {
    const NQString type = m_extras.GetString(kFileTypeItem);
    return type.IsEmpty() ? SplitPath().extension : type;
}
