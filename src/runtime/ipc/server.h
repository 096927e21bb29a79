#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/unique_handle.h"
#include "runtime/ipc/packet.h"
#include "runtime/thread/thread.h"

class NQIpcServerConnectionThread;
class NQIpcServerNotificationWindow;

// Answers each request packet that arrives on a named pipe with one reply packet. Only this user can connect.
class NQIpcServer {
public:
    enum class Requests : bool { OnePerConnection, UntilClosed };

    NQIpcServer();
    virtual ~NQIpcServer();

    // One pass: makes a pipe instance and waits for its client. False on failure and once the server is stopping.
    bool ServerRun(const NQString& pipeName, Requests requests = Requests::OnePerConnection);
    [[nodiscard]] UniqueHandle CreateServerPipe(const NQString& pipeName) const;
    void ProcessConnection(UniqueHandle pipe, Requests requests);

    // One message for another. An empty reply is not sent, which fails the client's read.
    [[nodiscard]] virtual NQByteBuffer ProcessRequest(const NQByteBuffer& request);
    virtual void OnRequest(const NQIpcPacket& /*request*/, NQIpcPacket& /*reply*/) {}

    // Set when the server is to stop. It ends every wait of the server and of its connections.
    [[nodiscard]] HANDLE GetServerStopEvent() const { return m_serverStopEvent.Get(); }

protected:
    enum class State { NotListening, Failed, Listening };

    // Without them a connection is served to its end before the next is accepted.
    [[nodiscard]] virtual bool UseConnectionThreads() const { return true; }
    [[nodiscard]] virtual int32_t GetOutBufferSize() const { return NQIpcPacket::kMaxBytes; }
    [[nodiscard]] virtual int32_t GetInBufferSize() const { return NQIpcPacket::kMaxBytes; }

    // The encoded reply of OnRequest.
    [[nodiscard]] NQByteBuffer Answer(const NQIpcPacket& request);
    [[nodiscard]] State GetState() const { return m_state; }
    // Not while a pass runs.
    void CancelConnectionThreads();
    void DeleteConnectionThreads();

private:
    void StartConnectionThread(UniqueHandle pipe, Requests requests);

    UniqueHandle m_serverStopEvent;
    std::vector<std::unique_ptr<NQIpcServerConnectionThread>> m_connectionThreads;
    std::atomic<State> m_state = State::NotListening;
};

// A server on a thread of its own, which can hand requests to its owner: the thread that started it. The owner calls
// ServerStop before a subclass's members are gone.
class NQIpcServerThreaded : public NQIpcServer, public NQThread {
public:
    NQIpcServerThreaded();
    ~NQIpcServerThreaded() override;

    // Whether the pipe exists. A server starts once.
    bool ServerStart(const NQString& pipeName);
    // May be called from a handler on the owner thread.
    void ServerStop();

    [[nodiscard]] NQByteBuffer ProcessRequest(const NQByteBuffer& request) override;

protected:
    // Where OnRequest runs. A synchronous request waits for the owner thread's reply. An asynchronous one is answered
    // with the result 1 at once and handled there later. Any other is handled on its connection's thread.
    [[nodiscard]] virtual bool IsSynchronous(const NQIpcPacket& /*request*/) const { return false; }
    [[nodiscard]] virtual bool IsAsynchronous(const NQIpcPacket& /*request*/) const { return false; }

    bool Run() override;

private:
    NQString m_pipeName;
    std::unique_ptr<NQIpcServerNotificationWindow> m_notificationWindow;
};
