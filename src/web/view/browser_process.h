#pragma once

#include <atomic>
#include <cstdint>

#include "base/unique_handle.h"
#include "core/object/critical_section.h"
#include "core/text/nq_string.h"

constexpr wchar_t kEdgeEngine[] = L"Edge";
constexpr wchar_t kChromiumEngine[] = L"Chromium";  // Needs its package.

// The one browser process that serves all web views of this process. The module never ends it: it ends by itself when
// its host does, or once it has had no page to show for a while, as after the module is unloaded.
class NQWebBrowserProcess {
public:
    [[nodiscard]] static NQWebBrowserProcess& Get();

    // Counts a user, and starts a process unless one runs. This may install the engine's package, during which the
    // calling thread dispatches its messages. True when it found one running, which may be about to end by itself.
    bool LaunchBrowserProcess(NQString engine);
    // The same for a user that is counted already, whose browser ended before it could show anything.
    void RelaunchBrowserProcess(NQString engine);
    void RemoveUser() { --m_userCount; }

    [[nodiscard]] int32_t GetUserCount() const { return m_userCount; }
    // 0 when none was started.
    [[nodiscard]] DWORD GetProcessId() const { return m_processId; }
    // Of the pipe for commands. Each process has its own.
    [[nodiscard]] const NQString& GetServerName() const { return m_serverName; }

private:
    // Under the lock. True when one runs already.
    bool StartUnlessRunning(NQString engine);
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] bool EnsureChromiumInstalled();
    bool StartBrowserProcess(const NQString& executable, const NQString& arguments);
    void KillBrowserProcess();

    NQCriticalSection m_lock;
    std::atomic<int32_t> m_userCount = 0;
    bool m_installing = false;
    NQString m_serverName;
    UniqueHandle m_process;
    DWORD m_processId = 0;
};
