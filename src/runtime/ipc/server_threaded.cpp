#include "runtime/app/log.h"
#include "runtime/ipc/notification_window.h"
#include "runtime/ipc/pipe_io.h"
#include "runtime/ipc/server.h"

namespace {

constexpr int32_t kMostFailedPasses = 10;  // In a row; one more ends the server.
constexpr DWORD kRetryDelayMs = 100;

}  // namespace

NQIpcServerThreaded::NQIpcServerThreaded() = default;

// No thread may outlive the members that it uses, even when the owner has not stopped the server.
NQIpcServerThreaded::~NQIpcServerThreaded() {
    SetStopFlag(true);
    ::SetEvent(GetServerStopEvent());
    Stop();
    DeleteConnectionThreads();
}

bool NQIpcServerThreaded::ServerStart(const NQString& pipeName) {
    if (GetStartCount() > 0)
        return false;
    if (!m_notificationWindow)
        m_notificationWindow = std::make_unique<NQIpcServerNotificationWindow>(*this);
    m_pipeName = pipeName;
    ::ResetEvent(GetServerStopEvent());

    Start();
    while (GetState() == State::NotListening && IsRunning())
        ::Sleep(1);
    return GetState() == State::Listening;
}

bool NQIpcServerThreaded::Run() {
    const NQTimedLogScope scope("NQIpcServerThreaded::Thread");
    scope.Log("Starting server loop for: %s", m_pipeName);

    int32_t failedPasses = 0;
    while (!IsStopRequested()) {
        if (ServerRun(m_pipeName))
            failedPasses = 0;
        else if (++failedPasses > kMostFailedPasses)
            break;
        else
            WaitForStop(kRetryDelayMs);
    }
    scope.Log("Thread finishing (cancel: %d; errors: %d)", IsStopRequested(), failedPasses);
    return true;
}

NQByteBuffer NQIpcServerThreaded::ProcessRequest(const NQByteBuffer& request) {
    NQIpcPacket packet;
    if (!packet.FromUtf8(request))
        return {};
    if (IsSynchronous(packet))
        return m_notificationWindow->QueueRequest(packet, kLongestPipeWaitMs);
    if (IsAsynchronous(packet))
        return m_notificationWindow->QueueRequest(packet, 0);
    return Answer(packet);
}

void NQIpcServerThreaded::ServerStop() {
    const NQTimedLogScope scope("NQIpcServerThreaded::ServerStop");
    scope.Log("Canceling thread");
    SetStopFlag(true);
    scope.Log("Canceling pending run");
    ::SetEvent(GetServerStopEvent());
    scope.Log("Stopping thread");
    Stop();
    scope.Log("Canceling response threads");
    CancelConnectionThreads();
    scope.Log("Deleting response threads");
    DeleteConnectionThreads();
    scope.Log("Closing notification window");
    m_notificationWindow.reset();
}
