/*
 * Runs web view windows against the real browser process and checks what shows on the screen, in
 * the log, in the browser's answers and on its command line. The views share one
 * NQWebBrowserProcess, whose state carries over from test to test. User counts are therefore
 * compared with a value taken at the start, and tests that depend on a new launch kill the browser
 * first.
 */
#include "web/view/web_wnd.h"

#include "base/bstr.h"
#include "browser/engine_process.h"
#include "core/convert/format.h"
#include "nq/browser.h"
#include "runtime/app/tools.h"
#include "runtime/ipc/client.h"
#include "support/capture.h"
#include "support/installation.h"
#include "support/pump.h"
#include "support/served_package.h"
#include "web/installer/dependency_installer.h"
#include "web/view/browser_process.h"
#include "web/web_fixture.h"

namespace {

using testing::StartsWith;

class WebView : public WebTest {
protected:
    // A failed Create is reported but the view is still returned, since ASSERT_TRUE cannot be used
    // in a function that returns a value. Views at 0 and 500 stand side by side with 100 pixels
    // between them.
    std::unique_ptr<NQWebWnd> OpenView(int left = 0) const {
        auto view = std::make_unique<NQWebWnd>();
        EXPECT_TRUE(view->Create(NQWndPtr(m_frame.Get())));
        view->MoveWindow(NQRect::At({left, 0}, {400, 200}));
        return view;
    }

    NQWebBrowserProcess& m_process = NQWebBrowserProcess::Get();
};

}  // namespace

// A one-letter scheme is a drive.
TEST(BrowserAddress, AnythingWithoutASchemeOfTwoLettersIsALocalPath) {
    // Only local paths have their backslashes turned; an address with a scheme stays as it is. A
    // scheme must also begin with a letter, so "1ab:x" counts as a path although three characters
    // precede the colon.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {LR"(C:\a b\c.html)", L"file://C:/a b/c.html"},
        {L"about:blank", L"about:blank"},
        {LR"(http://host/a\b)", LR"(http://host/a\b)"},
        {L"ab:", L"ab:"},
        {L"1ab:x", L"file://1ab:x"},
        {L":x", L"file://:x"},
        {LR"(\\server\share)", L"file:////server/share"},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_STREQ(MakeBrowserAddress(address), expected) << address;
}

TEST_F(WebView, WindowsShareOneProcessWhichOutlivesThem) {
    const TemporaryFolder folder;
    WriteWholeFile(folder / L"red page.html", "<body bgcolor=#ff0000>");
    const int32_t users = m_process.GetUserCount();

    auto first = OpenView();
    const DWORD processId = m_process.GetProcessId();
    const auto second = OpenView(500);
    EXPECT_EQ(m_process.GetUserCount(), users + 2);
    EXPECT_TRUE(first->GetWeb().Navigate((folder / L"red page.html").c_str()));
    EXPECT_TRUE(second->GetWeb().Navigate(L"data:text/html,<body bgcolor=blue>"));
    // The points lie 10 pixels inside the lower right corner of the first view and the upper left
    // corner of the second, so each page must have reached its own view and filled it that far.
    EXPECT_TRUE(AwaitColor({390, 190}, 0xFF0000));
    EXPECT_TRUE(AwaitColor({510, 10}, 0x0000FF));
    EXPECT_THAT(UniqueBstr(first->GetWeb().GetURL()).Get(), testing::EndsWith(L"/red%20page.html"));

    // The point at 590 was below the view until now, so red there shows that the page has grown
    // with its window.
    first->MoveWindow({0, 0, 400, 600});
    EXPECT_TRUE(AwaitColor({390, 590}, 0xFF0000));

    // The pointer gives up ownership first, because Delete disposes of the view and a second
    // deletion must not follow.
    first.release()->GetWeb().Delete();
    std::vector<std::wstring> termination;
    for (const auto& line : m_tools.Log()) {
        if (line.category == L"NQWebWnd::OnTerminate")
            termination.push_back(line.text);
    }
    // The order counts as well as the texts: the page is told to go before the callback server and
    // the window close.
    EXPECT_THAT(termination,
                testing::ElementsAre(L"Start", L"Sending destroy command", L"Stopping process",
                                     L"Closing callback server", L"Closing window", StartsWith(L"Finish")));
    EXPECT_EQ(m_process.GetUserCount(), users + 1);
    EXPECT_TRUE(second->GetWeb().Refresh());
    EXPECT_TRUE(OpenView()->IsBrowserWindowOpen());
    EXPECT_EQ(m_process.GetProcessId(), processId);
}

// A browser left without pages lives on for a while, and the next view takes it up. That view must still close its own
// page there as it goes: the browser would otherwise keep it until the window itself is gone, or for good if the
// window outlived the view.
TEST_F(WebView, AViewThatTakesUpAnIdleBrowserClosesItsPageAsItGoes) {
    OpenView().reset();
    const DWORD processId = m_process.GetProcessId();
    struct WatchedView : NQWebWnd {
        // Asks the browser about this window through a client of its own, before and after the
        // base class does its closing, while the window handle can still serve as the key.
        void OnTerminate() override {
            const NQIpcClient browser(NQWebBrowserProcess::Get().GetServerName());
            const auto askAddress = [&] {
                return browser.SendCommandWithValue(WebCommand::kGetUrl, WebKey::kBrowserHwnd,
                                                    NQString(reinterpret_cast<int64_t>(GetHwnd())));
            };
            addressBefore = askAddress();
            NQWebWnd::OnTerminate();
            addressAfter = askAddress();
        }
        NQString addressBefore;
        NQString addressAfter;
    };

    auto view = std::make_unique<WatchedView>();
    ASSERT_TRUE(view->Create(NQWndPtr(m_frame.Get())));
    EXPECT_EQ(m_process.GetProcessId(), processId);
    ASSERT_TRUE(view->Navigate(L"about:blank"));
    // Destroy ends the window but leaves the object, whose two answers are read next.
    view->Destroy();
    EXPECT_STREQ(view->addressBefore, L"about:blank");
    EXPECT_STREQ(view->addressAfter, L"0");
}

