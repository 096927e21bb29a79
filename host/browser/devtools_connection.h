#pragma once

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "base/unique_handle.h"

#include <winhttp.h>

struct DevToolsEndpoint;

using Json = nlohmann::json;

// The WebSocket over which an engine is driven. A session names one of its pages; the empty session is the engine.
class DevToolsConnection {
public:
    // Runs on the connection's own thread, and so must not use Call. It may let a malformed event throw.
    using EventHandler = std::function<void(const std::string& session, const std::string& event, const Json& params)>;

    // Waits until the engine has closed its end.
    ~DevToolsConnection();

    bool Open(const DevToolsEndpoint& endpoint, EventHandler onEvent);
    // Signalled once the engine is gone.
    [[nodiscard]] HANDLE GetClosedEvent() const { return m_closed.Get(); }

    // Does not wait for the outcome.
    bool Send(const std::string& session, const char* method, Json params = Json::object());
    // The method's result; nothing when it fails or takes too long.
    std::optional<Json> Call(const std::string& session, const char* method, Json params = Json::object());

private:
    using UniqueInternet = UniqueResource<HINTERNET, ::WinHttpCloseHandle>;

    bool Write(int id, const std::string& session, const char* method, Json params);
    [[nodiscard]] std::optional<std::string> ReadMessage() const;
    void ReadUntilClosed();
    void Dispatch(Json message);

    UniqueInternet m_session;
    UniqueInternet m_server;
    UniqueInternet m_socket;
    UniqueHandle m_closed{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    EventHandler m_onEvent;
    std::thread m_reader;

    std::atomic<int> m_nextId = 1;
    std::mutex m_writeLock;
    std::mutex m_callsLock;
    std::map<int, std::promise<std::optional<Json>>> m_calls;  // By message id, while a caller waits.
};
