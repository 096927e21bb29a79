#include "runtime/ipc/server.h"

#include "runtime/ipc/pipe_io.h"
#include "runtime/ipc/pipe_security.h"
#include "runtime/thread/event.h"

class NQIpcServerConnectionThread final : public NQThread {
public:
    NQIpcServerConnectionThread(NQIpcServer& server, UniqueHandle pipe, NQIpcServer::Requests requests)
        : m_server(server), m_pipe(std::move(pipe)), m_requests(requests) {}
    ~NQIpcServerConnectionThread() override { Stop(); }

protected:
    bool Run() override {
        m_server.ProcessConnection(std::move(m_pipe), m_requests);
        return true;
    }

private:
    NQIpcServer& m_server;
    UniqueHandle m_pipe;
    NQIpcServer::Requests m_requests;
};

NQIpcServer::NQIpcServer() : m_serverStopEvent(CreateManualResetEvent()) {}

NQIpcServer::~NQIpcServer() = default;

UniqueHandle NQIpcServer::CreateServerPipe(const NQString& pipeName) const {
    NQUserOnlySecurity security;
    if (!security.Get())
        return {};
    return UniqueHandle(::CreateNamedPipeW(GetPipePath(pipeName), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                           PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                           PIPE_UNLIMITED_INSTANCES, GetOutBufferSize(), GetInBufferSize(), 0,
                                           security.Get()));
}

bool NQIpcServer::ServerRun(const NQString& pipeName, Requests requests) {
    UniqueHandle pipe = CreateServerPipe(pipeName);
    m_state = pipe ? State::Listening : State::Failed;
    if (!pipe)
        return false;

    const NQConnectResult result = s_ConnectNamedPipe(pipe.Get(), {.stopEvent = GetServerStopEvent()});
    if (result != NQConnectResult::Connected)
        return result == NQConnectResult::ClientLeft && !IsSignalled(GetServerStopEvent());

    if (UseConnectionThreads())
        StartConnectionThread(std::move(pipe), requests);
    else
        ProcessConnection(std::move(pipe), requests);
    return true;
}

void NQIpcServer::StartConnectionThread(UniqueHandle pipe, Requests requests) {
    std::erase_if(m_connectionThreads, [](const auto& thread) { return !thread->IsRunning(); });
    auto thread = std::make_unique<NQIpcServerConnectionThread>(*this, std::move(pipe), requests);
    if (thread->Start())
        m_connectionThreads.push_back(std::move(thread));
}

// The instance is only closed, which leaves the reply readable. Disconnecting would discard it, and flushing first
// would wait without limit for a client that does not read.
void NQIpcServer::ProcessConnection(UniqueHandle pipe, Requests requests) {
    const NQPipeWait untilStopped{INFINITE, GetServerStopEvent()};
    NQByteBuffer request;
    while (ReadPipeMessage(pipe.Get(), GetInBufferSize(), request, untilStopped)) {
        if (const NQByteBuffer reply = ProcessRequest(request); !reply.IsEmpty())
            WritePipeMessage(pipe.Get(), reply, untilStopped);
        if (requests == Requests::OnePerConnection || IsSignalled(GetServerStopEvent()))
            break;
    }
}

NQByteBuffer NQIpcServer::ProcessRequest(const NQByteBuffer& request) {
    NQIpcPacket packet;
    return packet.FromUtf8(request) ? Answer(packet) : NQByteBuffer();
}

NQByteBuffer NQIpcServer::Answer(const NQIpcPacket& request) {
    NQIpcPacket reply;
    OnRequest(request, reply);
    return reply.ToUtf8();
}

void NQIpcServer::CancelConnectionThreads() {
    for (const auto& thread : m_connectionThreads)
        thread->SetStopFlag(true);
}

void NQIpcServer::DeleteConnectionThreads() {
    m_connectionThreads.clear();
}
