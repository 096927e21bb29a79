#include "support/http_server.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kEndOfHeaders = "\r\n\r\n";

bool IsWholeRequest(const std::string& request) {
    constexpr std::string_view kLengthHeader = "Content-Length:";
    const size_t headersEnd = request.find(kEndOfHeaders);
    const size_t length = request.find(kLengthHeader);
    const size_t bodyBytes = length < headersEnd ? std::atoi(&request[length + kLengthHeader.size()]) : 0;
    return headersEnd != request.npos && request.size() >= headersEnd + kEndOfHeaders.size() + bodyBytes;
}

bool BecomesReadable(SOCKET socket) {
    constexpr int kPollIntervalMs = 20;
    WSAPOLLFD poll{socket, POLLRDNORM, 0};
    return ::WSAPoll(&poll, 1, kPollIntervalMs) > 0;
}

}  // namespace

HttpServer::HttpServer() {
    WSADATA version;
    ::WSAStartup(MAKEWORD(2, 2), &version);
    m_listener.Reset(::socket(AF_INET, SOCK_STREAM, 0));

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    EXPECT_EQ(::bind(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), size), 0);
    ::listen(m_listener.Get(), SOMAXCONN);
    ::getsockname(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ::ntohs(address.sin_port);
    m_thread = std::thread(&HttpServer::Run, this);
}

HttpServer::~HttpServer() {
    m_stopping = true;
    m_thread.join();
    m_stalled.clear();
    m_listener.Reset();
    ::WSACleanup();
}

std::string HttpServer::Reply(std::string_view body, std::string_view headers, int status) {
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nConnection: close\r\n" + std::string(headers) +
           "Content-Length: " + std::to_string(body.size()) + std::string(kEndOfHeaders) + std::string(body);
}

std::wstring HttpServer::Serve(const std::string& path, std::string reply, Then then) {
    const std::lock_guard lock(m_lock);
    m_replies[path] = {std::move(reply), then};
    return AddressOf(path);
}

std::wstring HttpServer::AddressOf(std::string_view path) const {
    return L"http://127.0.0.1:" + std::to_wstring(m_port) + std::wstring(path.begin(), path.end());
}

std::vector<std::string> HttpServer::Requests() const {
    const std::lock_guard lock(m_lock);
    return m_requests;
}

void HttpServer::Run() {
    while (!m_stopping) {
        if (BecomesReadable(m_listener.Get()))
            Answer(UniqueSocket(::accept(m_listener.Get(), nullptr, nullptr)));
    }
}

void HttpServer::Answer(UniqueSocket client) {
    std::string request;
    while (!m_stopping && !IsWholeRequest(request)) {
        if (!BecomesReadable(client.Get()))
            continue;
        char piece[4096];
        const int received = ::recv(client.Get(), piece, sizeof(piece), 0);
        if (received <= 0)
            return;
        request.append(piece, received);
    }

    const size_t pathStart = request.find(' ') + 1;
    std::pair answer{Reply("", "", 404), Then::Close};
    {
        const std::lock_guard lock(m_lock);
        m_requests.push_back(request);
        const auto prepared = m_replies.find(request.substr(pathStart, request.find(' ', pathStart) - pathStart));
        if (prepared != m_replies.end())
            answer = prepared->second;
    }
    const auto& [reply, then] = answer;
    ::send(client.Get(), reply.data(), static_cast<int>(reply.size()), 0);
    if (then == Then::Stall)
        m_stalled.push_back(std::move(client));
}
