/*
 * Keeps one browser process running for the web views of this process, and starts it on demand. A
 * launch counts its user, then checks under the lock whether a process runs, settles the engine,
 * makes a new pipe name and starts the executable with it. Clients read the pipe name and the
 * process id afterwards, so they must ask only once the launch has returned.
 */
#include "web/view/browser_process.h"

#include <string>
#include <utility>

#include "base/scope_guard.h"
#include "core/convert/format.h"
#include "nq/browser.h"
#include "runtime/app/folders.h"
#include "runtime/thread/event.h"
#include "web/installer/dependency_installer.h"

namespace {

constexpr UINT kKilledExitCode = static_cast<UINT>(-1);

NQWebBrowserProcess g_browserProcess;

}  // namespace

NQWebBrowserProcess& NQWebBrowserProcess::Get() {
    return g_browserProcess;
}

bool NQWebBrowserProcess::LaunchBrowserProcess(NQString engine) {
    const NQCriticalSectionLock lock(m_lock);
    // Counted whether or not a process can be started, so each launch needs one RemoveUser.
    ++m_userCount;
    return StartUnlessRunning(std::move(engine));
}

void NQWebBrowserProcess::RelaunchBrowserProcess(NQString engine) {
    const NQCriticalSectionLock lock(m_lock);
    StartUnlessRunning(std::move(engine));
}

bool NQWebBrowserProcess::StartUnlessRunning(NQString engine) {
    if (IsRunning())
        return true;
    // Without its package, Chromium gives way to Edge.
    if (engine == kChromiumEngine && !EnsureChromiumInstalled())
        engine = kEdgeEngine;
    if (IsRunning())
        return true;  // A web view that was made during the installation has started one.

    NQString id;
    id.SetNewGUID();
    m_serverName = NQFormat(kBrowserCommandPipeFormat, id);
    StartBrowserProcess(GetInstallationFolder() + kBrowserExecutableName,
                        NQFormat(L"%s %s %s %s %s %u", kBrowserEngineOption, engine, kBrowserIdOption, id,
                                 kBrowserHostProcessOption, ::GetCurrentProcessId()));
    // This says only that none was running before. A failed start shows in the process id, which
    // stays 0.
    return false;
}

bool NQWebBrowserProcess::IsRunning() const {
    // A process handle becomes signalled when its process ends, so holding one is not enough.
    return m_process && !IsSignalled(m_process.Get());
}

// The lock lets this thread in again while the installer dispatches messages.
bool NQWebBrowserProcess::EnsureChromiumInstalled() {
    // A nested call finds the flag set and gets false, so its web view starts Edge instead of a
    // second installation. The guard is made only after this test, and the nested call therefore
    // cannot clear the flag of the outer one.
    if (std::exchange(m_installing, true))
        return false;
    const ScopeGuard endInstallation([this] { m_installing = false; });
    return !DependencyInstaller::GetInstalledFilename(DependencyInstaller::kChromium).IsEmpty();
}

bool NQWebBrowserProcess::StartBrowserProcess(const NQString& executable, const NQString& arguments) {
    KillBrowserProcess();
    // CreateProcessW may write into the command line, so it needs a buffer of its own that can be
    // changed.
    std::wstring commandLine((L" " + arguments).View());  // The blank stands where the program's name would.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(executable, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started))
        return false;
    // Nothing here uses the main thread's handle, but it has to be closed.
    const UniqueHandle thread(started.hThread);
    m_process.Reset(started.hProcess);
    m_processId = started.dwProcessId;
    return IsRunning();
}

void NQWebBrowserProcess::KillBrowserProcess() {
    if (IsRunning())
        ::TerminateProcess(m_process.Get(), kKilledExitCode);
    m_process.Reset();
    m_processId = 0;
}
