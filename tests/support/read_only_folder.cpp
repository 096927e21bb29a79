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
bool RunShell(const std::wstring& script, const std::wstring& folder, const std::wstring& doneMark) {
    // The command line is split as Windows splits it, so the script is quoted as Windows quotes.
    std::wstring quoted;
    for (const wchar_t letter : script)
        quoted += letter == L'"' ? std::wstring(L"\\\"") : std::wstring(1, letter);
    std::wstring commandLine = L"/bin/sh -c \"" + quoted + L"\" sh \"" + folder + L"\" \"" + doneMark + L'"';
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    return ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &started);
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    // Probing while the change is under way could leave the probe behind in a folder that no longer lets it go, so
    // the probe waits until Linux says that it is done.
    m_readOnly = ChangeFromLinux(LR"sh(chmod a-w "$1"; [ "$(id -u)" != 0 ] || chattr +i "$1")sh") && !CanMakeFiles();
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (!m_readOnly)
        return;
    EXPECT_TRUE(ChangeFromLinux(LR"sh(chattr -i "$1" 2>/dev/null; chmod u+w "$1")sh") && CanMakeFiles())
        << m_folder << " stays read-only";
}

bool ReadOnlyFolder::ChangeFromLinux(const std::wstring& script) const {
    static int serial = 0;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    const std::wstring doneName =
        L"read-only change " + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
    const std::filesystem::path done = temporary / doneName;
    const std::wstring folder = UnixPathOf(m_folder);
    const std::wstring temporaryFolder = UnixPathOf(temporary);
    if (folder.empty() || temporaryFolder.empty())
        return false;
    const bool finished = RunShell(script + LR"sh(; touch "$2")sh", folder, temporaryFolder + L"/" + doneName) &&
                          PumpUntil([&] { return std::filesystem::exists(done); }, kChangePatience);
    std::error_code ignored;
    std::filesystem::remove(done, ignored);
    return finished;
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