TEST_F(WebView, LaysItselfOutOnceMoreAfterHalfASecond) {
    // With this handler empty, layout requests that arrive through it cannot add to the count.
    struct DeafView : NQWebWnd {
        void OnNeedWindowLayout() override {}
    } view;
    ASSERT_TRUE(view.Create(NQWndPtr(m_frame.Get())));
    view.MoveWindow({0, 0, 400, 200});
    const int32_t early = view.GetLayoutCount();
    EXPECT_TRUE(PumpUntil([&] { return view.GetLayoutCount() > early; }));
    // Waits longer than the half second, so a timer that kept repeating would show up as a second
    // extra layout.
    PumpFor(std::chrono::milliseconds(700));
    EXPECT_EQ(view.GetLayoutCount(), early + 1);
}

TEST_F(WebView, SaysWhenTheProcessHasEndedOrCouldNotBeginAndTheNextWindowTriesAgain) {
    const auto orphan = OpenView();
    const NQString oldServer = m_process.GetServerName();
    EXPECT_STREQ(orphan->GetPlaceholderText(), L"Loading...");
    KillBrowser();
    EXPECT_STREQ(orphan->GetPlaceholderText(),
                 L"The web browser engine is not working properly.\r\n\r\n"
                 L"Please retry the website, or download and install the latest version of Velorium.");

    ::SetEnvironmentVariableW(kEngineVariable, L"no-such-browser");
    // The view itself is still created, as OpenView expects; only the browser window inside it is
    // missing.
    const auto failed = OpenView(500);
    ::SetEnvironmentVariableW(kEngineVariable, nullptr);
    EXPECT_FALSE(failed->IsBrowserWindowOpen());
    EXPECT_STREQ(failed->GetPlaceholderText(),
                 L"There was a problem loading the web browser engine.\r\n\r\n"
                 L"Please download and install the latest version of Velorium.");
    EXPECT_TRUE(m_tools.HasLogged(L"Opening Browser Window failed"));
    // More than one colour means that the message has been drawn over the plain background.
    EXPECT_TRUE(PumpUntil([&] { return Capture::OfWindow(failed->GetHwnd()).CountColors() > 1; }));
    Capture::OfWindow(failed->GetHwnd()).Save(L"web_view_problem");

    EXPECT_TRUE(OpenView()->IsBrowserWindowOpen());
    EXPECT_NE(m_process.GetServerName(), oldServer);
    // Views from before the new launch stay cut off, even though a working process now runs.
    EXPECT_FALSE(orphan->Navigate(L"about:blank"));
    EXPECT_FALSE(failed->Navigate(L"about:blank"));
}

TEST_F(WebView, ChromiumIsAskedForOnlyOnceItsPackageIsInstalled) {
    const auto launchWith = [](const wchar_t* engine) {
        KillBrowser();
        ChooseEngine(engine);
        // Constructing the view is enough to launch the browser, so no window is created. The
        // command line is read before the view goes out of scope.
        const NQWebWnd view;
        return ReadBrowserCommandLine();
    };
    ServedPackage package(*GetToolsInterface(), ServedPackage::kChromium, {{"libcef.dll", "engine"}});
    EXPECT_THAT(launchWith(L"chromium"), StartsWith(L" /Engine chromium /ID {"));
    EXPECT_EQ(package.CountDownloads(), 0u);
    EXPECT_THAT(launchWith(L"Chromium"),
                testing::AllOf(StartsWith(L" /Engine Chromium /ID {"),
                               testing::EndsWith(NQFormat(L"} /ProcessID %u", ::GetCurrentProcessId()).GetString())));

    // With the plugins gone and a digest the package does not match, Chromium cannot be installed,
    // and Edge is launched although the setting still names Chromium.
    std::filesystem::remove_all(DependencyInstaller::GetPluginsFolder().View());
    package.SetDigest(L"0");
    EXPECT_THAT(launchWith(L"Chromium"), StartsWith(L" /Engine Edge /ID {"));
}

TEST_F(WebView, OneThatIsMadeDuringAnInstallationTakesEdgeAndKeepsItsProcess) {
    KillBrowser();
    ChooseEngine(L"Chromium");
    ServedPackage package(*GetToolsInterface(), ServedPackage::kChromium, {});
    package.Stall();
    std::unique_ptr<NQWebWnd> inner;
    // The callback runs while the outer view is still waiting for its download. It opens the inner
    // view in the middle of that wait and then cancels the wait, so that the outer one can go on.
    const WhileDownloading interruption(package, [&] {
        inner = OpenView(500);
        m_tools.CancelWaitMessages();
    });

    const auto outer = OpenView();
    // A count of one shows that the inner view did not start a download of its own.
    EXPECT_EQ(package.CountDownloads(), 1u);
    EXPECT_THAT(ReadBrowserCommandLine(), StartsWith(L" /Engine Edge "));
    // Both views must still navigate: had the outer one launched another browser after its wait,
    // the inner one would have lost its process.
    EXPECT_TRUE(outer->Navigate(L"about:blank"));
    EXPECT_TRUE(inner && inner->Navigate(L"about:blank"));
}
