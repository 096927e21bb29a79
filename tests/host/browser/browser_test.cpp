// NQWeb.exe with a real engine, spoken to as the module does.

#include <winhttp.h>

#include "base/bstr.h"
#include "browser/browser.h"
#include "browser/devtools_connection.h"
#include "browser/engine_process.h"
#include "browser/local_files.h"
#include "browser/wire_text.h"
#include "common/files.h"
#include "common/programs.h"
#include "nq/browser.h"
#include "support/capture.h"
#include "support/child_process.h"
#include "support/colors.h"
#include "support/http_server.h"
#include "support/input.h"
#include "web/event_recorder.h"
#include "web/protocol/rpc_receive.h"
#include "web/protocol/rpc_send.h"

namespace {

// Starts the browser executable as a child process and drives it over its command pipe, while a
// server inside the test process receives the events it sends back. The page tests open a View,
// send commands through it, and wait for a recorded event or for the colour of a pixel. The
// process tests end hosts, browsers and engines in various ways and count the profile folders left
// in the temporary folder. The pipe's name comes from one fixed ID and the folder is shared, so a
// browser or profile left by one test would disturb the next.
constexpr NQRect kArea{0, 0, 300, 200};
constexpr NQRect kNoArea{};
constexpr wchar_t kId[] = L"test";
constexpr int32_t kStartTimeoutMs = 30000;

// The default argument makes this test process the host. A test that wants to see the browser
// follow its host's end passes another process's ID instead.
ChildProcess StartBrowser(DWORD hostProcessId = ::GetCurrentProcessId()) {
    return ChildProcess(InstallationFolder() / kBrowserExecutableName,
                        NQFormat(L"/Engine Edge /ID %s /ProcessID %u", kId, hostProcessId).View());
}

// Waits up to 30 seconds and asks only whether a server was seen, so a pipe that is busy with
// another client is no reason to keep trying.
bool AwaitPipe() {
    const NQIpcClient client(NQFormat(kBrowserCommandPipeFormat, kId));
    return client.Connect(kStartTimeoutMs, NQIpcClient::WhenBusy::GiveUp).serverSeen;
}

// Matches by the start of the name alone, so profiles of any browser that uses the same temporary
// folder are counted, whichever test started it.
int CountProfiles() {
    return std::ranges::count_if(
        std::filesystem::directory_iterator(std::filesystem::temp_directory_path()),
        [](const auto& entry) { return entry.path().filename().native().starts_with(L"NQWeb"); });
}

// The pages that the one running engine has open, asked of the engine itself; -1 when it cannot be asked.
int CountEnginePages() {
    // Only the first matching folder is asked, as each path past the name check returns. With
    // several engines running, the answer would cover just one of them.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
        if (!entry.path().filename().native().starts_with(L"NQWeb "))
            continue;
        // The engine writes its port on the first line of this file and a path on the second. atoi
        // stops at the line break, so "9222" followed by "/devtools/..." gives 9222.
        const std::string endpoint = ReadFileBytes((entry.path() / L"DevToolsActivePort").wstring()).value_or("");
        const auto port = static_cast<INTERNET_PORT>(std::atoi(endpoint.c_str()));
        using UniqueInternet = UniqueResource<HINTERNET, ::WinHttpCloseHandle>;
        const UniqueInternet session(::WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
        const UniqueInternet server(::WinHttpConnect(session.Get(), L"127.0.0.1", port, 0));
        const UniqueInternet request(
            ::WinHttpOpenRequest(server.Get(), L"GET", L"/json/list", nullptr, nullptr, nullptr, 0));
        // Testing the last handle is enough: a failed session or connection makes the calls after
        // it fail too, and leaves the request null.
        if (!request || !::WinHttpSendRequest(request.Get(), nullptr, 0, nullptr, 0, 0, 0) ||
            !::WinHttpReceiveResponse(request.Get(), nullptr))
            return -1;
        std::string body;
        char chunk[4096];
        // A read of zero bytes marks the end of the body. A failed read ends the loop as well, and
        // the text cut short then does not parse as an array, which gives -1 below.
        for (DWORD count = 0; ::WinHttpReadData(request.Get(), chunk, sizeof(chunk), &count) && count > 0;)
            body.append(chunk, count);
        // With exceptions turned off, text that is not JSON comes back as a discarded value, which
        // is no array.
        const Json targets = Json::parse(body, nullptr, false);
        if (!targets.is_array())
            return -1;
        // The engine also lists targets of other types, such as workers, which must not count as
        // pages.
        return static_cast<int>(
            std::ranges::count_if(targets, [](const Json& target) { return target.value("type", "") == "page"; }));
    }
    return -1;
}

// One window of the host, with a browser window in it.
struct View {
    // The left edge also serves as the ID in the event pipe's name, so views that live at the same
    // time need different positions. The event server has to run before the browser window is
    // opened, because the "layout" event awaited next arrives through it.
    explicit View(int left)
        : window(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | SS_NOTIFY, left, 100,
                                   kArea.Width(), kArea.Height(), nullptr, nullptr, nullptr, nullptr)) {
        const NQString guid(left);
        EXPECT_TRUE(AwaitPipe());
        EXPECT_TRUE(server.ServerStart(NQFormat(kBrowserEventPipeFormat, guid)));
        EXPECT_TRUE(web.OpenBrowserWindow(window.Get(), guid));
        EXPECT_TRUE(events.Await(L"layout"));
        EXPECT_TRUE(web.Position(&kArea, true));
    }
    ~View() {
        if (closeOnExit)
            web.CloseBrowserWindow();
    }

