/*
 * Shows a page from the separate browser process inside a window of this one. The constructor
 * makes sure that a browser runs and builds a client for its command pipe. OnInitialize starts a
 * server for the browser's events, then asks it to open a window here. Commands go out through
 * m_client, and events come back to handlers such as OnBeforeNavigate. If a reused browser turns
 * out to be ending, a timer waits until it is gone, and OpenInNewBrowser repeats the start with a
 * new client.
 */
#include "web/view/web_wnd.h"

#include "core/containers/string_array.h"
#include "nq/browser.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/log.h"
#include "runtime/app/settings.h"
#include "runtime/file/path.h"
#include "web/protocol/rpc_receive.h"
#include "web/protocol/rpc_send.h"
#include "web/view/browser_process.h"

namespace {

constexpr wchar_t kWindowClass[] = L"NQWeb Host";
constexpr wchar_t kEngineSetting[] = L"Web Browser - WebView Engine";
constexpr wchar_t kSchemePattern[] = L"^([A-Za-z]{2,}):";  // One letter is a drive.

constexpr uint32_t kLateLayoutTimer = 1;
constexpr uint32_t kLateLayoutDelayMs = 500;  // By then the browser's window is there to be placed.
constexpr uint32_t kEndedBrowserTimer = 2;
constexpr uint32_t kEndedBrowserPollMs = 50;
constexpr int32_t kPipeTimeoutMs = 30000;
constexpr int32_t kStopTimeoutMs = 10000;
constexpr int32_t kTextMargin = 20;

// The two translated texts are joined into one format string with a single argument. Between them
// they must hold exactly one %s, in each translation too. Without the tools' values the product's
// name is left blank.
NQString DescribeProblem(const wchar_t* problem, const wchar_t* advice) {
    INQValues* values = GetToolsValues();
    const NQString product = values ? TakeBstr(values->GetProductName()) : NQString();
    return NQFormat(TranslateText(problem) + TranslateText(advice), product);
}

}  // namespace

NQString MakeBrowserAddress(const NQString& address) {
    NQStringArray scheme;
    if (address.FindRegexMatches(kSchemePattern, &scheme))
        return address;
    NQString path = address;
    ConvertSeparators(path, NQPathStyle::Mixed, NQPathStyle::Slash);
    return L"file://" + path;  // Nothing is escaped: the browser takes the address as it stands.
}

// Looks up the window's client at each call instead of keeping a reference to it. An INQWeb from
// GetWeb thus stays usable after OpenInNewBrowser has replaced the client.
class NQWebWnd::Commands final : public INQWeb {
public:
    explicit Commands(NQWebWnd& window) : m_window(window) {}

    // The window owns this object, so both are gone afterwards. The window must have been made
    // with new, and the caller may not use the INQWeb again.
    void Delete() override { delete &m_window; }
    // Other windows share the process, so only this one's part of it goes.
    void Destroy() override { Client().CloseBrowserWindow(); }
    // Goes through the window, which first turns a plain path into an address.
    bool Navigate(const wchar_t* address) override { return m_window.Navigate(address); }
    bool Refresh() override { return Client().Refresh(); }
    bool Back() override { return Client().Back(); }
    bool Forward() override { return Client().Forward(); }
    void SetFocus() override { m_window.SetFocus(); }
    bool Position(const NQRect* rect, bool visible) override { return Client().Position(rect, visible); }
    BSTR GetURL() override { return Client().GetURL(); }
    void SetScrollbarsVisible(bool visible) override { Client().SetScrollbarsVisible(visible); }
    void SetContextMenuEnabled(bool enabled) override { Client().SetContextMenuEnabled(enabled); }
    void SetFilterStatusMessages(bool filter) override { Client().SetFilterStatusMessages(filter); }
    void SetSupportCustomProtocol(bool support) override { Client().SetSupportCustomProtocol(support); }
    void SetActiveScriptPack(int32_t scriptPack) override { Client().SetActiveScriptPack(scriptPack); }
    void ExecuteCommand(int32_t code, int32_t param) override { Client().ExecuteCommand(code, param); }

private:
    // The window takes another when its first browser refused it.
    [[nodiscard]] INQWeb_RpcSend& Client() const { return *m_window.m_client; }

