#include "runtime/ipc/notification_window.h"

#include "base/scope_guard.h"
#include "runtime/ipc/server.h"
#include "runtime/thread/event.h"

namespace {

constexpr uint32_t kRequestCommand = 1025;
constexpr int64_t kRequestMark = 0x3F210C32;

}  // namespace

struct NQIpcServerNotificationWindow::CMessage {
    explicit CMessage(const NQIpcPacket& packet) : request(packet) {}

    const NQIpcPacket request;
    NQByteBuffer reply;  // The waiter's once `done` is set.
    const UniqueHandle taken = CreateManualResetEvent();
    const UniqueHandle done = CreateManualResetEvent();
};

NQByteBuffer NQIpcServerNotificationWindow::QueueRequest(const NQIpcPacket& request, DWORD timeoutMs) {
    const auto message = std::make_shared<CMessage>(request);
    {
        NQCriticalSectionLock lock(m_messagesLock);
        m_messages.push_back(message);
    }
    Post(kRequestCommand, kRequestMark);

    if (timeoutMs == 0) {
        NQIpcPacket accepted;
        accepted.SetInt(NQIpcPacket::kResult, 1);
        return accepted.ToUtf8();
    }
    if (!WaitUnlessStopped(message->taken.Get(), timeoutMs) || !WaitUnlessStopped(message->done.Get(), INFINITE))
        return {};
    return std::move(message->reply);
}

bool NQIpcServerNotificationWindow::WaitUnlessStopped(HANDLE event, DWORD timeoutMs) const {
    const HANDLE handles[] = {event, m_server.GetServerStopEvent()};
    return ::WaitForMultipleObjects(std::size(handles), handles, FALSE, timeoutMs) == WAIT_OBJECT_0;
}

// Takes every request that waits, so a later command often finds none.
bool NQIpcServerNotificationWindow::OnCommand(const NQCmd& command) {
    if (command.id != kRequestCommand || command.a != kRequestMark)
        return false;

    const NQDeleteProbe probe(this);
    while (const std::shared_ptr<CMessage> message = TakeMessage()) {
        ::SetEvent(message->taken.Get());
        ScopeGuard releaseWaiter([&] { ::SetEvent(message->done.Get()); });
        NQIpcPacket reply;
        m_server.OnRequest(message->request, reply);
        if (probe.IsDeleted())
            break;
        message->reply = reply.ToUtf8();
    }
    return true;
}

std::shared_ptr<NQIpcServerNotificationWindow::CMessage> NQIpcServerNotificationWindow::TakeMessage() {
    NQCriticalSectionLock lock(m_messagesLock);
    if (m_messages.empty())
        return nullptr;
    std::shared_ptr<CMessage> message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}
