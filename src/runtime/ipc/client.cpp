#include "runtime/ipc/client.h"

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "runtime/app/tools.h"
#include "runtime/ipc/pipe_io.h"
#include "runtime/thread/timer.h"

namespace {

constexpr DWORD kPollMs = 5;
constexpr int32_t kConnectTimeoutMs = 1000;
constexpr UINT kTerminatedExitCode = 0xFFFFFFFF;

NQIpcPacket MakeRequest(const NQString& command) {
    NQIpcPacket request;
    request.SetString(NQIpcPacket::kCommand, command);
    return request;
}

}  // namespace

NQIpcClient::~NQIpcClient() {
    ReleaseProcess();
}

NQIpcClient::Connection NQIpcClient::Connect(int32_t timeoutMs, WhenBusy whenBusy) const {
    const NQString path = GetPipePath(m_pipeName);
    Connection connection;
    for (NQTimer timer;; ::Sleep(kPollMs)) {
        const HANDLE pipe =
            ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        const DWORD error = ::GetLastError();
        connection.pipe.Reset(pipe);
        connection.serverSeen |= connection.pipe || error == ERROR_PIPE_BUSY;
        if (connection.pipe)
            break;

        const bool mayCome = error == ERROR_FILE_NOT_FOUND || (error == ERROR_PIPE_BUSY && whenBusy == WhenBusy::Retry);
        const bool timedOut = timeoutMs >= 0 && timer.ElapsedMilliseconds() > timeoutMs;
        if (!mayCome || timedOut || (m_process && !IsProcessRunning()))
            return connection;
    }

    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!::SetNamedPipeHandleState(connection.pipe.Get(), &mode, nullptr, nullptr))
        connection.pipe.Reset();
    return connection;
}

bool NQIpcClient::Transact(const NQByteBuffer& request, NQByteBuffer& reply) const {
    reply.SetSize(0);
    if (!m_enabled)
        return false;
    const UniqueHandle pipe = Connect(kConnectTimeoutMs, WhenBusy::Retry).pipe;
    return pipe && WritePipeMessage(pipe.Get(), request, {}) &&
           ReadPipeMessage(pipe.Get(), NQIpcPacket::kMaxBytes, reply, {});
}

NQString NQIpcClient::Exchange(const NQIpcPacket& request) const {
    NQByteBuffer bytes;
    NQIpcPacket reply;
    if (!Transact(request.ToUtf8(), bytes) || !reply.FromUtf8(bytes))
        return {};
    return reply.GetString(NQIpcPacket::kResult);
}

bool NQIpcClient::SendPacket(const NQIpcPacket& request) const {
    return NQTextToInt(Exchange(request)) != 0;
}

NQString NQIpcClient::SendCommand(const NQString& command) const {
    return Exchange(MakeRequest(command));
}

NQString NQIpcClient::SendCommandWithValue(const NQString& command, const wchar_t* name, const NQString& value) const {
    NQIpcPacket request = MakeRequest(command);
    request.SetString(name, value);
    return Exchange(request);
}

NQString NQIpcClient::SendCommandWithValues(const NQString& command, const wchar_t* name1, const NQString& value1,
                                            const wchar_t* name2, const NQString& value2) const {
    NQIpcPacket request = MakeRequest(command);
    request.SetString(name1, value1);
    request.SetString(name2, value2);
    return Exchange(request);
}

bool NQIpcClient::AttachProcess(DWORD processId) {
    ReleaseProcess();
    m_terminateOnClose = false;
    m_process.Reset(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    return IsProcessRunning();
}

bool NQIpcClient::IsProcessRunning() const {
    DWORD exitCode = 0;
    return m_process && ::GetExitCodeProcess(m_process.Get(), &exitCode) && exitCode == STILL_ACTIVE;
}

void NQIpcClient::StopProcess(int32_t timeoutMs, HWND window) {
    if (m_process && m_terminateOnClose && timeoutMs > 0)
        WaitForProcess(timeoutMs, window);
    ReleaseProcess();
}

void NQIpcClient::WaitForProcess(int32_t timeoutMs, HWND window) const {
    NQTimer timer;
    while (IsProcessRunning() && timer.ElapsedMilliseconds() < timeoutMs) {
        if (window)
            DispatchPendingMessages(window);
        ::Sleep(kPollMs);
    }
    ::OutputDebugStringW(NQFormat(L"IPC Process stopped after %.2f\r\n", timer.ElapsedMilliseconds()));
}

void NQIpcClient::ReleaseProcess() {
    if (m_terminateOnClose && IsProcessRunning()) {
        // The held handle may only watch the process, but it keeps the id from passing to another.
        const UniqueHandle process(::OpenProcess(PROCESS_TERMINATE, FALSE, ::GetProcessId(m_process.Get())));
        ::TerminateProcess(process.Get(), kTerminatedExitCode);
    }
    m_process.Reset();
}
