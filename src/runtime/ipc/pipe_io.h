// Overlapped operations on one end of a message pipe. Each returns only when its I/O has ended or been cancelled.
#pragma once

#include <cstdint>

#include "core/convert/byte_buffer.h"
#include "core/text/nq_string.h"
#include "nq/win32.h"

constexpr DWORD kLongestPipeWaitMs = INT32_MAX;

// What ends the wait for an operation that does not complete.
struct NQPipeWait {
    DWORD timeoutMs = kLongestPipeWaitMs;
    HANDLE stopEvent = nullptr;
};

enum class NQConnectResult { Connected, ClientLeft, Failed };

[[nodiscard]] NQString GetPipePath(const NQString& pipeName);

// Waits for a client on one instance.
[[nodiscard]] NQConnectResult s_ConnectNamedPipe(HANDLE pipe, const NQPipeWait& wait);
// Fails, with `message` empty, for an empty message and for one longer than `maxBytes`.
[[nodiscard]] bool ReadPipeMessage(HANDLE pipe, int32_t maxBytes, NQByteBuffer& message, const NQPipeWait& wait);
bool WritePipeMessage(HANDLE pipe, const NQByteBuffer& message, const NQPipeWait& wait);

// Cancels the calling thread's I/O on the handle and waits for the record. True when the operation completed after all.
bool CancelPendingIo(HANDLE handle, OVERLAPPED& record);
