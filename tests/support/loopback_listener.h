#pragma once

#include <string>

#include "nq/win32.h"

// A socket that listens on a free port of 127.0.0.1, for servers of tests and benchmarks that answer in a way of
// their own. Closing it ends a pending accept.
class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = SOMAXCONN) {
        WSADATA version;
        ::WSAStartup(MAKEWORD(2, 2), &version);
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        m_listening = ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                      ::listen(m_socket, backlog) == 0 &&
                      ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        m_port = ::ntohs(address.sin_port);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener() {
        Close();
        ::WSACleanup();
    }

    [[nodiscard]] bool IsListening() const { return m_listening; }
    [[nodiscard]] SOCKET Socket() const { return m_socket; }
    [[nodiscard]] std::wstring AddressOf(std::wstring_view path) const {
        return L"http://127.0.0.1:" + std::to_wstring(m_port) + std::wstring(path);
    }

    void Close() {
        if (m_socket != INVALID_SOCKET)
            ::closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }

private:
    SOCKET m_socket = INVALID_SOCKET;
    bool m_listening = false;
    int m_port = 0;
};
