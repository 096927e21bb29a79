// The wire form is spelled out here on purpose: another browser executable depends on it.

#include <future>

#include "base/bstr.h"
#include "web/event_recorder.h"
#include "web/protocol/rpc_receive.h"
#include "web/protocol/rpc_send.h"

namespace {

constexpr wchar_t kPipe[] = L"protocol test";

using Values = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

NQIpcPacket MakePacket(const Values& values) {
    NQIpcPacket packet;
    for (const auto& [name, value] : values)
        packet.SetString(name, value);
    return packet;
}

// On failure the message shows the packet that arrived, not the expected one.
testing::AssertionResult Holds(const NQIpcPacket& packet, const Values& values) {
    if (packet.Equals(MakePacket(values)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << packet.Dump(L"", L"; ").GetString();
}

// Plays the browser's side of the pipe: it keeps the last request and answers it with a result
// that the test can change.
class RecordingBrowser final : public NQIpcServerThreaded {
public:
    RecordingBrowser() { EXPECT_TRUE(ServerStart(kPipe)); }
    // The server is stopped here, while last and result still exist, because a request that came
    // in later would write to them.
    ~RecordingBrowser() override { ServerStop(); }

    // The request is stored before the reply can go out. The tests read last without a lock, which
    // relies on a command returning only after its reply has come.
    void OnRequest(const NQIpcPacket& request, NQIpcPacket& reply) override {
        last = request;
        reply.SetString(L"Result", result);
    }

    NQIpcPacket last;
    NQString result = L"1";
};

// Sends an event as the browser does, from a thread that is not the handler's.
NQIpcPacket SendEvent(const Values& values) {
    // Some events are answered only after the handler has run, and the handler needs this thread
    // to pump messages. Sending from here would block the pump and wait for ever.
    auto sending = std::async(std::launch::async, [&] {
        NQByteBuffer bytes;
        NQIpcPacket reply;
        EXPECT_TRUE(NQIpcClient(kPipe).Transact(MakePacket(values).ToUtf8(), bytes) && reply.FromUtf8(bytes));
        return reply;
    });
    EXPECT_TRUE(PumpUntil([&] { return sending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    // Events that are not waited for are answered before the handler has run. This delivers what
    // is still queued, so the caller finds the handler's line.
    PumpMessages();
    return sending.get();
}

}  // namespace

TEST(WebProtocol, EachCommandHasItsNameAndKeys) {
    RecordingBrowser browser;
    INQWeb_RpcSend web(kPipe);
    web.Destroy();
    // Destroy goes out without a window handle, unlike the commands after it.
    EXPECT_TRUE(Holds(browser.last, {{L"Command", L"Destroy"}}));
    web.Refresh();
    // No window has been opened yet, so the handle is 0.
    EXPECT_TRUE(Holds(browser.last, {{L"Command", L"Refresh"}, {L"BrowserHwnd", L"0"}}));

    const NQRect rect{-1, 2, 30, 40};
    // OpenBrowserWindow has to stay first, since the commands after it carry the handle that it
    // was given. That handle is one more than 32 bits can hold, 4294967296, and would arrive as 0
    // if it were cut short. A missing rectangle is sent as four zeros.
    const std::tuple<std::function<void()>, const wchar_t*, Values> cases[] = {
        {[&] { web.OpenBrowserWindow(reinterpret_cast<HWND>(0x1'0000'0000), L"{A}"); },
         L"OpenBrowserWindow",
         {{L"GUID", L"{A}"}}},
        {[&] { web.Navigate(L"a<&b"); }, L"Navigate", {{L"URL", L"a<&b"}}},
        {[&] { web.Back(); }, L"Back", {}},
        {[&] { web.Forward(); }, L"Forward", {}},
        {[&] { web.SetFocus(); }, L"SetFocus", {}},
        {[&] { web.Position(&rect, true); }, L"Position", {{L"Position", L"-1,2,30,40"}, {L"Visible", L"1"}}},
        {[&] { web.Position(nullptr, false); }, L"Position", {{L"Position", L"0,0,0,0"}, {L"Visible", L"0"}}},
        {[&] { ::SysFreeString(web.GetURL()); }, L"GetURL", {}},
        {[&] { web.SetScrollbarsVisible(true); }, L"SetScrollbarsVisible", {{L"Visible", L"1"}}},
        {[&] { web.SetContextMenuEnabled(false); }, L"SetContextMenuEnabled", {{L"Enabled", L"0"}}},
        {[&] { web.SetFilterStatusMessages(true); }, L"SetFilterStatusMessages", {{L"Filter", L"1"}}},
        {[&] { web.SetSupportCustomProtocol(true); }, L"SetSupportCustomProtocol", {{L"Support", L"1"}}},
        {[&] { web.SetActiveScriptPack(7); }, L"SetActiveScriptPack", {{L"ScriptPack", L"7"}}},
        {[&] { web.ExecuteCommand(3, -4); }, L"ExecuteCommand", {{L"Code", L"3"}, {L"Param", L"-4"}}},
        {[&] { web.CloseBrowserWindow(); }, L"CloseBrowserWindow", {}},
    };
    // Taken by value, because the two keys that the commands share are added to the list.
    for (auto [send, command, values] : cases) {
        send();
        values.insert(values.end(), {{L"Command", command}, {L"BrowserHwnd", L"4294967296"}});
        EXPECT_TRUE(Holds(browser.last, values)) << command;
    }
}

TEST(WebProtocol, ARefusalOrADisabledClientGivesFalseAndAnEmptyAddress) {
    RecordingBrowser browser;
    INQWeb_RpcSend web(kPipe);
    browser.result = L"0";
    EXPECT_FALSE(web.Navigate(L"about:blank"));
    // The caller owns the returned string, which is empty and not null even after a refusal.
    EXPECT_STREQ(UniqueBstr(web.GetURL()).Get(), L"");

    // The browser would accept again, so a failure below can only come from the client being
    // disabled. Clearing the last request lets the final check show that nothing was sent.
    browser.result = L"1";
    browser.last.Clear();
    web.SetEnabled(false);
    EXPECT_FALSE(web.Navigate(L"about:blank"));
    EXPECT_STREQ(UniqueBstr(web.GetURL()).Get(), L"");
    EXPECT_TRUE(browser.last.IsEmpty());
}

TEST(WebProtocol, EachEventReachesItsHandlerAndOnlyTwoAreWaitedFor) {
    EventRecorder events;
    // Only the address stop is cancelled, so the two navigation events below get different
    // replies.
    events.cancels = [](const NQString& address) { return address == L"stop"; };
    INQWebCallback_RpcReceive server(events);
    ASSERT_TRUE(server.ServerStart(kPipe));

    const Values accepted{{L"Result", L"1"}};
    // Each row gives the event, its values, the line that the handler records and the reply. Event
    // names match in any case, missing values read as empty or 0, and a PrimaryFrame of 2 counts
    // as true. A status that begins with the picture download text is accepted but not passed on,
    // and so is an unknown event. Cancel and Handled mark the two replies that wait for the
    // handler.
    const std::tuple<const wchar_t*, Values, std::wstring, Values> cases[] = {
        {L"OnBeforeNavigate",
         {{L"URL", L"stop"}, {L"PostData", L"a=1"}, {L"PrimaryFrame", L"2"}},
         L"before stop [a=1] 1",
         {{L"Cancel", L"1"}}},
        {L"onbeforenavigate", {{L"URL", L"go"}}, L"before go [] 0", {{L"Cancel", L"0"}}},
        {L"OnNavigateComplete", {{L"URL", L"u"}}, L"navigated u", accepted},
        {L"OnTitleChanged", {{L"Title", L"t"}}, L"title t", accepted},
        {L"OnStatusChanged", {{L"Status", L"downloading picture data: a"}}, L"", accepted},
        {L"OnStatusChanged",
         {{L"Status", L"Not Downloading picture data"}},
         L"status Not Downloading picture data",
         accepted},
        {L"OnDocumentComplete", {{L"URL", L"u"}, {L"Success", L"1"}}, L"complete u 1 0", accepted},
        {L"OnPopup", {{L"URL", L"u"}, {L"InitiatedByUser", L"1"}}, L"popup u 1", accepted},
        {L"OnDownload",
         {{L"URL", L"u"}, {L"MimeType", L"m"}, {L"SuggestedFileName", L"n"}, {L"FileBytes", L"5000000000"}},
         L"download u [m] n 5000000000",
         accepted},
        {L"OnNeedWindowLayout", {}, L"layout", accepted},
        {L"OnUserInput",
         {{L"Message", L"513"}, {L"wParam", L"5000000000"}, {L"lParam", L"-1"}},
         L"input 513 5000000000 -1",
         {{L"Handled", L"0"}}},
        {L"OnSomethingNew", {}, L"", accepted},
    };
    for (auto [event, values, line, reply] : cases) {
        values.emplace_back(L"Command", event);
        EXPECT_TRUE(Holds(SendEvent(values), reply)) << event;
        // Taking the lines out leaves the list empty for the next event, so a row without a line
        // proves that the handler was not called.
        EXPECT_EQ(std::exchange(events.lines, {}), line.empty() ? std::vector<std::wstring>() : std::vector{line});
    }
}
