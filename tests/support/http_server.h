#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/unique_handle.h"

// A web server on a free port of this machine, which gives prepared replies and 404 to everything else.
class HttpServer {
public:
    enum class Then { Close, Stall };

    HttpServer();
    ~HttpServer();

    // A whole reply with a Content-Length. Each of `headers` ends in CR LF.
    [[nodiscard]] static std::string Reply(std::string_view body, std::string_view headers = "", int status = 200);

    // Answers requests for the path with exactly these bytes. Returns the address.
    std::wstring Serve(const std::string& path, std::string reply, Then then = Then::Close);
    [[nodiscard]] std::wstring AddressOf(std::string_view path) const;
    // With headers and body, in the order of their arrival.
    [[nodiscard]] std::vector<std::string> Requests() const;

private:
    using UniqueSocket = UniqueResource<SOCKET, ::closesocket>;

    void Run();
    void Answer(UniqueSocket client);

    UniqueSocket m_listener;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::map<std::string, std::pair<std::string, Then>> m_replies;
    std::vector<std::string> m_requests;
    std::vector<UniqueSocket> m_stalled;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};