    // One pixel stands for the whole page. The test pages are laid out for it: it lies below their
    // links, which end at 50, and inside the 200 by 180 picture. The window has no border, so
    // window and client coordinates agree.
    [[nodiscard]] bool AwaitColor(uint32_t color) const {
        return PumpUntil([&] { return Capture::OfWindow(window.Get()).At(100, 150) == color; });
    }
    void Click(int x, int y, MouseButton button = MouseButton::Left) const {
        ClickAt(ClientToScreenPoint(window.Get(), {x, y}), button);
    }

    UniqueWindow window;
    // Set to false to leave the browser without any close command, so that it has to notice by
    // itself that the window has gone.
    bool closeOnExit = true;
    EventRecorder events;
    // Built from the recorder, so it must be declared after it. Members are destroyed in reverse
    // order, which ends the server before the recorder it reports to.
    INQWebCallback_RpcReceive server{events};
    INQWeb_RpcSend web{NQFormat(kBrowserCommandPipeFormat, kId)};
};

class Browser : public testing::Test {
protected:
    // Runs after the test's views have gone, since they are locals of the test body. Every test of
    // this fixture thereby also checks that the browser ends with status 0 when told to.
    ~Browser() override {
        INQWeb_RpcSend(NQFormat(kBrowserCommandPipeFormat, kId)).Destroy();
        EXPECT_EQ(m_process.Wait(), 0u);
    }

    // Answers the address as the module would write it.
    NQString WriteFile(const wchar_t* name, std::string_view bytes) const {
        // The folder's name holds a blank and a "#", which in an unescaped address would begin a
        // fragment. The address returned keeps both as they are, so each page loaded from here
        // also tests the browser's conversion.
        WriteWholeFile(m_folder / L"a #1" / name, bytes);
        return NQString(L"file://" + (m_folder / L"a #1" / name).generic_wstring());
    }
    // And as the browser reports it.
    static std::wstring Reported(const NQString& address) {
        // Uses the browser's own conversion, so the expected events follow its escaping and no
        // test has to spell it out.
        return std::wstring(ToWide(ToEngineAddress(address)).View());
    }

    TemporaryFolder m_folder;
    ChildProcess m_process = StartBrowser();
};

