#include "browser/engine_process.h"

#include <filesystem>
#include <string>

#include "browser/local_files.h"
#include "browser/wire_text.h"
#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "runtime/file/path.h"
#include "runtime/thread/event.h"
#include "runtime/thread/timer.h"

namespace {

constexpr int kStartTimeoutMs = 25000;  // The module gives up after 30 seconds.
constexpr int kStopTimeoutMs = 10000;
constexpr int kPollIntervalMs = 20;

constexpr wchar_t kEngineOptions[] =
    L"--headless --remote-debugging-port=0 --disable-gpu --disable-quic --no-first-run "
    L"--disable-background-networking --disable-component-update --disable-sync --disable-extensions";

constexpr const wchar_t* kWindowsEngines[] = {
    LR"(%ProgramFiles(x86)%\Microsoft\Edge\Application\msedge.exe)",
    LR"(%ProgramFiles%\Microsoft\Edge\Application\msedge.exe)",
    LR"(%ProgramFiles%\Google\Chrome\Application\chrome.exe)",
};
constexpr wchar_t kLinuxEngine[] = L"chromium";

// Takes the profile, then the engine's command line. Wine deletes the leash file when this process ends in any way.
constexpr wchar_t kLeashName[] = L"leash";
constexpr wchar_t kLinuxSupervisor[] =
    LR"sh(
exec </dev/null >/dev/null 2>&1
profile=$1; shift
[ "$(id -u)" = 0 ] && set -- "$@" --no-sandbox
"$@" --user-data-dir="$profile" & engine=$!
while [ -e "$profile/leash" ] && kill -0 $engine; do sleep 0.5; done
kill $engine; wait $engine
rm -rf "$profile" || { sleep 1; rm -rf "$profile"; }
)sh";

using UnixNameFunction = char*(const wchar_t* path);

UnixNameFunction* FindUnixNameFunction() {
    return FindExport<UnixNameFunction>(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
}

NQString ToUnixPath(const NQString& path) {
    char* name = FindUnixNameFunction()(path);
    const NQString unixPath = name ? ToWide(name) : NQString();
    ::HeapFree(::GetProcessHeap(), 0, name);
    return unixPath;
}

bool Exists(const NQString& path) {
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool DeleteFolder(const NQString& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder.View(), ignored);
    return !Exists(folder);
}

NQString GetChosenEngine() {
    wchar_t path[kPathBufferLength] = {};
    ::GetEnvironmentVariableW(kEngineVariable, path, kPathBufferLength);
    return path;
}

NQString FindWindowsEngine() {
    for (const wchar_t* candidate : kWindowsEngines) {
        wchar_t path[kPathBufferLength] = {};
        ::ExpandEnvironmentStringsW(candidate, path, kPathBufferLength);
        if (Exists(path))
            return path;
    }
    return {};
}

NQString MakeProfileFolder() {
    wchar_t temporary[kPathBufferLength] = {};
    NQString id;
    id.SetNewGUID();
    if (!::GetTempPathW(kPathBufferLength, temporary))
        return {};
    const NQString folder = NQFormat(L"%sNQWeb %s\\", temporary, id);
    return ::CreateDirectoryW(folder, nullptr) ? folder : NQString();
}

// For an argument without a backslash before a quote or at its end.
NQString Quoted(NQString argument) {
    argument.Replace(L"\"", L"\\\"");
    return L"\"" + argument + L"\"";
}

bool Launch(const wchar_t* program, const NQString& arguments, DWORD flags, PROCESS_INFORMATION& started) {
    std::wstring commandLine((Quoted(program) + L" " + arguments).View());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                            &started);
}

template <class Condition>
void WaitUntil(int timeoutMs, Condition isMet) {
    for (NQTimer timer; !isMet() && timer.ElapsedMilliseconds() < timeoutMs;)
        ::Sleep(kPollIntervalMs);
}

}  // namespace

bool IsRunningUnderWine() {
    return FindUnixNameFunction() != nullptr;
}

std::optional<DevToolsEndpoint> EngineProcess::Start() {
    m_profile = MakeProfileFolder();
    if (m_profile.IsEmpty())
        return std::nullopt;
    if (!(IsRunningUnderWine() ? LaunchUnderWine() : LaunchOnWindows())) {
        m_leash.Reset();
        DeleteFolder(m_profile);
        return std::nullopt;
    }
    WaitUntil(kStartTimeoutMs, [this] { return ReadEndpoint() || !IsRunning(); });
    return ReadEndpoint();
}

void EngineProcess::Stop() {
    if (m_profile.IsEmpty())
        return;
    m_leash.Reset();
    WaitUntil(kStopTimeoutMs, [this] { return !IsRunning(); });
    // The engine's helper processes let go of their files a little later than it does.
    WaitUntil(kStopTimeoutMs, [this] { return DeleteFolder(m_profile); });
    m_profile.Empty();
}

bool EngineProcess::LaunchOnWindows() {
    NQString engine = GetChosenEngine();
    if (engine.IsEmpty())
        engine = FindWindowsEngine();

    m_leash.Reset(::CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(m_leash.Get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits));

    const NQString profileOption = L"--user-data-dir=" + m_profile.Left(m_profile.GetLength() - 1);
    PROCESS_INFORMATION started{};
    if (engine.IsEmpty() || !Launch(engine, Quoted(profileOption) + L" " + kEngineOptions, CREATE_SUSPENDED, started))
        return false;
    m_process.Reset(started.hProcess);
    const UniqueHandle thread(started.hThread);
    ::AssignProcessToJobObject(m_leash.Get(), m_process.Get());
    ::ResumeThread(thread.Get());
    return true;
}

bool EngineProcess::LaunchUnderWine() {
    NQString engine = GetChosenEngine();
    if (engine.IsEmpty())
        engine = kLinuxEngine;

    m_leash.Reset(::CreateFileW(m_profile + kLeashName, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    const NQString arguments = NQFormat(L"-c %s supervisor %s %s %s", Quoted(kLinuxSupervisor),
                                        Quoted(ToUnixPath(m_profile)), Quoted(engine), kEngineOptions);
    PROCESS_INFORMATION started{};
    return m_leash && Launch(LR"(\\?\unix\bin\sh)", arguments, 0, started);
}

bool EngineProcess::IsRunning() const {
    if (IsRunningUnderWine())
        return Exists(m_profile);
    return m_process && !IsSignalled(m_process.Get());
}

// The engine writes two lines: the port and the path.
std::optional<DevToolsEndpoint> EngineProcess::ReadEndpoint() const {
    const std::optional<LocalFile> file = ReadLocalFile(m_profile + L"DevToolsActivePort");
    const NQString text = file ? ToWide(file->bytes) : NQString();
    const int32_t pathStart = text.Find(L'/');
    if (pathStart < 0)
        return std::nullopt;
    DevToolsEndpoint endpoint{static_cast<uint16_t>(NQTextToInt(text)), text.Mid(pathStart)};
    endpoint.path.Trim();
    return endpoint;
}
