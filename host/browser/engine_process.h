#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/unique_handle.h"

// Names the browser to run in place of the one that is found. Under Wine it is a Linux program.
constexpr wchar_t kEngineVariable[] = L"NQ_WEB_BROWSER";

// Where an engine listens for its DevTools client, on the loopback address.
struct DevToolsEndpoint {
    uint16_t port = 0;
    std::wstring path;
};

// An installed browser of the Chromium family, run without a window in a profile of its own. It does not outlive this
// process, however that ends.
class EngineProcess {
public:
    ~EngineProcess() { Stop(); }

    // Waits until the engine listens. Nothing when none is installed, or it fails to start.
    [[nodiscard]] std::optional<DevToolsEndpoint> Start();
    // Ends the engine and deletes its profile.
    void Stop();

private:
    bool LaunchOnWindows();
    bool LaunchUnderWine();
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] std::optional<DevToolsEndpoint> ReadEndpoint() const;

    std::wstring m_profile;  // Empty while no engine has been started.
    // Closing it ends the engine: a job on Windows, under Wine a file whose disappearance a shell waits for.
    UniqueHandle m_leash;
    UniqueHandle m_process;  // None under Wine, which has no handles of Linux programs.
};