// A new, empty folder that the engines started meanwhile take for one that a Linux program finds in an environment
// variable. It lies in the system's temporary folder that this process was given, as the engine's paths must stay
// short. That and the variable's value to restore come from the C runtime, which keeps the environment as it started.
class EngineFolder {
public:
    explicit EngineFolder(const wchar_t* variable) : m_variable(variable), m_previous(::_wgetenv(variable)) {
        // Reading the variable as the process started matters when several of these exist at once.
        // The one for TMPDIR changes it, and later ones would otherwise be created inside that
        // folder and show up in its list.
        const wchar_t* const temporary = ::_wgetenv(L"TMPDIR");
        NQString id;
        id.SetNewGUID();
        m_unixPath = (temporary ? temporary : L"/tmp") + std::wstring(L"/nq-test-") + id.GetString();
        // Wine maps drive Z: to the root of the Unix file system, so both paths name the same
        // folder: "/tmp/x" for the engine, "Z:/tmp/x" for this process.
        m_path = L"Z:" + m_unixPath;
        std::filesystem::create_directory(m_path);
        ::SetEnvironmentVariableW(m_variable, m_unixPath.c_str());
    }
    EngineFolder(const EngineFolder&) = delete;
    EngineFolder& operator=(const EngineFolder&) = delete;
    ~EngineFolder() {
        ::SetEnvironmentVariableW(m_variable, m_previous);
        (void)StartUnixScript(L"rm -rf \"$1\"", {m_unixPath});  // Wine can delete no socket.
    }

    // All that it holds, at any depth.
    [[nodiscard]] std::vector<std::wstring> List() const {
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path))
            names.push_back(entry.path().lexically_relative(m_path).wstring());
        return names;
    }

private:
    const wchar_t* const m_variable;
    // Null when the variable was not set; setting it to null in the destructor then removes it
    // again.
    const wchar_t* const m_previous;
    std::wstring m_unixPath;
    std::filesystem::path m_path;
};

}  // namespace

TEST_F(Browser, ShowsLocalPagesInSeveralWindowsAndReadsThemAnewEachTime) {
    View first(100);
    View second(500);
    WriteFile(L"style.css", "body { background: #f00 }");
    WriteFile(L"blue.svg",
              "<svg xmlns='http://www.w3.org/2000/svg'><rect width='999' height='999' fill='#00f'/></svg>");
    // The title holds a single byte E9 with no character set declared, and a character reference
    // beyond 16 bits: 127925 is 1F3B5 in hexadecimal, a surrogate pair in a wide string. Both must
    // arrive intact in the title event.
    const NQString styled =
        WriteFile(L"styled.html", "<title>\xE9&#127925;</title><link rel=stylesheet href=style.css>");
    const NQString pictured =
        WriteFile(L"pictured.html", "<img width=200 height=180 src='" + (m_folder / "a #1\\blue.svg").string() + "'>");

    ASSERT_TRUE(first.web.Navigate(styled));
    ASSERT_TRUE(second.web.Navigate(pictured));
    EXPECT_TRUE(first.events.Await(L"before " + Reported(styled) + L" [] 1"));
    EXPECT_TRUE(first.events.Await(L"navigated " + Reported(styled)));
    EXPECT_TRUE(first.events.Await(L"title \u00E9\U0001F3B5"));
    EXPECT_TRUE(first.events.Await(L"complete " + Reported(styled) + L" 1 1"));
    EXPECT_TRUE(first.AwaitColor(kRed));
    EXPECT_TRUE(second.AwaitColor(kBlue));

    // The address stays the same and only the style sheet changes, so green can show only if
    // Navigate reads the file again. The next change asks the same of Refresh.
    WriteFile(L"style.css", "body { background: #0f0 }");
    EXPECT_TRUE(first.web.Navigate(styled));
    EXPECT_TRUE(first.AwaitColor(kGreen));
    WriteFile(L"style.css", "body { background: #f00 }");
    EXPECT_TRUE(first.web.Refresh());
    EXPECT_TRUE(first.AwaitColor(kRed));

    // There is no later page in the history yet, so this fails. After the step back below, the
    // same command succeeds.
    EXPECT_FALSE(first.web.Forward());
    EXPECT_TRUE(first.web.Navigate(pictured));
    EXPECT_TRUE(first.AwaitColor(kBlue));
    EXPECT_TRUE(first.web.Back());
    EXPECT_TRUE(first.AwaitColor(kRed));
    EXPECT_EQ(UniqueBstr(first.web.GetURL()).View(), Reported(styled));
    EXPECT_TRUE(first.web.Forward());
    EXPECT_TRUE(first.AwaitColor(kBlue));

    second.web.CloseBrowserWindow();
    // The window belongs to another process, so its end is waited for. A command for the closed
    // window is then refused.
    EXPECT_TRUE(PumpUntil([&] { return !::GetWindow(second.window.Get(), GW_CHILD); }));
    EXPECT_FALSE(second.web.Navigate(styled));
    // The command itself succeeds; that the file is missing shows only in the event, whose first
    // number is 0 where a good load has 1.
    EXPECT_TRUE(first.web.Navigate(styled + L".missing"));
    EXPECT_TRUE(first.events.Await(L"complete " + Reported(styled) + L".missing 0 1"));
}