    NQWebWnd& m_window;
};

NQWebWnd::NQWebWnd()
    : m_backgroundColor(GetThemeColor(NQThemeColor::Background)),
      m_textColor(GetThemeColor(NQThemeColor::Text)),
      m_statusText(TranslateText(L"Loading...")) {
    NQWebBrowserProcess& process = NQWebBrowserProcess::Get();
    // Counts this window as a user until OnTerminate takes it off again. The answer is kept
    // because OnInitialize makes a second attempt only after a reused browser has failed.
    m_reusedBrowser = process.LaunchBrowserProcess(GetEngineName());
    m_guid.SetNewGUID();
    // The name must be read after the launch, since starting a process gives the pipe a new one.
    m_client = std::make_unique<INQWeb_RpcSend>(process.GetServerName());
    m_commands = std::make_unique<Commands>(*this);
}

NQWebWnd::~NQWebWnd() {
    Destroy();
}

bool NQWebWnd::Create(const NQWndPtr& parent) {
    return CreateChild(parent, kWindowClass);
}

INQWeb& NQWebWnd::GetWeb() {
    return *m_commands;
}

bool NQWebWnd::Navigate(const NQString& address) {
    return m_client->Navigate(MakeBrowserAddress(address));
}

NQString NQWebWnd::GetEngineName() {
    return OpenSettingsKey(kPropertiesKey).GetString(kEngineSetting, kEdgeEngine);
}

// There are three cases: still loading or about to try another browser, a browser window that
// never opened, and one that did open but whose process has since ended.
NQString NQWebWnd::GetPlaceholderText() const {
    if (m_awaitingNewBrowser || m_client->IsProcessRunning())
        return m_statusText;
    if (!m_browserWindowOpen) {
        return DescribeProblem(L"There was a problem loading the web browser engine.\r\n\r\n",
                               L"Please download and install the latest version of %s.");
    }
    return DescribeProblem(L"The web browser engine is not working properly.\r\n\r\n",
                           L"Please retry the website, or download and install the latest version of %s.");
}

void NQWebWnd::OnInitialize() {
    NQDrawWnd::OnInitialize();
    m_eventServer = std::make_unique<INQWebCallback_RpcReceive>(*this);
    // The server must listen before the browser is asked for its window, since events may follow
    // at once. The browser gets the same GUID in OpenBrowserWindow, and can find this pipe by it.
    if (m_eventServer->ServerStart(NQFormat(kBrowserEventPipeFormat, m_guid))) {
        m_browserWindowOpen = OpenBrowserWindow();
        if (!m_browserWindowOpen)
            NQLog(L"NQWebWnd::OnInitialize", L"Opening Browser Window failed");
        // A browser that was started for this window and still failed is not tried again, as a
        // second one would hardly do better.
        m_awaitingNewBrowser = !m_browserWindowOpen && m_reusedBrowser;
    }
    m_client->SetEnabled(m_browserWindowOpen);
    SetTimer(kLateLayoutTimer, kLateLayoutDelayMs);
    // Its pipe went away, or it answered no, because it was ending: it had had nothing to show for a while.
    if (m_awaitingNewBrowser)
        SetTimer(kEndedBrowserTimer, kEndedBrowserPollMs);
}

// Attaches to the process, connects to its pipe and asks for the window, in this order, and gives
// up at the first step that fails. The pipe's timeout is 30 seconds.
bool NQWebWnd::OpenBrowserWindow() {
    if (!m_client->AttachProcess(NQWebBrowserProcess::Get().GetProcessId()))
        return false;
    const bool listens = m_client->Connect(kPipeTimeoutMs, NQIpcClient::WhenBusy::GiveUp).serverSeen;
    NQLog(L"NQWebWnd::OnInitialize", L" = %d", listens);
    return listens && m_client->OpenBrowserWindow(GetHwnd(), m_guid);
}

