#include "runtime/file/file_info.h"

#include "runtime/app/tools.h"
#include "runtime/loader/generic_reader.h"
#include "runtime/time/date.h"

namespace {

UniqueFindHandle FindFirst(const wchar_t* pattern, WIN32_FIND_DATAW& data, DWORD flags) {
    return UniqueFindHandle(::FindFirstFileExW(pattern, FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, flags));
}

bool IsKnownToExist(const NQString& path) {
    INQFileSystemService* service = GetFileSystemService();
    return !path.IsEmpty() && service && service->Exists(path);
}

// The search finds no folder that is named with its trailing backslash, as folders here are. A drive's root keeps it.
NQString WithoutFolderBackslash(const NQString& path) {
    const int32_t length = path.GetLength();
    return path.EndsWithBackslash() && length > 1 && path.GetAt(length - 2) != L':' ? path.Left(length - 1) : path;
}

bool LookUp(const NQFilename& name, WIN32_FIND_DATAW& data) {
    const NQString path = name.GetSystemPath();
    if (!IsKnownToExist(path))
        return false;
    const NQString entry = WithoutFolderBackslash(path);
    return FindFirst(entry, data, 0) && (entry == path || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY));
}

bool IsSelfOrParent(const WIN32_FIND_DATAW& data) {
    const std::wstring_view name = data.cFileName;
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (name == L"." || name == L"..");
}

int64_t GetResourceSize(const NQString& address) {
    const NQOwned<INQGenericReader> reader = CreateGenericReader(address);
    if (!reader)
        return NQFilename::kUnknownSize;
    reader->SetOption(kReaderOptionVerb, L"HEAD");
    return reader->Open() ? reader->GetSize() : NQFilename::kUnknownSize;
}

}  // namespace

bool NQFileInfo::Set(const NQFilename& name, const WIN32_FIND_DATAW* data) {
    if (data)
        m_data = *data;
    m_found = data || LookUp(name, m_data);
    if (!m_found)
        m_data = {};

    m_name = m_found ? name : NQFilename();
    m_name.SetLowerCaseExtension(false);
    if (IsFolder()) {
        NQString folder = m_name.GetPath();
        EnsureTrailingBackslash(folder);
        m_name.SetPath(folder);
    }
    return m_found;
}

NQString NQFileInfo::GetEntryName() const {
    return IsFolder() ? m_name.GetFolderName() : m_name.GetName();
}

void NQDirectoryIterator::Begin(const NQFilename& pattern) {
    m_search.Reset();
    m_folder = pattern.GetFolder();
    const NQString path = pattern.GetSystemPath();
    if (IsKnownToExist(path))
        m_search = FindFirst(path.EndsWithBackslash() ? path + L"*.*" : path, m_pending, FIND_FIRST_EX_LARGE_FETCH);
}

bool NQDirectoryIterator::Next(NQFileInfo& entry) {
    while (m_search && IsSelfOrParent(m_pending))
        Advance();
    if (!m_search)
        return false;
    entry.Set(NQFilename::FromLiteralPath(m_folder + m_pending.cFileName), &m_pending);
    Advance();
    return true;
}

void NQDirectoryIterator::Advance() {
    if (!::FindNextFileW(m_search.Get(), &m_pending))
        m_search.Reset();
}

double GetFileModifiedTime(const NQFilename& name) {
    constexpr uint64_t kTicksPerSecond = 10'000'000;
    constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

    WIN32_FIND_DATAW data;
    if (!LookUp(name, data))
        return kNoDate;
    const uint64_t ticks = TicksOf(data.ftLastWriteTime);
    const auto seconds = static_cast<int64_t>((ticks + kTicksPerSecond / 2) / kTicksPerSecond);
    return UnixTimeToLocalDateValue(seconds - kSecondsFrom1601To1970);
}

int64_t NQFilename::GetFileSize(NQInternet internet) const {
    if (IsUrl(m_path))
        return internet == NQInternet::Allowed ? GetResourceSize(m_path) : kUnknownSize;
    NQFileInfo info;
    return info.Set(*this) ? info.GetSize() : kUnknownSize;
}