TEST_F(Browser, PassesTheMouseOnAndServesACommandWhileItWaitsForAnAnswer) {
    View view(100);
    const NQString archive = WriteFile(L"data.zip", "PK");
    const NQString refused = WriteFile(L"refused.html", "<body bgcolor=#000>");
    const NQString instead = WriteFile(L"instead.html", "<body bgcolor=#00f>");
    // Three fixed links lie side by side, from 0, 100 and 200, and stay in place when the page
    // scrolls. The green block starts at 200, so the pixel watched at height 150 turns from red to
    // green once the page has scrolled by more than 50.
    view.web.Navigate(WriteFile(L"links.html",
                                "<style>a { position: fixed; top: 0; width: 100px; height: 50px }</style>"
                                "<body style='margin: 0; background: #f00'><a href=refused.html></a>"
                                "<a href=refused.html target=_blank style='left: 100px'></a>"
                                "<a href=data.zip style='left: 200px; width: 80px'></a>"
                                "<div style='margin-top: 200px; height: 900px; background: #0f0'></div>"));
    ASSERT_TRUE(view.AwaitColor(kRed));

    MoveMouseTo({0, 0});
    // The host now claims the input as its own, so the click on the link must not be followed. The
    // flag is taken back only after the button's release has been reported, or the end of the
    // click could still reach the page.
    view.events.handlesInput = true;
    view.Click(50, 25);
    EXPECT_TRUE(view.events.Await(L"status " + Reported(refused)));
    EXPECT_TRUE(view.events.Await(NQFormat(L"input %d 0 %d", WM_LBUTTONUP, MAKELPARAM(50, 25)).View()));
    view.events.handlesInput = false;

    TurnWheel(-2);
    EXPECT_TRUE(view.AwaitColor(kGreen)) << "the handled click must not have left the page";
    view.Click(150, 25);
    EXPECT_TRUE(view.events.Await(L"popup " + Reported(refused) + L" 1"));
    view.Click(250, 25);
    EXPECT_TRUE(view.events.Await(L"download " + Reported(archive) + L" [] data.zip 0"));

    // This runs while the browser waits for the host's answer about the refused page. The nested
    // Navigate can succeed only if the browser serves commands during that wait; otherwise each
    // side would wait for the other. The new page's address does not match, so it is not cancelled
    // in turn.
    view.events.cancels = [&](const NQString& address) {
        return address.View() == Reported(refused) && view.web.Navigate(instead);
    };
    view.Click(50, 25);
    EXPECT_TRUE(view.AwaitColor(kBlue));
    EXPECT_THAT(view.events.lines, testing::Not(testing::Contains(L"navigated " + Reported(refused))));
}

