#include "browser/browser.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <thread>

#include "base/scope_guard.h"
#include "browser/engine_process.h"
#include "browser/page.h"
#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "nq/browser.h"
#include "runtime/ipc/server.h"
#include "runtime/thread/event.h"

namespace {

DWORD ReadMillisecondsVariable(const wchar_t* name, DWORD otherwise) {
    wchar_t text[16] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, text, std::size(text));
    return length > 0 && length < std::size(text) ? static_cast<DWORD>(NQTextToInt64(text)) : otherwise;
}

NQRect ParseRect(const NQString& text) {
    NQRect rect;
    std::swscanf(text, L"%d,%d,%d,%d", &rect.left, &rect.top, &rect.right, &rect.bottom);
    return rect;
}

// The commands that answer only whether they worked.
bool RunPageCommand(Page& page, const NQString& command, const NQIpcPacket& request) {
    if (command == WebCommand::kNavigate)
        return page.Navigate(request.GetString(WebKey::kUrl));
    if (command == WebCommand::kRefresh)
        return page.Refresh();
    if (command == WebCommand::kBack || command == WebCommand::kForward)
        return page.StepThroughHistory(command == WebCommand::kBack ? -1 : 1);

    if (command == WebCommand::kSetFocus)
        page.SetFocus();
    else if (command == WebCommand::kPosition)
        page.Position(ParseRect(request.GetString(WebKey::kPosition)), request.GetInt(WebKey::kVisible) != 0);
    else if (command == WebCommand::kSetScrollbarsVisible)
        page.SetScrollbarsVisible(request.GetInt(WebKey::kVisible) != 0);
    else if (command == WebCommand::kSetContextMenuEnabled)
        page.SetContextMenuEnabled(request.GetInt(WebKey::kEnabled) != 0);
    else if (command == WebCommand::kSetFilterStatusMessages)
        page.SetFilterStatusMessages(request.GetInt(WebKey::kFilter) != 0);
    else  // This browser has no protocols, script packs or numbered commands for the rest to act on.
        return command == WebCommand::kSetSupportCustomProtocol || command == WebCommand::kSetActiveScriptPack ||
               command == WebCommand::kExecuteCommand;
    return true;
}

// Handles each command on the thread of its connection.
class Browser final : public NQIpcServerThreaded {
public:
    explicit Browser(DWORD hostProcessId) : m_hostProcessId(hostProcessId) {}
    ~Browser() override;

    bool Begin(const NQString& id);
    void RunWindows(HANDLE hostProcess);

    void OnRequest(const NQIpcPacket& request, NQIpcPacket& reply) override;

private:
    using PageMap = std::map<int64_t, std::shared_ptr<Page>>;  // By the module's window.

    NQString RunCommand(const NQIpcPacket& request);
    bool OpenPage(int64_t parent, const NQString& guid);
    bool ClosePage(int64_t parent);
    // Unless the module has already closed it, or opened another in the same window.
    void ClosePageOf(const Page& page);
    [[nodiscard]] PageMap GetPages() const;
    // How long the window thread may sleep before it looks again whether the browser is to end.
    [[nodiscard]] DWORD GetIdleWait() const;
    // From now on every command fails, if the browser has been idle long enough.
    bool EndWhenIdle();
    void OnEngineEvent(const std::string& session, const std::string& event, const Json& params);
    void SendEvents();

    DWORD m_hostProcessId;
    DWORD m_idleLifetimeMs = ReadMillisecondsVariable(kIdleLifetimeVariable, kBrowserIdleLifetimeMs);
    UniqueHandle m_quit = CreateManualResetEvent();
    TaskQueue m_windowTasks;
    TaskQueue m_eventTasks;
    mutable std::mutex m_pagesLock;
    PageMap m_pages;
    int m_runningCommands = 0;  // Under the pages' lock, as are the two below.
    ULONGLONG m_idleSince = 0;  // The tick count when the last command ended.
    bool m_ending = false;
    std::thread m_eventThread;
    DevToolsConnection m_devTools;
    EngineProcess m_engine;  // Goes first: only its end lets the connection's thread finish.
};

Browser::~Browser() {
    ServerStop();
    ::SetEvent(m_quit.Get());
    if (m_eventThread.joinable())
        m_eventThread.join();
}

bool Browser::Begin(const NQString& id) {
    const std::optional<DevToolsEndpoint> endpoint = m_engine.Start();
    if (!endpoint || !m_devTools.Open(*endpoint, std::bind_front(&Browser::OnEngineEvent, this)))
        return false;
    m_devTools.Send({}, "Browser.setDownloadBehavior", {{"behavior", "deny"}, {"eventsEnabled", true}});
    m_devTools.Send({}, "Target.setDiscoverTargets", {{"discover", true}});
    m_eventThread = std::thread([this] { SendEvents(); });
    m_idleSince = ::GetTickCount64();
    return ServerStart(NQFormat(kBrowserCommandPipeFormat, id));
}

void Browser::RunWindows(HANDLE hostProcess) {
    const HANDLE handles[] = {m_quit.Get(), hostProcess, m_devTools.GetClosedEvent(), m_windowTasks.GetEvent()};
    constexpr DWORD kHasTasks = WAIT_OBJECT_0 + std::size(handles) - 1;
    constexpr DWORD kHasMessages = kHasTasks + 1;
    for (;;) {
        const DWORD woken = ::MsgWaitForMultipleObjects(std::size(handles), handles, FALSE, GetIdleWait(), QS_ALLINPUT);
        if (woken == WAIT_TIMEOUT && !EndWhenIdle())
            continue;
        if (woken != kHasTasks && woken != kHasMessages)
            break;
        m_windowTasks.RunNext();
        for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            ::DispatchMessageW(&message);
    }

    // Stopping the engine takes a moment, in which a window that answers no messages would hold the module's up.
    for (const auto& [parent, page] : GetPages())
        ClosePage(parent);
    while (IsSignalled(m_windowTasks.GetEvent()))
        m_windowTasks.RunNext();
}

