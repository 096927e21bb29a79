#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/unique_handle.h"

#include <winhttp.h>

// One HTTP request whose calls block, and which another thread can cancel. Certificates are verified, and a redirection
// from https to http is refused.
class HttpRequest {
public:
    struct Parameters {
        std::wstring address;
        std::wstring verb;     // Empty: GET, or POST when there is a body.
        std::wstring headers;  // Lines joined by CR LF.
        std::string body;
        uint32_t timeoutMs = 30'000;  // For each step, not for the whole transfer.
    };

    HttpRequest();

    // Sends the request and waits for the reply's headers. True for any status.
    [[nodiscard]] bool Send(const Parameters& parameters);
    // The next piece of the body, valid until the next call; empty at the end. False on failure.
    [[nodiscard]] bool Receive(std::span<const uint8_t>& piece);
    // Makes the call in progress and all later ones fail.
    void Cancel();

    // `query` is one of WinHTTP's WINHTTP_QUERY_ values. Empty when the reply has no such header.
    [[nodiscard]] std::wstring GetHeader(DWORD query) const;
    // After all redirections. Only once Send has succeeded.
    [[nodiscard]] std::wstring GetFinalAddress() const;

private:
    using UniqueInternet = UniqueResource<HINTERNET, ::WinHttpCloseHandle>;
    struct Operation;

    static void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* info, DWORD length);
    [[nodiscard]] bool CreateHandles(const Parameters& parameters);
    [[nodiscard]] bool AwaitCompletion() const;

    std::shared_ptr<Operation> m_operation;
    UniqueHandle m_cancelled;
    DWORD m_timeoutMs = INFINITE;
    UniqueInternet m_session;
    UniqueInternet m_connection;
    UniqueInternet m_request;
};
