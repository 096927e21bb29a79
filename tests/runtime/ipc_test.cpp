/*
 * Runs a pipe server and its clients against each other, mostly inside one process. A client sends
 * a packet, and the server either answers it on a connection thread or passes it to its owner
 * thread, which handles it when it pumps messages. The Ipc fixture starts such a server for each
 * test, on the test's own thread, so that thread must pump before queued requests are handled.
 * Other tests build servers or clients alone to check the wire form, access rights, stopping and
 * lost connections. Two need the pipe_peer program as a second process.
 */
#include <future>

#include "runtime/ipc/client.h"
#include "runtime/ipc/pipe_io.h"
#include "runtime/ipc/server.h"
#include "runtime/runtime_test_support.h"
#include "support/child_process.h"
#include "support/mutation.h"

#include <aclapi.h>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using WhenBusy = NQIpcClient::WhenBusy;

constexpr wchar_t kPipe[] = L"runtime test";

// "Ask" is synchronous, "Tell" asynchronous, and "Direct" is handled at once. The result is the request's "Text", or as
// many letters as its "Letters" says.
class Server final : public NQIpcServerThreaded {
public:
    // The threads call the overrides below and use the members, so they have to end before this
    // class is torn down. Leaving the stop to the base destructor would be too late.
    ~Server() override { ServerStop(); }

    void OnRequest(const NQIpcPacket& request, NQIpcPacket& reply) override {
        const NQString letters(std::wstring(request.GetInt(L"Letters"), L'x'));
        reply.SetString(NQIpcPacket::kResult, request.GetString(L"Text", letters));
        // Only the owner thread goes past this point, so the vector and the handler need no lock.
        // A "Direct" request is answered on another thread and ends here.
        if (::GetCurrentThreadId() != m_ownerThread)
            return;
        handledByOwner.emplace_back(request.GetString(L"Text").View());
        const auto handler = onOwnerRequest;  // It may delete this.
        handler();
    }

    std::vector<std::wstring> handledByOwner;
    std::function<void()> onOwnerRequest = [] {};
    // It counts requests as they are classified, which happens outside the owner thread and in a
    // const method, hence atomic and mutable.
    mutable std::atomic<int> routed = 0;

protected:
    [[nodiscard]] bool IsSynchronous(const NQIpcPacket& request) const override {
        ++routed;
        return request.GetString(NQIpcPacket::kCommand) == L"Ask";
    }
    [[nodiscard]] bool IsAsynchronous(const NQIpcPacket& request) const override {
        // "Ask" gets true here as well, yet its sender still waits for the real result, so the
        // synchronous answer takes precedence.
        return request.GetString(NQIpcPacket::kCommand) != L"Direct";
    }

private:
    const DWORD m_ownerThread = ::GetCurrentThreadId();
};

class Ipc : public testing::Test {
protected:
    // The server is made and started on the test's thread, which makes that thread the owner. The
    // name is then taken, so starting again under it fails.
    void SetUp() override { ASSERT_TRUE(m_server->ServerStart(kPipe)); }

    NQString Send(const wchar_t* command, const wchar_t* text) const {
        return m_client.SendCommandWithValue(command, L"Text", text);
    }

    std::future<NQString> AskOnAnotherThread(const wchar_t* text) const {
        // An "Ask" blocks its sender until the owner thread pumps, so sending it from the test's
        // own thread would wait for itself. The task uses the fixture, so its future must be
        // finished before the test ends.
        return std::async(std::launch::async, [this, text] { return Send(L"Ask", text); });
    }

    static NQString PumpForResult(std::future<NQString>& result) {
        // Waiting for zero seconds only looks at the state, so the messages that bring the result
        // about keep being pumped.
        EXPECT_TRUE(PumpUntil([&] { return result.wait_for(0s) == std::future_status::ready; }));
        return result.get();
    }

    std::unique_ptr<Server> m_server = std::make_unique<Server>();
    NQIpcClient m_client{kPipe};
};

