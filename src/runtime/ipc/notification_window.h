#pragma once

#include <deque>
#include <memory>

#include "runtime/ipc/packet.h"
#include "runtime/thread/cmd_target.h"

class NQIpcServer;

// Carries requests from a server's connection threads to the thread that made it. A handler may pump messages, and may
// delete this object once the connection threads are gone.
class NQIpcServerNotificationWindow final : public NQCmdTarget {
public:
    explicit NQIpcServerNotificationWindow(NQIpcServer& server) : m_server(server) {}

    // Answers the handler's reply. That is empty when the server stops first, or when the owner thread has not taken
    // the request within the time-out. With a time-out of 0 nothing is waited for, and the reply is the result 1.
    [[nodiscard]] NQByteBuffer QueueRequest(const NQIpcPacket& request, DWORD timeoutMs);

protected:
    bool OnCommand(const NQCmd& command) override;

private:
    struct CMessage;

    [[nodiscard]] std::shared_ptr<CMessage> TakeMessage();
    [[nodiscard]] bool WaitUnlessStopped(HANDLE event, DWORD timeoutMs) const;

    NQIpcServer& m_server;
    NQCriticalSection m_messagesLock;
    std::deque<std::shared_ptr<CMessage>> m_messages;  // Shared with their waiters, for either side may leave first.
};
