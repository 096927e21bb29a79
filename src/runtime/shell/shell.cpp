#include "runtime/shell/shell.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include "base/unique_handle.h"
#include "runtime/app/log.h"

bool RunProgram(const NQString& file) {
    constexpr intptr_t kLastShellError = 32;

    const NQTimedLogScope scope("RunProgram");
    if (file.IsEmpty())
        return false;

    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_NOZONECHECKS | SEE_MASK_FLAG_NO_UI;
    request.lpFile = file;
    request.lpParameters = L"";
    request.nShow = SW_SHOWNORMAL;
    scope.Log("Filename: %s / Parameters: %s", request.lpFile, request.lpParameters);
    scope.Log("Performing ShellExecute...");
    ::ShellExecuteExW(&request);
    const UniqueHandle process(request.hProcess);

    if (const auto outcome = reinterpret_cast<intptr_t>(request.hInstApp); outcome <= kLastShellError) {
        scope.Log("Failed to start (error %d)", outcome);
        return false;
    }
    if (process)
        scope.Log("Running process...");
    return true;
}

bool OpenLink(const NQString& link) {
    return RunProgram(FindText(link, L"://") >= 0 ? link : L"http://" + link);
}

NQString GetWindowProcessName(HWND window) {
    DWORD processId = 0;
    if (!::GetWindowThreadProcessId(window, &processId))
        return {};

    const UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W process{};
    process.dwSize = sizeof(process);
    for (BOOL found = ::Process32FirstW(snapshot.Get(), &process); found;
         found = ::Process32NextW(snapshot.Get(), &process)) {
        if (process.th32ProcessID == processId)
            return process.szExeFile;
    }
    return {};
}
