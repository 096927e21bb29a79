#include "runtime/ipc/pipe_io.h"

#include "core/convert/format.h"
#include "runtime/thread/event.h"

namespace {

class OverlappedOperation {
public:
    explicit OverlappedOperation(HANDLE pipe) : m_pipe(pipe) { m_record.hEvent = m_event.Get(); }

    [[nodiscard]] OVERLAPPED* GetRecord() { return &m_record; }
    [[nodiscard]] DWORD GetByteCount() const { return m_byteCount; }

    // Takes the result of the call that began the operation, and answers the operation's error code.
    DWORD Finish(BOOL completedAtOnce, const NQPipeWait& wait) {
        if (!completedAtOnce) {
            if (const DWORD error = ::GetLastError(); error != ERROR_IO_PENDING)
                return error;
            const HANDLE handles[] = {m_event.Get(), wait.stopEvent};
            if (::WaitForMultipleObjects(wait.stopEvent ? 2 : 1, handles, FALSE, wait.timeoutMs) != WAIT_OBJECT_0) {
                CancelPendingIo(m_pipe, m_record);
                return ERROR_OPERATION_ABORTED;
            }
        }
        return ::GetOverlappedResult(m_pipe, &m_record, &m_byteCount, FALSE) ? ERROR_SUCCESS : ::GetLastError();
    }

private:
    HANDLE m_pipe;
    UniqueHandle m_event = CreateManualResetEvent();
    OVERLAPPED m_record{};
    DWORD m_byteCount = 0;
};

}  // namespace

NQString GetPipePath(const NQString& pipeName) {
    return NQFormat(LR"(\\.\pipe\%s)", pipeName);
}

NQConnectResult s_ConnectNamedPipe(HANDLE pipe, const NQPipeWait& wait) {
    OverlappedOperation connect(pipe);
    switch (connect.Finish(::ConnectNamedPipe(pipe, connect.GetRecord()), wait)) {
    case ERROR_SUCCESS:
    case ERROR_PIPE_CONNECTED:  // The client came before the call.
        return NQConnectResult::Connected;
    case ERROR_NO_DATA:
        return NQConnectResult::ClientLeft;
    default:
        return NQConnectResult::Failed;
    }
}

bool ReadPipeMessage(HANDLE pipe, int32_t maxBytes, NQByteBuffer& message, const NQPipeWait& wait) {
    message.SetSize(0);
    uint8_t* room = message.Reserve(maxBytes);
    if (!room)
        return false;
    OverlappedOperation read(pipe);
    const DWORD error = read.Finish(::ReadFile(pipe, room, maxBytes, nullptr, read.GetRecord()), wait);
    message.SetSize(error == ERROR_SUCCESS ? read.GetByteCount() : 0);
    return !message.IsEmpty();
}

bool WritePipeMessage(HANDLE pipe, const NQByteBuffer& message, const NQPipeWait& wait) {
    const auto size = static_cast<DWORD>(message.GetSize());
    OverlappedOperation write(pipe);
    const DWORD error = write.Finish(::WriteFile(pipe, message.GetData(), size, nullptr, write.GetRecord()), wait);
    return error == ERROR_SUCCESS && write.GetByteCount() == size;
}

bool CancelPendingIo(HANDLE handle, OVERLAPPED& record) {
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return true;
    DWORD byteCount = 0;
    return ::CancelIo(handle) && ::GetOverlappedResult(handle, &record, &byteCount, TRUE);
}