// The track page sends none of these, but another caller of the module may.
TEST_F(Browser, ServesTheOtherCommandsToo) {
    View view(100);
    // The page counts the context menu events it gets and returns false to suppress the engine's
    // own menu, which would otherwise take the next click. A left click then publishes the count
    // as the title.
    view.web.Navigate(
        WriteFile(L"menus.html",
                  "<style>a { position: fixed; top: 0; width: 100px; height: 50px } a:hover { background: "
                  "#00f }</style><body style='margin: 0; background: #f00'><a href=elsewhere.html></a>"
                  "<script>let menus = 0; oncontextmenu = () => (++menus, false);"
                  "onclick = () => document.title = 'menus ' + menus</script>"));
    ASSERT_TRUE(view.AwaitColor(kRed));

    // The script's report of the link comes before the frame that shows the hover.
    MoveMouseTo({0, 0});
    view.web.SetFilterStatusMessages(true);
    MoveMouseTo(ClientToScreenPoint(view.window.Get(), {50, 25}));
    EXPECT_TRUE(PumpUntil([&] { return Capture::OfWindow(view.window.Get()).At(50, 25) == kBlue; }));
    view.web.SetFilterStatusMessages(false);
    MoveMouseTo(ClientToScreenPoint(view.window.Get(), {150, 150}));
    EXPECT_TRUE(view.events.Await(L"status "));
    // A line found here would be the link's address, reported although the filter was on during
    // the hover.
    EXPECT_THAT(view.events.lines, testing::Not(testing::Contains(testing::StartsWith(L"status "))));

    // While menus are disabled, the right click must not reach the page, so the title reads "menus
    // 0". Once they are enabled it reads "menus 1".
    for (const bool enabled : {false, true}) {
        view.web.SetContextMenuEnabled(enabled);
        view.Click(150, 150, MouseButton::Right);
        view.Click(150, 150);
        EXPECT_TRUE(view.events.Await(NQFormat(L"title menus %d", enabled).View()));
    }

    // The browser moves the focus on its own thread, after it has answered.
    view.web.SetFocus();
    const HWND browserWindow = ::GetWindow(view.window.Get(), GW_CHILD);
    // GetFocus sees only the calling thread's windows, so the focus is asked of the thread that
    // owns the browser window. The call fails unless cbSize is set.
    EXPECT_TRUE(PumpUntil([&] {
        GUITHREADINFO focus{};
        focus.cbSize = sizeof(focus);
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(browserWindow, nullptr), &focus) &&
               focus.hwndFocus == browserWindow;
    }));
    TapKey('A');
    // Only the start of the line is compared, as the last number carries the scan code and repeat
    // count. The closing blank keeps key 65 from matching a longer number.
    const std::wstring keyDown = NQFormat(L"input %d %d ", WM_KEYDOWN, 'A').GetString();
    EXPECT_TRUE(PumpUntil([&] {
        return std::ranges::any_of(view.events.lines,
                                   [&](const std::wstring& line) { return line.starts_with(keyDown); });
    })) << testing::PrintToString(view.events.lines);

    // This browser has no custom protocols, script packs or numbered commands, but it answers them.
    const NQIpcClient client(NQFormat(kBrowserCommandPipeFormat, kId));
    for (const wchar_t* command :
         {WebCommand::kSetSupportCustomProtocol, WebCommand::kSetActiveScriptPack, WebCommand::kExecuteCommand}) {
        // The packet carries just the command and the window, without arguments: what is tested is
        // that an answer comes, not an effect.
        NQIpcPacket request;
        request.SetString(NQIpcPacket::kCommand, command);
        request.SetInt64(WebKey::kBrowserHwnd, reinterpret_cast<int64_t>(view.window.Get()));
        EXPECT_TRUE(client.SendPacket(request)) << command;
    }
}

