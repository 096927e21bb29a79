#include "tools/archive.h"

#include <filesystem>

#include "base/scope_guard.h"
#include "base/unique_handle.h"
#include "common/files.h"
#include "common/programs.h"
#include "common/text.h"

namespace {

constexpr DWORD kTimeLimitMs = 10 * 60 * 1000;
constexpr DWORD kPollIntervalMs = 10;

// Takes the archive, the folder and a file for the exit status. Links go, since they may point anywhere and Windows
// programs would follow them unawares.
constexpr wchar_t kUnixScript[] =
    LR"(tar --no-same-owner --no-same-permissions -xf "$1" -C "$2" 2>/dev/null; status=$?; )"
    LR"(find "$2"/ -type l -delete; echo $status >"$3")";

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

// There is no process to wait for, so the script leaves its exit status in a file.
bool RunUnixTar(const std::wstring& archive, const std::wstring& folder) {
    const std::wstring statusFile = CreateTemporaryFile();
    ScopeGuard deleteStatus([&] { ::DeleteFileW(statusFile.c_str()); });
    const std::wstring unixFolder = ToUnixPath(folder);
    if (statusFile.empty() || unixFolder.empty() ||
        !StartUnixScript(kUnixScript, {ToUnixPath(archive), unixFolder, ToUnixPath(statusFile)})) {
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

    return IsRunningUnderWine() ? RunUnixTar(file, folder) : RunWindowsTar(file, folder);
}
