#pragma once

#include <string>

#include "nq/win32.h"

// A server on this machine that takes every connection and never answers.
class SilentServer {
public:
    SilentServer() {
        WSADATA version;
        ::WSAStartup(MAKEWORD(2, 2), &version);
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(m_listener, SOMAXCONN);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ::ntohs(address.sin_port);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer() {
        ::closesocket(m_listener);
        ::WSACleanup();
    }

    [[nodiscard]] std::wstring AddressOf(const wchar_t* path) const {
        return L"http://127.0.0.1:" + std::to_wstring(m_port) + path;
    }

private:
    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
};