void Browser::OnRequest(const NQIpcPacket& request, NQIpcPacket& reply) {
    {
        const std::lock_guard lock(m_pagesLock);
        if (m_ending) {
            reply.SetInt(NQIpcPacket::kResult, 0);
            return;
        }
        ++m_runningCommands;
    }
    const ScopeGuard endCommand([this] {
        {
            const std::lock_guard lock(m_pagesLock);
            --m_runningCommands;
            m_idleSince = ::GetTickCount64();
        }
        m_windowTasks.Post([] {});  // The window thread may be sleeping without a limit, while a page was open.
    });
    try {
        reply.SetString(NQIpcPacket::kResult, RunCommand(request));
    } catch (const Json::exception&) {
        reply.SetInt(NQIpcPacket::kResult, 0);  // The engine's answer had an unexpected shape.
    }
}

NQString Browser::RunCommand(const NQIpcPacket& request) {
    const NQString command = request.GetString(NQIpcPacket::kCommand);
    const int64_t parent = request.GetInt64(WebKey::kBrowserHwnd);
    const std::shared_ptr<Page> page = GetPages()[parent];
    if (page && command == WebCommand::kGetUrl)
        return page->GetAddress();

    bool succeeded = false;
    if (command == WebCommand::kDestroy)
        succeeded = ::SetEvent(m_quit.Get());
    else if (command == WebCommand::kOpenBrowserWindow)
        succeeded = OpenPage(parent, request.GetString(WebKey::kGuid));
    else if (command == WebCommand::kCloseBrowserWindow)
        succeeded = ClosePage(parent);
    else if (page)
        succeeded = RunPageCommand(*page, command, request);
    return NQString(int32_t{succeeded});
}

bool Browser::OpenPage(int64_t parent, const NQString& guid) {
    ClosePage(parent);
    const auto window = reinterpret_cast<HWND>(parent);
    if (!::IsWindow(window))
        return false;
    const PageServices services{m_devTools, m_windowTasks, m_eventTasks, m_hostProcessId,
                                [this](const Page& page) { ClosePageOf(page); }};
    std::shared_ptr<Page> page = Page::Open(services, window, guid);
    if (!page)
        return false;
    std::unique_lock lock(m_pagesLock);
    // Another connection may have opened a page in this window meanwhile. Nobody could close that one later.
    std::shared_ptr<Page> displaced = std::exchange(m_pages[parent], std::move(page));
    lock.unlock();
    if (displaced)
        displaced->Close();
    // A window that went before its page was in the list had nobody to close that page.
    if (!::IsWindow(window))
        ClosePage(parent);
    return true;
}

void Browser::ClosePageOf(const Page& page) {
    std::unique_lock lock(m_pagesLock);
    const auto entry = std::ranges::find_if(m_pages, [&](const auto& item) { return item.second.get() == &page; });
    if (entry == m_pages.end())
        return;
    const std::shared_ptr<Page> closing = std::move(entry->second);
    m_pages.erase(entry);
    m_idleSince = ::GetTickCount64();
    lock.unlock();
    closing->Close();
}

bool Browser::ClosePage(int64_t parent) {
    std::unique_lock lock(m_pagesLock);
    const auto entry = m_pages.extract(parent);
    lock.unlock();
    if (entry)
        entry.mapped()->Close();
    return !entry.empty();
}

Browser::PageMap Browser::GetPages() const {
    const std::lock_guard lock(m_pagesLock);
    return m_pages;
}

DWORD Browser::GetIdleWait() const {
    const std::lock_guard lock(m_pagesLock);
    if (!m_pages.empty() || m_runningCommands > 0)
        return INFINITE;
    const ULONGLONG idleMs = ::GetTickCount64() - m_idleSince;
    return idleMs < m_idleLifetimeMs ? static_cast<DWORD>(m_idleLifetimeMs - idleMs) : 0;
}

bool Browser::EndWhenIdle() {
    const std::lock_guard lock(m_pagesLock);
    m_ending = m_pages.empty() && m_runningCommands == 0 && ::GetTickCount64() - m_idleSince >= m_idleLifetimeMs;
    return m_ending;
}

void Browser::OnEngineEvent(const std::string& session, const std::string& event, const Json& params) {
    // The module hears of a popup from the page that opens it. Nobody could see the popup itself.
    if (event == "Target.targetCreated" && params.at("targetInfo").contains("openerId"))
        m_devTools.Send({}, "Target.closeTarget", {{"targetId", params.at("targetInfo").at("targetId")}});

    for (const auto& [parent, page] : GetPages()) {
        if (session.empty() ? params.value("frameId", "") == page->GetTarget() : session == page->GetSession())
            page->OnEngineEvent(event, params);
    }
}

void Browser::SendEvents() {
    const HANDLE handles[] = {m_quit.Get(), m_eventTasks.GetEvent()};
    while (::WaitForMultipleObjects(std::size(handles), handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
        m_eventTasks.RunNext();
}

}  // namespace

bool RunBrowser(const NQString& id, DWORD hostProcessId) {
    const UniqueHandle hostProcess(::OpenProcess(SYNCHRONIZE, FALSE, hostProcessId));
    {
        Browser browser(hostProcessId);
        if (!hostProcess || !browser.Begin(id))
            return false;
        browser.RunWindows(hostProcess.Get());
    }
    ::Sleep(ReadMillisecondsVariable(kLingerVariable, 0));
    return true;
}
