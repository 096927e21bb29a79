#include "tools/archive.h"

#include <filesystem>

#include "base/scope_guard.h"
#include "base/unique_handle.h"
#include "common/files.h"
#include "common/text.h"

namespace {

constexpr DWORD kTimeLimitMs = 10 * 60 * 1000;
constexpr DWORD kPollIntervalMs = 10;

// Takes the archive, the folder and a file for the exit status. Links go, since they may point anywhere and Windows
// programs would follow them unawares.
constexpr wchar_t kUnixScript[] =
    LR"(tar --no-same-owner --no-same-permissions -xf "$1" -C "$2" 2>/dev/null; status=$?; )"
    LR"(find "$2"/ -type l -delete; echo $status >"$3")";

// Quotes an argument so that it arrives as one, whatever it holds.
std::wstring Quoted(std::wstring_view argument) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'"')
            quoted.append(backslashes + 1, L'\\');
        backslashes = c == L'\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

// Nothing when the program does not start. The handle is empty for a program of the system beneath Wine.
std::optional<UniqueHandle> StartProgram(const std::wstring& program,
                                         std::initializer_list<std::wstring_view> arguments) {
    std::wstring commandLine = Quoted(program);
    for (const std::wstring_view argument : arguments)
        commandLine += L' ' + Quoted(argument);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &started)) {
        return std::nullopt;
    }
    const UniqueHandle thread{started.hThread};
    return UniqueHandle{started.hProcess};
}

// Empty when no file could be made.
std::wstring CreateTemporaryFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH];
    return ::GetTempPathW(MAX_PATH + 1, folder) && ::GetTempFileNameW(folder, L"nqt", 0, path) ? path : L"";
}

bool RunWindowsTar(const std::wstring& archive, const std::wstring& folder) {
    wchar_t systemFolder[MAX_PATH] = {};
    ::GetSystemDirectoryW(systemFolder, MAX_PATH);
    const auto tar = StartProgram(systemFolder + std::wstring(L"\\tar.exe"), {L"-xf", archive, L"-C", folder});
    if (!tar)
        return false;
    if (::WaitForSingleObject(tar->Get(), kTimeLimitMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(tar->Get(), EXIT_FAILURE);
        return false;
    }
    DWORD status = 0;
    return ::GetExitCodeProcess(tar->Get(), &status) && status == 0;
}

// Wine's own conversions between the two kinds of path.
class WinePaths {
public:
    [[nodiscard]] bool AreAvailable() const { return m_toUnix && m_toWindows; }

    [[nodiscard]] std::wstring ToUnix(const std::wstring& path) const { return FromUtf8(Take(m_toUnix(path.c_str()))); }
    [[nodiscard]] std::wstring ToWindows(const char* path) const { return Take(m_toWindows(path)); }

private:
    template <class Char>
    static std::basic_string<Char> Take(Char* text) {
        ScopeGuard release([&] { ::HeapFree(::GetProcessHeap(), 0, text); });
        return text ? std::basic_string<Char>(text) : std::basic_string<Char>();
    }

    HMODULE m_kernel = ::GetModuleHandleW(L"kernel32.dll");
    char* (*m_toUnix)(const wchar_t*) = FindExport<char*(const wchar_t*)>(m_kernel, "wine_get_unix_file_name");
    wchar_t* (*m_toWindows)(const char*) = FindExport<wchar_t*(const char*)>(m_kernel, "wine_get_dos_file_name");
};

// There is no process to wait for, so the script leaves its exit status in a file.
bool RunUnixTar(const WinePaths& paths, const std::wstring& archive, const std::wstring& folder) {
    const std::wstring statusFile = CreateTemporaryFile();
    ScopeGuard deleteStatus([&] { ::DeleteFileW(statusFile.c_str()); });
    const std::wstring unixFolder = paths.ToUnix(folder);
    if (statusFile.empty() || unixFolder.empty() ||
        !StartProgram(paths.ToWindows("/bin/sh"),
                      {L"-c", kUnixScript, L"sh", paths.ToUnix(archive), unixFolder, paths.ToUnix(statusFile)})) {
        return false;
    }
    for (DWORD waited = 0; waited < kTimeLimitMs; waited += kPollIntervalMs) {
        if (const std::string status = ReadFileBytes(statusFile).value_or(""); status.ends_with('\n'))
            return status == "0\n";
        ::Sleep(kPollIntervalMs);
    }
    return false;
}

}  // namespace

bool TarExtractor::Extract(INQDllBuffer& archive, const wchar_t* folder) {
    if (TextOf(folder).empty() || archive.GetSize() < 1)
        return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    const std::wstring file = CreateTemporaryFile();
    ScopeGuard deleteFile([&] { ::DeleteFileW(file.c_str()); });
    const std::string_view bytes(reinterpret_cast<const char*>(archive.GetData()), archive.GetSize());
    if (!WriteFileBytes(file, bytes))
        return false;

    const WinePaths wine;
    return wine.AreAvailable() ? RunUnixTar(wine, file, folder) : RunWindowsTar(file, folder);
}
