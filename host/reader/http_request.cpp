#include "reader/http_request.h"

#include <shlwapi.h>

#include <algorithm>
#include <array>
#include <atomic>

// What WinHTTP's threads touch. They may go on doing so after a cancelled request is gone, so the request's handle
// holds a reference of its own until it has closed.
struct HttpRequest::Operation {
    UniqueHandle completed{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    std::atomic<bool> failed = false;
    std::atomic<DWORD> byteCount = 0;  // Available or read, as the last call asked.
    std::wstring address;
    std::string body;
    std::array<uint8_t, 64 << 10> buffer;
};

namespace {

constexpr wchar_t kUserAgent[] = L"NQReader/1.0";
constexpr size_t kLongestAddress = 4096;

// For the same reason this module's code has to stay once it has made a request.
void KeepModuleLoaded() {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN, kUserAgent, &module);
}

std::wstring CombineAddresses(const std::wstring& base, const wchar_t* reference) {
    wchar_t combined[kLongestAddress];
    DWORD length = std::size(combined);
    return SUCCEEDED(::UrlCombineW(base.c_str(), reference, combined, &length, 0)) ? combined : reference;
}

}  // namespace

HttpRequest::HttpRequest()
    : m_operation(std::make_shared<Operation>()), m_cancelled(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

void CALLBACK HttpRequest::OnStatus(HINTERNET, DWORD_PTR context, DWORD status, void* info, DWORD length) {
    const auto* reference = reinterpret_cast<std::shared_ptr<Operation>*>(context);
    Operation& operation = **reference;
    if (status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
        delete reference;
    } else if (status == WINHTTP_CALLBACK_STATUS_REDIRECT) {
        operation.address = CombineAddresses(operation.address, static_cast<const wchar_t*>(info));
    } else if (status & WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS) {
        if (status == WINHTTP_CALLBACK_STATUS_REQUEST_ERROR)
            operation.failed = true;
        operation.byteCount = status == WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE ? *static_cast<DWORD*>(info) : length;
        ::SetEvent(operation.completed.Get());
    }
}

bool HttpRequest::CreateHandles(const Parameters& parameters) {
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = ~DWORD{0};
    const std::wstring address = parameters.address.substr(0, parameters.address.find(L'#'));
    if (!::WinHttpCrackUrl(address.c_str(), 0, 0, &parts))
        return false;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const std::wstring object =
        std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength).append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    const wchar_t* defaultVerb = parameters.body.empty() ? L"GET" : L"POST";

    m_session.Reset(::WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, nullptr, nullptr, WINHTTP_FLAG_ASYNC));
    m_connection.Reset(::WinHttpConnect(m_session.Get(), host.c_str(), parts.nPort, 0));
    m_request.Reset(::WinHttpOpenRequest(
        m_connection.Get(), parameters.verb.empty() ? defaultVerb : parameters.verb.c_str(), object.c_str(), nullptr,
        nullptr, nullptr, parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    return static_cast<bool>(m_request);
}

bool HttpRequest::Send(const Parameters& parameters) {
    if (m_request || !CreateHandles(parameters))
        return false;
    KeepModuleLoaded();
    m_timeoutMs = parameters.timeoutMs > 0 ? parameters.timeoutMs : INFINITE;
    const auto timeout = static_cast<int>(parameters.timeoutMs);
    ::WinHttpSetTimeouts(m_request.Get(), timeout, timeout, timeout, timeout);

    auto context = reinterpret_cast<DWORD_PTR>(new std::shared_ptr<Operation>(m_operation));
    ::WinHttpSetOption(m_request.Get(), WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof(context));
    ::WinHttpSetStatusCallback(
        m_request.Get(), OnStatus,
        WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_REDIRECT | WINHTTP_CALLBACK_FLAG_HANDLES, 0);

    m_operation->address = parameters.address;
    std::string& body = m_operation->body = parameters.body;
    const auto bodyBytes = static_cast<DWORD>(body.size());
    return ::WinHttpSendRequest(m_request.Get(), parameters.headers.empty() ? nullptr : parameters.headers.c_str(),
                                static_cast<DWORD>(parameters.headers.size()), body.data(), bodyBytes, bodyBytes,
                                context) &&
           AwaitCompletion() && ::WinHttpReceiveResponse(m_request.Get(), nullptr) && AwaitCompletion();
}

bool HttpRequest::Receive(std::span<const uint8_t>& piece) {
    // A read of more than is there may block inside WinHTTP, beyond the reach of Cancel.
    if (m_operation->failed || !::WinHttpQueryDataAvailable(m_request.Get(), nullptr) || !AwaitCompletion())
        return false;
    auto& buffer = m_operation->buffer;
    const DWORD available = std::min<DWORD>(m_operation->byteCount, buffer.size());
    if (available > 0 && (!::WinHttpReadData(m_request.Get(), buffer.data(), available, nullptr) || !AwaitCompletion()))
        return false;
    piece = std::span(buffer).first(m_operation->byteCount);
    return true;
}

bool HttpRequest::AwaitCompletion() const {
    const HANDLE events[] = {m_cancelled.Get(), m_operation->completed.Get()};
    if (::WaitForMultipleObjects(std::size(events), events, FALSE, m_timeoutMs) != WAIT_OBJECT_0 + 1)
        m_operation->failed = true;
    return !m_operation->failed;
}

void HttpRequest::Cancel() {
    ::SetEvent(m_cancelled.Get());
}

std::wstring HttpRequest::GetHeader(DWORD query) const {
    DWORD bytes = 0;
    ::WinHttpQueryHeaders(m_request.Get(), query, nullptr, nullptr, &bytes, nullptr);
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (!::WinHttpQueryHeaders(m_request.Get(), query, nullptr, text.data(), &bytes, nullptr))
        return {};
    return text.substr(0, bytes / sizeof(wchar_t));
}

std::wstring HttpRequest::GetFinalAddress() const {
    return m_operation->address;
}
