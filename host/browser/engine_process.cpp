#include "browser/engine_process.h"

#include <filesystem>

#include "common/files.h"
#include "common/programs.h"
#include "common/text.h"
#include "core/convert/numbers.h"
#include "runtime/file/path.h"
#include "runtime/thread/event.h"
#include "runtime/thread/timer.h"

namespace {

constexpr int kStartTimeoutMs = 25000;  // The module gives up after 30 seconds.
constexpr int kStopTimeoutMs = 10000;
// The supervisor below: its ten seconds for the engine, two for what is left after a kill, ten for the deletion, and
// the time that its polling takes.
constexpr int kSupervisedStopTimeoutMs = 30000;
constexpr int kPollIntervalMs = 20;

constexpr const wchar_t* kEngineOptions[] = {
    L"--headless",
    L"--remote-debugging-port=0",
    L"--disable-gpu",
    L"--disable-quic",
    L"--no-first-run",
    L"--disable-background-networking",
    L"--disable-component-update",
    L"--disable-sync",
    L"--disable-extensions",
    L"--disable-features=BackForwardCache,IgnoreDuplicateNavs",  // Every navigation must ask for its page.
};

constexpr const wchar_t* kWindowsEngines[] = {
    LR"(%ProgramFiles(x86)%\Microsoft\Edge\Application\msedge.exe)",
    LR"(%ProgramFiles%\Microsoft\Edge\Application\msedge.exe)",
    LR"(%ProgramFiles%\Google\Chrome\Application\chrome.exe)",
};
constexpr wchar_t kLinuxEngine[] = L"chromium";

// Takes the profile, then the engine's command line. Wine deletes the leash file when this process ends in any way.
//
// The engine leads a session of its own, which its helper processes share. They go on writing into the profile for a
// while after it has ended, so the profile is deleted only once none of them runs: an ended one that its new parent
// has not yet reaped is a zombie, and writes nothing. The engine has ten seconds to end with its helpers, then the
// rest are killed; a deletion that fails all the same is tried again for ten seconds.
//
// The engine keeps its single-instance lock's socket in a folder that it makes in $TMPDIR and never removes, not even
// when it ends of itself, and its crash reports in the user's configuration, whatever the profile. Both therefore go
// to a folder in the profile, which takes along all that the engine puts there. $TMPDIR names it relative to the
// engine's working folder, the profile, as a socket's path must fit in 107 bytes, which a profile's path in a Wine
// prefix seldom does. The lock's links in the profile are relative too, and lead there. Its desktop settings are held
// in memory: the shared store of them writes a file into the user's cache, where no runtime folder is set.
constexpr wchar_t kLeashName[] = L"\\leash";
constexpr wchar_t kLinuxSupervisor[] =
    LR"sh(
exec </dev/null >/dev/null 2>&1
profile=$1; shift
[ "$(id -u)" = 0 ] && set -- "$@" --no-sandbox
cd "$profile" && mkdir tmp || exit
TMPDIR=tmp CHROME_CONFIG_HOME="$profile/tmp" GSETTINGS_BACKEND=memory setsid "$@" --user-data-dir="$profile" & engine=$!
while [ -e "$profile/leash" ] && kill -0 $engine; do sleep 0.5; done
running() { ps -o pid= -o stat= -s $engine | awk '$2 !~ /^Z/ { print $1 }'; }
settle() { tick=0; while [ -n "$(running)" ] && [ $tick -lt $1 ]; do sleep 0.1; tick=$((tick + 1)); done; }
kill $engine; settle 100
left=$(running); [ -z "$left" ] || { kill -KILL $left; settle 20; }
tick=0; until rm -rf "$profile" || [ $tick -ge 20 ]; do sleep 0.5; tick=$((tick + 1)); done
)sh";

bool Exists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool DeleteFolder(const std::wstring& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return !Exists(folder);
}

std::wstring FindEngine() {
    wchar_t path[kPathBufferLength] = {};
    if (::GetEnvironmentVariableW(kEngineVariable, path, kPathBufferLength))
        return path;
    if (IsRunningUnderWine())
        return kLinuxEngine;
    for (const wchar_t* candidate : kWindowsEngines) {
        if (::ExpandEnvironmentStringsW(candidate, path, kPathBufferLength) && Exists(path))
            return path;
    }
    return {};
}

std::vector<std::wstring> WithEngineOptions(std::vector<std::wstring> arguments) {
    arguments.insert(arguments.end(), std::begin(kEngineOptions), std::end(kEngineOptions));
    return arguments;
}

std::wstring MakeProfileFolder() {
    wchar_t temporary[kPathBufferLength] = {};
    if (!::GetTempPathW(kPathBufferLength, temporary))
        return {};
    NQString id;
    id.SetNewGUID();
    const std::wstring folder = temporary + std::wstring(L"NQWeb ") + id.GetString();
    return ::CreateDirectoryW(folder.c_str(), nullptr) ? folder : std::wstring();
}

template <class Condition>
void WaitUntil(int timeoutMs, Condition isMet) {
    for (NQTimer timer; !isMet() && timer.ElapsedMilliseconds() < timeoutMs;)
        ::Sleep(kPollIntervalMs);
}

}  // namespace

std::optional<DevToolsEndpoint> EngineProcess::Start() {
    m_profile = MakeProfileFolder();
    if (m_profile.empty())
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
    if (m_profile.empty())
        return;
    m_leash.Reset();
    if (IsRunningUnderWine()) {
        // Only the supervisor can delete the profile. It holds the engine's lock, a socket and links, which Wine cannot
        // delete, and on which the standard library's deletion goes round for ever.
        WaitUntil(kSupervisedStopTimeoutMs, [this] { return !IsRunning(); });
    } else {
        WaitUntil(kStopTimeoutMs, [this] { return !IsRunning(); });
        // The engine's helper processes let go of their files a little later than it does.
        WaitUntil(kStopTimeoutMs, [this] { return DeleteFolder(m_profile); });
    }
    m_profile.clear();
}

bool EngineProcess::LaunchOnWindows() {
    auto process = StartProgram(FindEngine(), WithEngineOptions({L"--user-data-dir=" + m_profile}));
    if (!process)
        return false;
    m_process = std::move(*process);

    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    m_leash.Reset(::CreateJobObjectW(nullptr, nullptr));
    if (::SetInformationJobObject(m_leash.Get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits)) &&
        ::AssignProcessToJobObject(m_leash.Get(), m_process.Get()))
        return true;
    ::TerminateProcess(m_process.Get(), EXIT_FAILURE);
    return false;
}

bool EngineProcess::LaunchUnderWine() {
    m_leash.Reset(::CreateFileW((m_profile + kLeashName).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return m_leash && StartUnixScript(kLinuxSupervisor, WithEngineOptions({ToUnixPath(m_profile), FindEngine()}));
}

bool EngineProcess::IsRunning() const {
    if (IsRunningUnderWine())
        return Exists(m_profile);
    return m_process && !IsSignalled(m_process.Get());
}

// The engine writes two lines: the port and the path.
std::optional<DevToolsEndpoint> EngineProcess::ReadEndpoint() const {
    const std::wstring text = FromUtf8(ReadFileBytes(m_profile + L"\\DevToolsActivePort").value_or(""));
    const size_t pathStart = text.find(L'/');
    if (pathStart == text.npos)
        return std::nullopt;
    return DevToolsEndpoint{static_cast<uint16_t>(NQTextToInt(text.c_str())), text.substr(pathStart)};
}