TEST_F(Browser, APageFromTheNetworkCannotReadALocalFile) {
    View view(100);
    const NQString local = WriteFile(L"local.html", "<body bgcolor=#00f>");
    WriteFile(L"secret.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    HttpServer server;
    // The picture is named by the same kind of local path that pictured.html loads successfully,
    // so the difference lies in where the page comes from. A local page is shown first, so having
    // had one in the window must not help the network page.
    const std::string page = "<img src='" + (m_folder / "a #1\\secret.svg").string() +
                             "' onload='document.title=`read`' onerror='document.title=`refused`'>";
    view.web.Navigate(local);
    ASSERT_TRUE(view.AwaitColor(kBlue));
    view.web.Navigate(server.Serve("/", HttpServer::Reply(page, "Content-Type: text/html\r\n")).c_str());
    EXPECT_TRUE(view.events.Await(L"title refused"));
}

// The module may close a page at any point of its making, or not at all when its window goes first.
TEST_F(Browser, ClosesEveryPageWhoseWindowHasGoneInWhateverOrderItHappens) {
    ASSERT_TRUE(AwaitPipe());
    ASSERT_TRUE(WaitUntil([] { return CountEnginePages() >= 0; }));
    // The engine may have pages of its own, so the count before the first view is the level to
    // return to, not zero.
    const int level = CountEnginePages();
    const NQString page = WriteFile(L"page.html", "<body style='background: #f00'>");

    using Steps = std::function<void(View&)>;
    const std::pair<const char*, Steps> kOrders[] = {
        {"closed while it navigates", [&](View& view) { view.web.Navigate(page); }},
        {"closed after a zero size", [&](View& view) { view.web.Position(&kNoArea, true); }},
        {"opened again in its window", [&](View& view) { view.web.OpenBrowserWindow(view.window.Get(), L"again"); }},
        {"window gone before the close", [&](View& view) { view.window.Reset(); }},
        {"window gone without a close",
         [&](View& view) {
             view.web.Navigate(page);
             view.window.Reset();
             // Keeps the view's destructor from sending the close that this case is meant to go
             // without.
             view.closeOnExit = false;
         }},
    };
    for (const auto& [name, steps] : kOrders) {
        {
            // The inner scope ends the view, and with it sends the close where there is one,
            // before the pages are counted.
            View view(100);
            steps(view);
        }
        EXPECT_TRUE(PumpUntil([&] { return CountEnginePages() == level; })) << name << ": " << CountEnginePages();
    }
}

TEST(BrowserProcess, TakesItsEngineAndItsProfileAlongWhenItsHostEndsOrItIsKilled) {
    // Held by pointer so that the host can be ended in the middle of the test, while the browser's
    // own process object lives on to be waited for.
    auto host = std::make_unique<ChildProcess>(InstallationFolder() / L"idle_host.exe");
    ChildProcess browser = StartBrowser(host->Id());
    ASSERT_TRUE(AwaitPipe());
    EXPECT_EQ(CountProfiles(), 1);
    host.reset();
    EXPECT_EQ(browser.Wait(), 0u);
    EXPECT_EQ(CountProfiles(), 0);

    if (!IsRunningUnderWine())
        return;  // Windows ends the engine of a killed process too, but nothing is left to delete the profile.
    {
        // Leaving the scope kills this browser, so it cannot tidy up itself. Another process
        // deletes the profile some time later, hence the wait instead of a direct check.
        const ChildProcess killed = StartBrowser();
        ASSERT_TRUE(AwaitPipe());
    }
    EXPECT_TRUE(WaitUntil([] { return CountProfiles() == 0; }));
}

// Under Wine only the browser's supervising shell is left to delete the profile of a killed browser.
TEST(BrowserProcess, DeletesTheProfileOnlyOnceTheEngineAndAllItsHelpersHaveEnded) {
    if (!IsRunningUnderWine())
        GTEST_SKIP() << "Windows ends the engine of a killed process, but leaves its profile";
    const std::filesystem::path engine = SourceFolder() / L"tests\\host\\browser\\programs\\lingering_engine.sh";
    ::SetEnvironmentVariableW(kEngineVariable, ToUnixPath(engine).c_str());
    {
        // A child takes its copy of the environment when it starts, so the variable can be cleared
        // right after, and later browsers get the usual engine.
        const ChildProcess killed = StartBrowser();
        ::SetEnvironmentVariableW(kEngineVariable, nullptr);
        ASSERT_TRUE(AwaitPipe());
    }
    const std::filesystem::path helperEnded = std::filesystem::temp_directory_path() / L"lingering engine ended";
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(helperEnded) && CountProfiles() == 0; }));
    // The marker must not stay behind, or the next run would find it at once and no longer wait
    // for the helper.
    std::filesystem::remove(helperEnded);
}

