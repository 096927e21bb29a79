#include "runtime/time/os_version.h"

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "core/text/tokenizer.h"
#include "runtime/app/statics.h"

namespace {

struct KnownSystem {
    DWORD platform;
    DWORD major;
    DWORD minor;
    NQOsVersion code;
    const wchar_t* name;
};

constexpr KnownSystem kKnownSystems[] = {
    {VER_PLATFORM_WIN32_WINDOWS, 4, 0, NQOsVersion::Windows95, L"Microsoft Windows 95"},
    {VER_PLATFORM_WIN32_WINDOWS, 4, 10, NQOsVersion::Windows98, L"Microsoft Windows 98"},
    {VER_PLATFORM_WIN32_WINDOWS, 4, 90, NQOsVersion::WindowsMe, L"Microsoft Windows ME"},
    {VER_PLATFORM_WIN32_NT, 5, 0, NQOsVersion::Windows2000, L"Microsoft Windows 2000"},
    {VER_PLATFORM_WIN32_NT, 5, 1, NQOsVersion::WindowsXp, L"Microsoft Windows XP"},
    {VER_PLATFORM_WIN32_NT, 5, 2, NQOsVersion::Server2003, L"Microsoft Windows Server 2003"},
    {VER_PLATFORM_WIN32_NT, 6, 0, NQOsVersion::Vista, L"Microsoft Windows Vista"},
    {VER_PLATFORM_WIN32_NT, 6, 1, NQOsVersion::Windows7, L"Microsoft Windows 7"},
    {VER_PLATFORM_WIN32_NT, 6, 2, NQOsVersion::Windows8, L"Microsoft Windows 8"},
    {VER_PLATFORM_WIN32_NT, 6, 3, NQOsVersion::Windows81, L"Microsoft Windows 8.1"},
    {VER_PLATFORM_WIN32_NT, 10, 0, NQOsVersion::Windows10, L"Microsoft Windows 10"},
};

constexpr DWORD kFirstWindows11Build = 22000;
constexpr DWORD kWindows2000Major = 5;  // Also XP and Server 2003: a minor version beyond these is unknown.
constexpr DWORD kNt4Major = 4;

// The code and the name.
NQOsVersionRecord Identify(const OSVERSIONINFOEXW& info) {
    for (const auto& [platform, major, minor, code, name] : kKnownSystems) {
        if (platform != info.dwPlatformId || major != info.dwMajorVersion || minor != info.dwMinorVersion)
            continue;
        if (code == NQOsVersion::Windows98 && info.szCSDVersion[1] == L'A')
            return {NQOsVersion::Windows98SecondEdition, name};
        if (code == NQOsVersion::Windows10 && info.dwBuildNumber >= kFirstWindows11Build)
            return {NQOsVersion::Windows11, L"Microsoft Windows 11"};
        return {code, name};
    }

    if (info.dwPlatformId != VER_PLATFORM_WIN32_NT || info.dwMajorVersion == kWindows2000Major)
        return {};
    if (info.dwMajorVersion <= kNt4Major)
        return {NQOsVersion::WindowsNt, L"Microsoft Windows NT"};
    return {NQOsVersion::Newer, NQFormat(L"Microsoft Windows New (%d.%d)", info.dwMajorVersion, info.dwMinorVersion)};
}

NQOsVersionRecord QueryOsVersion() {
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    return ::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)) ? DescribeOsVersion(info) : NQOsVersionRecord{};
}

}  // namespace

NQOsVersionRecord DescribeOsVersion(const OSVERSIONINFOEXW& info) {
    NQOsVersionRecord record = Identify(info);
    record.major = info.dwMajorVersion;
    record.minor = info.dwMinorVersion;
    record.build = static_cast<int32_t>(info.dwBuildNumber);
    return record;
}

NQOsVersion GetOsVersion() {
    NQCriticalSectionLock lock(NQOsVersionLock);
    if (!g_osVersion)
        g_osVersion = QueryOsVersion();
    return g_osVersion->code;
}

uint64_t SplitVersionText(NQString text) {
    if (text.Find(L'.') < 0)
        text.ReplaceChar(L',', L'.');

    uint64_t version = 0;
    NQStringTokenizer numbers(text, L".");
    for (int shift = 48; shift >= 0 && numbers.Next(); shift -= 16)
        version |= uint64_t{static_cast<uint16_t>(NQTextToInt(NQString(numbers.GetPiece())))} << shift;
    return version;
}
