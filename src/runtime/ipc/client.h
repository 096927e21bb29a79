#pragma once

#include <cstdint>

#include "base/unique_handle.h"
#include "runtime/ipc/packet.h"

// Sends requests to a pipe server, each on a connection of its own. Every call blocks, and pumps no messages.
class NQIpcClient {
public:
    enum class WhenBusy : bool { GiveUp, Retry };

    struct Connection {
        UniqueHandle pipe;        // Overlapped, in message mode; none after a failure.
        bool serverSeen = false;  // The pipe exists, though it may have been busy.
    };

    // The name is the part after \\.\pipe\ in the pipe's path.
    explicit NQIpcClient(const NQString& pipeName) : m_pipeName(pipeName) {}
    virtual ~NQIpcClient();

    // While the client is disabled, every exchange fails at once.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool IsEnabled() const { return m_enabled; }

    // Waits for the pipe to appear (a negative time-out: for ever), but not beyond the end of an attached process.
    [[nodiscard]] Connection Connect(int32_t timeoutMs, WhenBusy whenBusy) const;
    bool Transact(const NQByteBuffer& request, NQByteBuffer& reply) const;

    // Whether the reply's "Result" is a number other than 0.
    bool SendPacket(const NQIpcPacket& request) const;
    // These answer the reply's "Result"; empty on failure.
    NQString SendCommand(const NQString& command) const;
    NQString SendCommandWithValue(const NQString& command, const wchar_t* name, const NQString& value) const;
    NQString SendCommandWithValues(const NQString& command, const wchar_t* name1, const NQString& value1,
                                   const wchar_t* name2, const NQString& value2) const;

    // Watches the server's process, and answers whether it runs.
    bool AttachProcess(DWORD processId);
    // False too when none is attached.
    [[nodiscard]] bool IsProcessRunning() const;
    // For the process that is attached now: end it when the client lets go of it.
    void SetTerminateOnClose(bool terminate) { m_terminateOnClose = terminate; }
    // Lets go of the process. One that is to be terminated first gets the time-out to end by itself, while the messages
    // of `window` are dispatched.
    void StopProcess(int32_t timeoutMs, HWND window = nullptr);

private:
    [[nodiscard]] NQString Exchange(const NQIpcPacket& request) const;
    void WaitForProcess(int32_t timeoutMs, HWND window) const;
    void ReleaseProcess();

    bool m_enabled = true;
    NQString m_pipeName;
    UniqueHandle m_process;
    bool m_terminateOnClose = false;
};
