#include "tools/system_services.h"

#include <algorithm>
#include <cwchar>

#include "common/text.h"

namespace {

constexpr std::wstring_view kMonthNames[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                             L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
constexpr double kMinutesPerDay = 24 * 60;

// Zero for any other text.
WORD MonthNumber(std::wstring_view name) {
    const auto* month = std::ranges::find_if(kMonthNames, [&](auto known) { return EqualIgnoringCase(known, name); });
    return month == std::end(kMonthNames) ? 0 : static_cast<WORD>(month - kMonthNames + 1);
}

// The three forms that HTTP allows:
//     Sun, 06 Nov 1994 08:49:37 GMT      Sunday, 06-Nov-94 08:49:37 GMT      Sun Nov  6 08:49:37 1994
bool ReadHttpDate(const wchar_t* text, SYSTEMTIME& time) {
    constexpr int kFieldCount = 6;
    constexpr WORD kFirstShortYear = 70;
    wchar_t month[4] = {};
    if (std::swscanf(text, L"%*[A-Za-z], %hu%*[ -]%3l[A-Za-z]%*[ -]%hu %hu:%hu:%hu", &time.wDay, month, &time.wYear,
                     &time.wHour, &time.wMinute, &time.wSecond) != kFieldCount &&
        std::swscanf(text, L"%*[A-Za-z] %3l[A-Za-z] %hu %hu:%hu:%hu %hu", month, &time.wDay, &time.wHour, &time.wMinute,
                     &time.wSecond, &time.wYear) != kFieldCount) {
        return false;
    }
    time.wMonth = MonthNumber(month);
    if (time.wYear < 100)
        time.wYear += time.wYear < kFirstShortYear ? 2000 : 1900;
    FILETIME checked;
    return ::SystemTimeToFileTime(&time, &checked);
}

std::wstring_view WithoutLongPathPrefix(std::wstring_view path) {
    constexpr std::wstring_view kPrefix = LR"(\\?\)";
    return path.starts_with(kPrefix) ? path.substr(kPrefix.size()) : path;
}

}  // namespace

double DateService::ParseDate(const wchar_t* text) {
    SYSTEMTIME time{};
    double date = 0.0;
    return text && ReadHttpDate(text, time) && ::SystemTimeToVariantTime(&time, &date) ? date : 0.0;
}

double DateService::GetLocalOffsetDays() {
    TIME_ZONE_INFORMATION zone{};
    ::GetTimeZoneInformation(&zone);
    return -(zone.Bias + zone.StandardBias) / kMinutesPerDay;
}

bool FileSystemService::CanCreate(const wchar_t* path) {
    std::wstring_view rest = WithoutLongPathPrefix(TextOf(path));
    if (rest.size() >= 2 && rest[1] == L':') {
        if (!Exists((std::wstring(rest.substr(0, 2)) + L'\\').c_str()))
            return false;
        rest.remove_prefix(2);
    }
    return !rest.empty() && rest.find_first_of(L"<>:\"|?*") == rest.npos;
}

bool FileSystemService::Exists(const wchar_t* path) {
    const std::wstring_view text = TextOf(path);
    const size_t nameStart = text.find_last_of(L"\\/") + 1;
    if (text.find_first_of(L"*?", nameStart) == text.npos)
        return ::GetFileAttributesW(text.data()) != INVALID_FILE_ATTRIBUTES;

    const std::wstring folder(nameStart > 0 ? text.substr(0, nameStart) : L".");
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileSystemService::IsFile(const wchar_t* path) {
    const DWORD attributes = ::GetFileAttributesW(TextOf(path).data());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool NamedLocks::Lock(const wchar_t* name, uint32_t timeoutMs) {
    const DWORD result = ::WaitForSingleObject(MutexOf(name), timeoutMs);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

void NamedLocks::Unlock(const wchar_t* name) {
    ::ReleaseMutex(MutexOf(name));
}

HANDLE NamedLocks::MutexOf(const wchar_t* name) {
    std::wstring systemName(TextOf(name));
    std::ranges::replace(systemName, L'\\', L'/');  // A backslash would name a namespace.

    NQCriticalSectionLock lock(m_lock);
    UniqueHandle& mutex = m_mutexes[systemName];
    if (!mutex)
        mutex.Reset(::CreateMutexW(nullptr, FALSE, systemName.c_str()));
    return mutex.Get();
}
