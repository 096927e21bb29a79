#pragma once

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "browser/devtools_connection.h"
#include "browser/frame_window.h"
#include "browser/task_queue.h"
#include "runtime/ipc/client.h"

class Page;

// What all pages share. The window thread and the event thread can both be held up by the module's thread, which in
// turn waits for every command. So a command only ever posts to them.
struct PageServices {
    DevToolsConnection& devTools;
    TaskQueue& windowTasks;
    TaskQueue& eventTasks;
    DWORD hostProcessId;
    // On the window thread, when the module's window has gone while its page was open: a close that the module sent
    // may have been lost, or never sent. The page is then to be closed as if the module had asked.
    std::function<void(const Page&)> onParentGone;
};

// One browser window: a page of the engine, the child window that shows it, and the pipe for its events.
class Page : public std::enable_shared_from_this<Page> {
public:
    // Null when the engine refuses.
    [[nodiscard]] static std::shared_ptr<Page> Open(const PageServices& services, HWND parent, const NQString& guid);
    Page(const PageServices& services, const NQString& guid);

    [[nodiscard]] const std::string& GetTarget() const { return m_target; }
    [[nodiscard]] const std::string& GetSession() const { return m_session; }

    // Commands, from any thread. Closing a second time does nothing.
    void Close();
    bool Navigate(const NQString& address);
    bool Refresh();
    // Goes back (-1) or forward (1); false at the end of the history.
    bool StepThroughHistory(int step);
    void SetFocus();
    void Position(const NQRect& rect, bool visible);
    [[nodiscard]] NQString GetAddress() const;
    void SetScrollbarsVisible(bool visible);
    void SetContextMenuEnabled(bool enabled) { m_contextMenuEnabled = enabled; }
    void SetFilterStatusMessages(bool filter) { m_filterStatusMessages = filter; }

    // On the connection's thread.
    void OnEngineEvent(const std::string& event, const Json& params);

private:
    using EventValues = std::initializer_list<std::pair<const wchar_t*, NQString>>;

    bool Attach();
    void CreateFrameWindow(HWND parent);
    void RestartScreencast();
    bool Send(const char* method, Json params = Json::object());
    // Runs the task on the window thread, unless the page has been closed by then.
    void WithWindow(std::function<void(FrameWindow&)> task);

    // Events reach the module in the order of these calls. `then` gets the reply, which is empty after a failure.
    void Notify(const wchar_t* event, EventValues values, std::function<void(const NQIpcPacket&)> then = nullptr);

    void OnRequestPaused(const Json& params);
    // From that file; with an empty path, from the network.
    void AnswerRequest(const std::string& requestId, const NQString& path);
    void OnFrameNavigated(const Json& params);
    void OnLoaded(const Json& params);
    void OnFrame(const Json& params);
    void OnScriptReport(const Json& params);
    void OnPopup(const Json& params);
    void OnDownload(const Json& params);
    void OnInput(const UserInput& input);
    void ForwardMouseInput(const UserInput& input);

    PageServices m_services;
    NQIpcClient m_events;
    std::string m_target;  // Also the id of the primary frame.
    std::string m_session;
    std::unique_ptr<FrameWindow> m_window;  // The window thread's.

    std::atomic<bool> m_closed = false;
    std::atomic<bool> m_streaming = false;
    std::atomic<bool> m_isLocalPage = false;
    std::atomic<bool> m_contextMenuEnabled = true;
    std::atomic<bool> m_filterStatusMessages = false;
    bool m_loadFailed = false;  // The connection thread's.

    mutable std::mutex m_addressLock;
    std::string m_address;
};