TEST(IpcPacket, HasAFixedWireForm) {
    NQIpcPacket packet;
    // The zero byte at the end belongs to the wire form. The s suffix keeps it in the string,
    // where a plain literal would stop short.
    EXPECT_EQ(BytesOf(packet.ToUtf8()), "<NQIPC version=\"1.0\">\r\n</NQIPC>\0"s);
    packet.SetString(L"Result", L"<\U0001F600");
    // The emoji is a pair of UTF-16 units, D83D and DE00, and each is written as three bytes of
    // its own: ED A0 BD and ED B8 80. A standard encoder would write the four bytes F0 9F 98 80,
    // which the reader turns into "?" below.
    EXPECT_EQ(BytesOf(packet.ToUtf8()),
              "<NQIPC version=\"1.0\">\r\n<Item Name=\"Result\">&lt;\xED\xA0\xBD\xED\xB8\x80</Item>\r\n</NQIPC>\0"s);

    // The reader accepts names in any case, a comma in the version and a stray byte E9, which it
    // reads as U+00E9. Another version or root element is refused, but no bytes at all make a
    // valid empty packet.
    const struct {
        std::string bytes;
        bool decodes;
        const wchar_t* result;
    } cases[] = {
        {BytesOf(packet.ToUtf8()), true, L"<\U0001F600"},
        {"<nqipc version=\"1,0\"><Item Name=\"Result\">\xF0\x9F\x98\x80\xE9</Item></nqipc>", true, L"?\u00E9"},
        {"<NQIPC version=\"1.1\"><Item Name=\"Result\">1</Item></NQIPC>", false, L""},
        {"<Other version=\"1.0\"/>", false, L""},
        {"", true, L""},
    };
    for (const auto& [bytes, decodes, result] : cases) {
        // An earlier value is set each time, so a refused packet must clear what was there and not
        // just return false.
        packet.SetString(L"Result", L"earlier");
        EXPECT_EQ(packet.FromUtf8(BufferOf(bytes)), decodes) << bytes;
        EXPECT_EQ(packet.GetString(L"Result"), result);
    }
}

TEST_F(Ipc, ARequestIsHandledWhereItsKindSays) {
    EXPECT_FALSE(m_server->ServerStart(kPipe));
    EXPECT_EQ(Send(L"Direct", L"at once"), L"at once");
    // "1" is the answer to a request that was only accepted. Nothing has been pumped yet, so the
    // owner has not seen it.
    EXPECT_EQ(Send(L"Tell", L"later"), L"1");
    EXPECT_THAT(m_server->handledByOwner, IsEmpty());

    auto asked = AskOnAnotherThread(L"awaited");
    // Pumping for the second request handles the queued first one on the way, in the order of
    // arrival.
    EXPECT_EQ(PumpForResult(asked), L"awaited");
    EXPECT_THAT(m_server->handledByOwner, ElementsAre(L"later", L"awaited"));
}

TEST_F(Ipc, APacketSucceedsWhenItsResultIsANumberOtherThanZero) {
    NQIpcPacket request;
    request.SetString(NQIpcPacket::kCommand, L"Direct");
    for (const auto& [result, succeeds] : {std::pair{L"0", false}, {L"yes", false}, {L"", false}, {L"-2", true}}) {
        request.SetString(L"Text", result);
        EXPECT_EQ(m_client.SendPacket(request), succeeds);
    }
    m_client.SetEnabled(false);
    EXPECT_FALSE(m_client.SendPacket(request));
    // Four packets were sent while the client was enabled. The fifth was refused before it reached
    // the server, or the count would be 5.
    EXPECT_EQ(m_server->routed, 4);
}

