#include "support/read_only_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "nq/win32.h"
#include "support/pump.h"

namespace {

using UnixFileName = char*(CDECL*)(const wchar_t* dosName);

constexpr wchar_t kProbeName[] = L"read-only probe";
constexpr std::chrono::seconds kChangePatience{10};  // For the Linux program to have done its work.

std::wstring UnixPathOf(const std::filesystem::path& folder) {
    const auto convert = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unixPath = convert ? convert(folder.c_str()) : nullptr;
    if (!unixPath)
        return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, unixPath, -1, nullptr, 0);
    std::wstring path(size - 1, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, unixPath, -1, path.data(), size);
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return path;
}

// A Linux program started from Wine hands back no process to wait for; the caller looks at what it did.
bool RunShell(const std::wstring& script, const std::wstring& folder) {
    // The command line is split as Windows splits it, so the script is quoted as Windows quotes.
    std::wstring quoted;
    for (const wchar_t letter : script)
        quoted += letter == L'"' ? std::wstring(L"\\\"") : std::wstring(1, letter);
    std::wstring commandLine = L"/bin/sh -c \"" + quoted + L"\" sh \"" + folder + L'"';
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &started);
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    const std::wstring unixPath = UnixPathOf(m_folder);
    m_readOnly = !unixPath.empty() &&
                 RunShell(LR"sh(chmod a-w "$1"; [ "$(id -u)" != 0 ] || chattr +i "$1")sh", unixPath) &&
                 PumpUntil([&] { return !CanMakeFiles(); }, kChangePatience);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (!m_readOnly)
        return;
    RunShell(LR"sh(chattr -i "$1" 2>/dev/null; chmod u+w "$1")sh", UnixPathOf(m_folder));
    EXPECT_TRUE(PumpUntil([&] { return CanMakeFiles(); }, kChangePatience)) << m_folder << " stays read-only";
}

bool ReadOnlyFolder::CanMakeFiles() const {
    const std::filesystem::path probe = m_folder / kProbeName;
    const HANDLE file =
        ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}