// Whatever the engine writes outside its profile goes with it, also when it does not end when asked to: the folder of
// its single-instance lock, that of its crash reports in the user's configuration, and its settings' cache.
TEST(EngineProcess, LeavesNothingOutsideItsProfileWhetherItEndsOrHasToBeKilled) {
    if (!IsRunningUnderWine())
        GTEST_SKIP() << "On Windows the engine keeps its lock and its crash reports in its profile";
    // An empty path leaves the variable unset, which selects the usual engine.
    const std::pair<const char*, std::filesystem::path> kEngines[] = {
        {"ended", {}},
        {"killed", SourceFolder() / L"tests\\host\\browser\\programs\\stubborn_engine.sh"},
    };
    for (const auto& [name, engine] : kEngines) {
        // The three folders are declared outside the engine's scope, so they still exist when the
        // engine has ended and their contents can be listed. TMPDIR does not move the profiles
        // counted here, which lie in the Windows temporary folder.
        const EngineFolder temporary(L"TMPDIR");
        const EngineFolder configuration(L"XDG_CONFIG_HOME");
        const EngineFolder cache(L"XDG_CACHE_HOME");
        ::SetEnvironmentVariableW(kEngineVariable, engine.empty() ? nullptr : ToUnixPath(engine).c_str());
        {
            EngineProcess process;
            EXPECT_TRUE(process.Start()) << name;
            ::SetEnvironmentVariableW(kEngineVariable, nullptr);
            EXPECT_EQ(CountProfiles(), 1) << name;
        }
        // Checked without waiting: by the time the process object's destructor returns, the engine
        // must have ended and its profile be gone.
        EXPECT_EQ(CountProfiles(), 0) << name;
        EXPECT_THAT(temporary.List(), testing::IsEmpty()) << name;
        EXPECT_THAT(configuration.List(), testing::IsEmpty()) << name;
        EXPECT_THAT(cache.List(), testing::IsEmpty()) << name;
    }
}

// So that each load of the module, which starts a browser of its own, does not leave one running.
TEST(BrowserProcess, EndsByItselfOnceItHasHadNoPageToShowForAWhile) {
    const std::chrono::milliseconds lifetime(kBrowserIdleLifetimeMs);
    ChildProcess browser = StartBrowser();
    // Optional, so that the view can be closed and opened again while the same browser process
    // runs on.
    std::optional<View> view(std::in_place, 100);
    // No status means that the wait ran out with the browser still running, one second beyond the
    // time it would be allowed without a page.
    EXPECT_EQ(browser.Wait(lifetime + std::chrono::seconds(1)), std::nullopt) << "while it shows a page";
    view.reset();
    view.emplace(100);  // Soon after the last page, it serves the next.
    view.reset();
    // The idle time counts from the last page's close, so the wait covers that whole time plus
    // some slack for the shutdown.
    EXPECT_EQ(browser.Wait(lifetime + kPatience), 0u);
    EXPECT_EQ(CountProfiles(), 0);
}

// Status 1 sets this failure apart from the orderly end with 0, and a start that fails must not
// leave a profile behind either.
TEST(BrowserProcess, FailsAtOnceWithoutAnEngine) {
    ::SetEnvironmentVariableW(kEngineVariable, L"no-such-browser");
    ChildProcess browser = StartBrowser();
    ::SetEnvironmentVariableW(kEngineVariable, nullptr);
    EXPECT_EQ(browser.Wait(kPatience), 1u);
    EXPECT_EQ(CountProfiles(), 0);
}