TEST_F(Ipc, MessagesBeyondTheLimitAndBadClientsFailWithoutHarm) {
    // The bytes of a reply around its letters: 23 for the opening tag and line end, 20 for the
    // item's tag, 9 for its end and line end, 8 for the closing tag and 1 for the zero.
    constexpr int kReplyOverhead = 61;
    NQIpcPacket packet;
    packet.SetString(NQIpcPacket::kCommand, L"Direct");
    NQByteBuffer reply;
    for (const int size : {NQIpcPacket::kMaxBytes + 1, NQIpcPacket::kMaxBytes}) {
        const bool fits = size == NQIpcPacket::kMaxBytes;
        std::string padded = BytesOf(packet.ToUtf8());
        // Zero bytes fill the packet up to the exact size. They follow its own ending zero, so the
        // content stays valid and only the length decides.
        padded.resize(size);
        EXPECT_EQ(m_client.Transact(BufferOf(padded), reply), fits);
        // This number of letters makes the reply as long as the padded request was, so the same
        // limit is tried in the other direction. A reply one byte too long arrives as an empty
        // result.
        const int letters = size - kReplyOverhead;
        EXPECT_EQ(m_client.SendCommandWithValues(L"Direct", L"A", L"b", L"Letters", NQString(letters)).GetLength(),
                  fits ? letters : 0);
    }
    EXPECT_FALSE(m_client.Transact(BufferOf("no packet"), reply));
    // The buffer still held the earlier reply, so a failed exchange has to empty it.
    EXPECT_TRUE(reply.IsEmpty());

    // Each client connects and leaves without sending a word. The server must get over all thirty
    // and still answer the request that follows.
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(m_client.Connect(10000, WhenBusy::Retry).pipe);
    EXPECT_EQ(Send(L"Direct", L"still there"), L"still there");
}

TEST_F(Ipc, DamagedPacketsOnThePipeLeaveTheServerServing) {
    constexpr int kDamagedPackets = 200;
    constexpr const wchar_t* kPieces[] = {L"<", L">", L"</", L"\"", L"&#", L"<Item Name=\"Command\">", L"\xFF"};
    NQIpcPacket packet;
    packet.SetString(NQIpcPacket::kCommand, L"Direct");
    packet.SetString(L"Text", L"caf\u00E9");
    const std::string good = BytesOf(packet.ToUtf8());
    TextMutator mutator(15, kPieces);
    NQByteBuffer reply;
    for (int i = 0; i < BadInputCases(kDamagedPackets); ++i) {
        RenewTimeLimitForCase();
        std::string damaged;
        // One character stands for one byte. The cast back keeps the low eight bits, so bytes the
        // mutator did not touch return unchanged, even those above 7F.
        for (const wchar_t c : mutator.Mutate(std::wstring(good.begin(), good.end())))
            damaged += static_cast<char>(c);
        (void)m_client.Transact(BufferOf(damaged), reply);
    }
    EXPECT_EQ(Send(L"Direct", L"still there"), L"still there");
}

TEST_F(Ipc, StoppingEndsASynchronousWaitWithoutAReply) {
    ScriptedTools tools;
    auto asked = AskOnAnotherThread(L"never handled");
    // Once the request is counted, it waits for the owner thread, which does not pump here. The
    // stop therefore meets a sender that is still waiting.
    ASSERT_TRUE(WaitUntil([&] { return m_server->routed == 1; }));
    // The server waits for its next client, so the stop cuts that pass short, which counts as failed.
    ASSERT_TRUE(WaitUntil([] { return ::WaitNamedPipeW(GetPipePath(kPipe), 1); }));
    m_server->ServerStop();
    EXPECT_EQ(PumpForResult(asked), L"");
    // The pump above came after the stop, and the canceled request must not be handled by it.
    EXPECT_THAT(m_server->handledByOwner, IsEmpty());

    // The server's thread writes its last lines while ServerStop waits for it, from the stop event on.
    const std::wstring stop = L"NQIpcServerThreaded::ServerStop: ";
    const std::wstring thread = L"NQIpcServerThreaded::Thread: ";
    std::vector<std::wstring> stopLines;
    std::vector<std::wstring> threadLines;
    // The two threads write at the same time, so the whole log has no fixed order. Lines are
    // sorted by writer, and each one of the server's thread is tagged with the last stop step
    // before it, of which two are possible.
    for (const std::wstring& line : LogOf(tools)) {
        if (line.starts_with(stop))
            stopLines.push_back(line.substr(stop.size()));
        else if (line.starts_with(thread))
            threadLines.push_back(line.substr(thread.size()) + L", after " +
                                  (stopLines.empty() ? L"" : stopLines.back()));
    }
    EXPECT_THAT(stopLines, ElementsAre(L"Start", L"Canceling thread", L"Canceling pending run", L"Stopping thread",
                                       L"Canceling response threads", L"Deleting response threads",
                                       L"Closing notification window", testing::StartsWith(L"Finish (")));
    const auto inStop = testing::AnyOf(testing::EndsWith(L", after Canceling pending run"),
                                       testing::EndsWith(L", after Stopping thread"));
    EXPECT_THAT(threadLines,
                ElementsAre(testing::AllOf(testing::StartsWith(L"Thread finishing (cancel: 1; errors: 1),"), inStop),
                            testing::AllOf(testing::StartsWith(L"Finish ("), inStop)));
}