// Answers false when the window was deleted on the way, and the caller must then leave without
// touching a member.
bool NQWebWnd::OpenInNewBrowser() {
    // Only OnInitialize sets this, so there is one further attempt and no more.
    m_awaitingNewBrowser = false;
    NQWebBrowserProcess& process = NQWebBrowserProcess::Get();
    const NQWndDeleteProbe probe(this);
    process.RelaunchBrowserProcess(GetEngineName());  // An installation dispatches messages.
    if (!probe.IsAlive())
        return false;
    // The new process listens on a pipe of its own, so the old client cannot be used for it.
    m_client = std::make_unique<INQWeb_RpcSend>(process.GetServerName());
    m_browserWindowOpen = OpenBrowserWindow();
    if (!m_browserWindowOpen)
        NQLog(L"NQWebWnd::OpenInNewBrowser", L"Opening Browser Window failed");
    m_client->SetEnabled(m_browserWindowOpen);
    // Brings about the layout in which OnLayout tells the new browser window its place.
    RecalcLayout();
    Redraw();
    if (m_browserWindowOpen)
        OnBrowserWindowOpenedLate();
    // The probe is asked again because the handler is virtual, and an override may have caused the
    // window to be deleted.
    return probe.IsAlive();
}

// The order matters. The browser's part is closed while commands still reach it, then the client
// is stopped, and only then does the event server go, so that events sent during the closing still
// have a receiver. The window itself comes last, because its handle is needed until then.
void NQWebWnd::OnTerminate() {
    const NQTimedLogScope log("NQWebWnd::OnTerminate");
    // From here on Draw paints nothing, so no message about a failed engine appears while the
    // browser goes away.
    m_terminating = true;

    log.Log("Sending destroy command");
    if (m_client->IsProcessRunning())
        GetWeb().Destroy();
    m_paintingStopped = true;

    log.Log("Stopping process");
    m_client->StopProcess(kStopTimeoutMs, GetHwnd());
    NQWebBrowserProcess::Get().RemoveUser();

    log.Log("Closing callback server");
    m_eventServer.reset();

    log.Log("Closing window");
    NQDrawWnd::OnTerminate();
}

void NQWebWnd::OnTimer(uint32_t id) {
    if (id == kLateLayoutTimer) {
        // Stopped at its first tick, as one late layout is enough.
        KillTimer(kLateLayoutTimer);
        RecalcLayout();
    } else if (id == kEndedBrowserTimer && !m_client->IsProcessRunning()) {
        KillTimer(kEndedBrowserTimer);
        if (!OpenInNewBrowser())
            return;  // The window went while the engine's package was installed.
    }
    NQDrawWnd::OnTimer(id);
}

// The browser's window belongs to another process, so it is placed by a command, and only while
// that process runs.
void NQWebWnd::OnLayout(CLayoutHelper& helper) {
    NQDrawWnd::OnLayout(helper);
    if (m_client->IsProcessRunning())
        GetWeb().Position(&helper.remaining, true);
}

// Paints the placeholder beneath the browser's window, so it shows only where that window does not
// cover it.
bool NQWebWnd::Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& /*cursor*/) {
    if (m_terminating)
        return false;
    buffer->FillRect(area, m_backgroundColor);
    buffer->DrawText(GetPlaceholderText(), GetClientRect().Deflated(kTextMargin, kTextMargin), m_textColor, nullptr,
                     kTextCenter | kTextMiddle);
    return true;
}

void NQWebWnd::SetFocus() {
    m_client->SetFocus();
}

// Leaves the cancel flag as it is, so this base version does not stop a navigation. A derived
// window overrides it to step in.
void NQWebWnd::OnBeforeNavigate(const wchar_t* /*address*/, const wchar_t* /*postData*/, bool /*primaryFrame*/,
                                bool* /*cancel*/) {
    const NQTimedLogScope log("NQWebWnd::OnBeforeNavigate");
}
