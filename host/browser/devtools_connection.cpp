/*
 * Talks to the browser engine in JSON messages over a WebSocket on this machine. Open upgrades an
 * HTTP request to the socket and starts a reader thread. Send and Call draw their message numbers
 * from one counter, and Call also leaves a promise under its number. The reader fulfils that
 * promise when the answer with the same number comes, and hands messages without a number to the
 * event handler. One lock guards the promises, another keeps writers apart.
 */
#include "browser/devtools_connection.h"

#include <chrono>

#include "browser/engine_process.h"

namespace {

constexpr std::chrono::seconds kCallTimeout{20};
constexpr DWORD kReadChunkBytes = 64 * 1024;
constexpr int kNoTimeout = 0;

}  // namespace

// Nothing here closes the socket, so the other end has to go first, or the join waits on.
DevToolsConnection::~DevToolsConnection() {
    if (m_reader.joinable())
        m_reader.join();
}

bool DevToolsConnection::Open(const DevToolsEndpoint& endpoint, EventHandler onEvent) {
    m_session.Reset(::WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0));
    // A page that stands still sends nothing for hours.
    ::WinHttpSetTimeouts(m_session.Get(), kNoTimeout, kNoTimeout, kNoTimeout, kNoTimeout);
    m_server.Reset(::WinHttpConnect(m_session.Get(), L"127.0.0.1", endpoint.port, 0));

    const UniqueInternet request(
        ::WinHttpOpenRequest(m_server.Get(), L"GET", endpoint.path.c_str(), nullptr, nullptr, nullptr, 0));
    if (!request || !::WinHttpSetOption(request.Get(), WINHTTP_OPTION_UPGRADE_TO_WEB_SOCKET, nullptr, 0) ||
        !::WinHttpSendRequest(request.Get(), nullptr, 0, nullptr, 0, 0, 0) ||
        !::WinHttpReceiveResponse(request.Get(), nullptr))
        return false;
    m_socket.Reset(::WinHttpWebSocketCompleteUpgrade(request.Get(), 0));
    if (!m_socket)
        return false;

    // Set before the thread starts, since the reader may call it at once.
    m_onEvent = std::move(onEvent);
    m_reader = std::thread([this] { ReadUntilClosed(); });
    return true;
}

bool DevToolsConnection::Send(const std::string& session, const char* method, Json params) {
    return Write(m_nextId++, session, method, std::move(params));
}

// The promise is stored before the message is written, because the answer may arrive before Write
// returns. Not for use in the event handler: that runs on the reader thread, which would then wait
// for an answer only it can read, until the 20 seconds are over.
std::optional<Json> DevToolsConnection::Call(const std::string& session, const char* method, Json params) {
    const int id = m_nextId++;
    std::unique_lock lock(m_callsLock);
    auto result = m_calls[id].get_future();
    lock.unlock();

    const bool answered =
        Write(id, session, method, std::move(params)) && result.wait_for(kCallTimeout) == std::future_status::ready;

    // Dispatch has already removed an answered call, so the erase matters after a timeout or a
    // failed write: a late answer then finds no entry and is dropped.
    lock.lock();
    m_calls.erase(id);
    return answered ? result.get() : std::nullopt;
}

bool DevToolsConnection::Write(int id, const std::string& session, const char* method, Json params) {
    Json message{{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (!session.empty())
        message["sessionId"] = session;
    // Replaces invalid UTF-8 in a string, where the default would throw.
    std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);

    const std::lock_guard lock(m_writeLock);
    return ::WinHttpWebSocketSend(m_socket.Get(), WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE, text.data(),
                                  static_cast<DWORD>(text.size())) == ERROR_SUCCESS;
}

// Joins fragments until one is marked as the message's last. A message of 150,000 bytes takes at
// least three receives of 65,536 bytes or fewer. A close or a binary message gives nullopt, which
// ends the reader.
std::optional<std::string> DevToolsConnection::ReadMessage() const {
    std::string message;
    auto type = WINHTTP_WEB_SOCKET_UTF8_FRAGMENT_BUFFER_TYPE;
    while (type == WINHTTP_WEB_SOCKET_UTF8_FRAGMENT_BUFFER_TYPE) {
        char chunk[kReadChunkBytes];
        DWORD count = 0;
        if (::WinHttpWebSocketReceive(m_socket.Get(), chunk, sizeof(chunk), &count, &type) != ERROR_SUCCESS)
            return std::nullopt;
        message.append(chunk, count);
    }
    if (type != WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE)
        return std::nullopt;
    return message;
}

void DevToolsConnection::ReadUntilClosed() {
    while (const std::optional<std::string> text = ReadMessage()) {
        try {
            Dispatch(Json::parse(*text));
        } catch (const Json::exception&) {
            // One message of an unexpected shape is no reason to lose the others.
        }
    }

    // Wakes the callers still waiting, with no result, rather than leaving them to their timeout.
    const std::lock_guard lock(m_callsLock);
    for (auto& [id, call] : std::exchange(m_calls, {}))
        call.set_value(std::nullopt);
    ::SetEvent(m_closed.Get());
}

void DevToolsConnection::Dispatch(Json message) {
    if (!message.contains("id")) {
        m_onEvent(message.value("sessionId", ""), message.at("method"), message.at("params"));
        return;
    }
    const std::lock_guard lock(m_callsLock);
    // Answers to Send find no entry and are ignored. An answer without a result, such as an error,
    // becomes nullopt.
    if (auto call = m_calls.extract(message["id"].get<int>()))
        call.mapped().set_value(message.contains("result") ? std::optional<Json>(message["result"]) : std::nullopt);
}