TEST_F(Ipc, AHandlerMayPumpAndAnInnerOneDeleteTheServer) {
    // Each handler call nests in the one before: "outer" pumps "inner", then pumps "deleting",
    // which destroys the server while the first call is still on the stack. "dropped" is queued at
    // that moment and must vanish with the server, so the count ends at 3.
    Send(L"Tell", L"outer");
    int calls = 0;
    m_server->onOwnerRequest = [&] {
        ++calls;
        if (calls == 1) {
            Send(L"Tell", L"inner");
            PumpMessages();
            Send(L"Tell", L"deleting");
            Send(L"Tell", L"dropped");
            PumpMessages();
        } else if (calls == 3) {
            m_server.reset();
        }
    };
    EXPECT_TRUE(PumpUntil([&] { return !m_server; }));
    EXPECT_EQ(calls, 3);
}

TEST_F(Ipc, AnotherProcessExchangesPacketsAndItsSilenceDoesNotHoldUpTheStop) {
    const ChildProcess peer(InstallationFolder() / L"pipe_peer.exe", L"\"runtime test\"");
    // Both conditions are awaited because the peer's output and the handling of its second request
    // can come in either order.
    EXPECT_TRUE(PumpUntil([&] { return !peer.Output().empty() && m_server->handledByOwner.size() == 2; }));
    EXPECT_EQ(peer.Output(), "one 1 silent");
    EXPECT_THAT(m_server->handledByOwner, ElementsAre(L"one", L"two"));
    EXPECT_EQ(Send(L"Direct", L"beside the silent one"), L"beside the silent one");

    ASSERT_TRUE(m_client.AttachProcess(peer.Id()));
    // The peer still has its connection open and sends nothing, so the stop has to break off that
    // read rather than wait for the peer.
    m_server->ServerStop();
    m_client.StopProcess(10000);
    // After StopProcess the same client can attach again.
    EXPECT_TRUE(m_client.AttachProcess(peer.Id()));
}

TEST(IpcServer, OnlyThisUserMayUseThePipe) {
    const UniqueHandle pipe = NQIpcServer().CreateServerPipe(kPipe);
    // The pointer leads into the descriptor's memory, which is released with LocalFree. The
    // descriptor therefore has to live as long as the entry is read.
    ACL* acl = nullptr;
    UniqueResource<void*, ::LocalFree> descriptor;
    ::GetSecurityInfo(pipe.Get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, {}, {}, &acl, {}, descriptor.Put());
    // A missing list would let everyone in, and a second entry would name someone else, so there
    // must be exactly one.
    ASSERT_TRUE(acl && acl->AceCount == 1);
    void* entry = nullptr;
    ASSERT_TRUE(::GetAce(acl, 0, &entry));

    UniqueHandle token;
    // GetTokenInformation writes the user's SID behind the structure. The nine spare elements give
    // it room with the right alignment.
    TOKEN_USER user[10];
    DWORD size = 0;
    ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.Put()) &&
                ::GetTokenInformation(token.Get(), TokenUser, user, sizeof(user), &size));
    // The SID lies inside the entry itself, beginning at SidStart, so its address is what EqualSid
    // takes.
    EXPECT_TRUE(::EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart, user->User.Sid));
}

TEST(IpcServer, AStopBeforeAPassIsNotLost) {
    NQIpcServer server;
    ::SetEvent(server.GetServerStopEvent());
    // No client comes here, so a run that forgot the event set before it would wait on. It has to
    // notice the event and return false.
    EXPECT_FALSE(server.ServerRun(kPipe));
}

TEST(IpcServer, CanServeOneConnectionInlineUntilItCloses) {
    struct InlineServer : NQIpcServer {
        // Without connection threads, OnRequest runs on the thread that calls ServerRun, so the
        // counter needs no protection. The client has to use another thread, as ServerRun blocks
        // this one.
        [[nodiscard]] bool UseConnectionThreads() const override { return false; }
        void OnRequest(const NQIpcPacket&, NQIpcPacket&) override { ++requests; }
        int requests = 0;
    } server;
    const auto client = std::async(std::launch::async, [] {
        const UniqueHandle pipe = NQIpcClient(kPipe).Connect(10000, WhenBusy::Retry).pipe;
        NQByteBuffer reply;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(WritePipeMessage(pipe.Get(), NQIpcPacket().ToUtf8(), {}));
            EXPECT_TRUE(ReadPipeMessage(pipe.Get(), 100, reply, {}));
        }
    });
    // The run goes on for all three requests of the one connection and ends with true when the
    // client closes its pipe.
    EXPECT_TRUE(server.ServerRun(kPipe, NQIpcServer::Requests::UntilClosed));
    EXPECT_EQ(server.requests, 3);
}

TEST(IpcServer, GivesUpAfterElevenFailures) {
    ScriptedTools tools;
    Server server;
    // A pipe cannot be made under an empty name, so each pass of the server's thread fails. It
    // ends by itself after 11 errors, and "cancel: 0" in the log shows that nobody stopped it.
    EXPECT_FALSE(server.ServerStart(L""));
    EXPECT_TRUE(WaitUntil([&] { return !server.IsRunning(); }));
    EXPECT_THAT(LogOf(tools), Contains(L"NQIpcServerThreaded::Thread: Thread finishing (cancel: 0; errors: 11)"));
}

TEST(IpcClient, TellsABusyPipeFromAMissingOne) {
    const NQIpcClient client(kPipe);
    EXPECT_FALSE(client.Connect(20, WhenBusy::Retry).serverSeen);

    // There is one instance of the pipe and no server loop behind it. The first client occupies
    // it, so the second finds the name but no free end, which is what serverSeen tells apart from
    // a missing pipe.
    const UniqueHandle instance = NQIpcServer().CreateServerPipe(kPipe);
    const NQIpcClient::Connection first = client.Connect(0, WhenBusy::GiveUp);
    const NQIpcClient::Connection second = client.Connect(-1, WhenBusy::GiveUp);
    EXPECT_TRUE(first.pipe && first.serverSeen);
    EXPECT_TRUE(!second.pipe && second.serverSeen);
}

TEST(IpcClient, StopsWaitingWhenTheAttachedProcessHasEnded) {
    ChildProcess process(InstallationFolder() / L"pipe_peer.exe", L"nobody");
    NQIpcClient watcher(kPipe);
    NQIpcClient owner(kPipe);
    ASSERT_TRUE(watcher.AttachProcess(process.Id()) && owner.AttachProcess(process.Id()));
    owner.SetTerminateOnClose(true);
    // The peer is still running when the wait is over, so the owner terminates it, which gives the
    // exit code checked at the end.
    owner.StopProcess(20);
    // No server exists under this name, so no pipe could ever be obtained. The end of the attached
    // process is what lets the call return.
    EXPECT_FALSE(watcher.Connect(-1, WhenBusy::Retry).pipe);
    EXPECT_EQ(process.Wait(), 0xFFFFFFFF);
}

}  // namespace
